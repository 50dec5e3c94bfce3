#include "exports/export_commands.h"

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/main_window.h"
#include "exports/dot_check_dialog.h"
#include "exports/project_monitoring.h"
#include "exports/spreadsheet_export.h"
#include "exports/web_pages.h"
#include "exports/web_progress.h"

namespace tip::gui {

ExportCommands::ExportCommands(MainWindow& window)
    : window_(window), workspace_(window.workspace()) {}

bool ExportCommands::mayRun() {
    return workspace_.dataLoaded && !window_.refusedAsBusy();
}

void ExportCommands::webPages() {
    if (!mayRun()) return;
    WebPagesResult result;
    {
        BusyScope busy(window_.busy(), "Sorting Projects");
        sortForWebPages(workspace_.data);
        WebProgress progress(&window_);
        progress.show();
        result = buildWebPages(workspace_.data, workspace_.environment, [&](int done, int total) {
            busy.closeNotice();
            progress.pageWritten(done, total);
        });
        progress.close();
    }
    Prompter& prompter = window_.prompter();
    if (!result.withoutPage.empty())
        prompter.message(toScreen(withoutPageMessage(result.withoutPage)));
    if (!result.ok()) prompter.message(QString::fromStdString(result.error));
}

void ExportCommands::spreadsheet() {
    if (!mayRun()) return;
    Prompter& prompter = window_.prompter();
    const std::filesystem::path& last = workspace_.spreadsheetDirectory;
    QString offered = QString::fromStdString(
        (last.empty() ? workspace_.environment.programDirectory : last).string());
    std::optional<QString> chosen = prompter.askDirectory("Export to Spreadsheet", offered);
    if (!chosen) return;
    std::filesystem::path directory(chosen->toStdString());
    workspace_.spreadsheetDirectory = directory;
    WriteStatus status;
    {
        BusyScope busy(window_.busy(), "Writing the Spreadsheet Files");
        status = writeSpreadsheetFiles(workspace_.data, directory);
    }
    prompter.message(status.ok() ? "projects.csv and funding.csv were written into " + *chosen + "."
                                 : QString::fromStdString(status.error));
}

void ExportCommands::runExport(const char* notice,
                               const std::function<ExportResult()>& exportData) {
    if (!mayRun()) return;
    window_.suspendMenus();
    ExportResult result;
    {
        BusyScope busy(window_.busy(), notice);
        result = exportData();
    }
    window_.prompter().message(QString::fromStdString(result.ok() ? result.message : result.error));
    window_.resumeMenus();
}

void ExportCommands::transmittal() {
    runExport("Creating Data for Transmittal",
              [this] { return electronicTransmittal(workspace_.data, workspace_.environment); });
}

void ExportCommands::compareWithRegion() {
    runExport("Creating Comparison Data for Region",
              [this] { return tip::compareWithRegion(workspace_.data, workspace_.environment); });
}

void ExportCommands::monitoring() {
    runExport("Creating Data for Monitoring",
              [this] { return writeMonitoringFiles(workspace_.data, workspace_.environment); });
}

void ExportCommands::dotCheck() {
    if (!mayRun()) return;
    DotCheckDialog dialog(workspace_.data, workspace_.environment, window_.prompter(),
                          window_.busy(), &window_);
    dialog.exec();
}

}  // namespace tip::gui
