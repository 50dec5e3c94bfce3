#include "reports/report_commands.h"

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "editing/main_window.h"
#include "exports/subset_dialog.h"
#include "reports/listing_job.h"
#include "reports/print_delivery.h"
#include "reports/print_progress.h"
#include "reports/printer_setup_dialog.h"
#include "reports/project_listing.h"
#include "storage/settings_files.h"

namespace tip::gui {

ReportCommands::ReportCommands(MainWindow& window)
    : window_(window), workspace_(window.workspace()) {}

void ReportCommands::runPrinterSetup(bool listing, std::optional<std::vector<std::string>> subset) {
    if (!workspace_.dataLoaded) return;
    Settings& settings = workspace_.data.settings;
    window_.suspendMenus();
    PageChoice pages;
    PrinterSetupDialog dialog(settings.print, settings.printerChoice,
                              workspace_.environment.installedPrinters(), listing, listing, pages,
                              window_.prompter(), &window_);
    bool accepted = dialog.exec() == QDialog::Accepted;
    window_.resumeMenus();
    // Choosing a printer or the print file holds even when the dialog is cancelled,
    // like the other settings changed in it.
    workspace_.outputTarget = dialog.outputTarget();
    if (!accepted) return;
    const std::filesystem::path& dataDirectory = workspace_.environment.dataDirectory;
    WriteStatus status = writeDefaults(settings.print, dataDirectory);
    if (status.ok() && settings.printerChoice && *settings.printerChoice > 0) {
        status =
            writeSettingFile(dataDirectory, "printer.def", printerDefBytes(settings.printerChoice));
    }
    if (!status.ok()) window_.prompter().message(QString::fromStdString(status.error));
    if (listing) printListingJob(pages, std::move(subset));
}

void ReportCommands::printListingJob(const PageChoice& pages,
                                     std::optional<std::vector<std::string>> subset) {
    DataSet& data = workspace_.data;
    ListingJob job;
    job.settings = data.settings.print;
    job.pages = pages.pages;
    job.startPage = data.settings.print.startPageMode == 1 ? pages.startPage : 0;
    job.subset = std::move(subset);
    job.outputTarget = workspace_.outputTarget;
    capitalisePhaseCodes(data, job.subset);
    ListingJobResult result;
    {
        BusyScope waitCursor(window_.busy());
        PrintProgress progress(job.settings.individualPages, &window_);
        progress.show();
        job.pageStarted = [&progress](int page, bool printed) { progress.page(page, printed); };
        workspace_.printing = true;
        result = runListingJob(data, workspace_.environment, job);
        workspace_.printing = false;
        progress.close();
    }
    data.settings.print.startPageMode = result.lastPage;
    if (result.status != ListingJobStatus::Delivered) {
        window_.prompter().message(QString::fromStdString(result.error));
        return;
    }
    if (data.settings.print.exitWhenDone == 1) window_.close();
}

void ReportCommands::resetPrinter() {
    WriteStatus status = tip::resetPrinter(
        workspace_.environment, workspace_.data.settings.printerChoice, workspace_.outputTarget);
    if (!status.ok()) window_.prompter().message(QString::fromStdString(status.error));
}

// The subset dialog is modal: the main window's record commands would change the
// projects its lists stand for.
void ReportCommands::subset() {
    if (!workspace_.dataLoaded || window_.refusedAsBusy()) return;
    SubsetDialog dialog(workspace_.data, workspace_.environment, window_.prompter(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    runPrinterSetup(true, dialog.memberTipNumbers());
}

}  // namespace tip::gui
