// The main window's export commands: the web pages, the files for the state DOT and
// the region, the check of the DOT's submittal and the subset of project listings.
#include <QGuiApplication>

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/main_window.h"
#include "exports/dot_check_dialog.h"
#include "exports/project_monitoring.h"
#include "exports/subset_dialog.h"
#include "exports/transmittal.h"
#include "exports/web_pages.h"
#include "exports/web_progress.h"

namespace tip::gui {

void MainWindow::webPagesCommand() {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busy_->showText("Sorting Projects");
    WebProgress progress(this);
    progress.show();
    WebPagesResult result = buildWebPages(data_, environment_, [&](int done, int total) {
        if (busy_->isShowing()) busy_->closeNotice();
        progress.pageWritten(done, total);
    });
    busy_->closeNotice();
    progress.close();
    QGuiApplication::restoreOverrideCursor();
    if (!result.withoutPage.empty())
        prompter_.message(toScreen(withoutPageMessage(result.withoutPage)));
    if (!result.ok()) prompter_.message(QString::fromStdString(result.error));
}

// Runs an export with the menus off, the hourglass and the busy notice, then shows its
// message or what stopped it.
void MainWindow::runExport(const char* notice, const std::function<ExportResult()>& exportData) {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    setMenusEnabled(false);
    busy_->showText(notice);
    ExportResult result = exportData();
    busy_->closeNotice();
    QGuiApplication::restoreOverrideCursor();
    prompter_.message(QString::fromStdString(result.ok() ? result.message : result.error));
    setMenusEnabled(true);
}

void MainWindow::transmittalCommand() {
    runExport("Creating Data for Transmittal",
              [this] { return electronicTransmittal(data_, environment_); });
}

void MainWindow::compareCommand() {
    runExport("Creating Comparison Data for Region",
              [this] { return compareWithRegion(data_, environment_); });
}

void MainWindow::monitoringCommand() {
    runExport("Creating Data for Monitoring",
              [this] { return writeMonitoringFiles(data_, environment_); });
}

void MainWindow::dotCheckCommand() {
    if (!dataLoaded_ || refusedAsBusy()) return;
    DotCheckDialog dialog(data_, environment_, prompter_, *busy_, this);
    dialog.exec();
}

// The subset dialog is modal: the main window's record commands would change the
// projects its lists stand for.
void MainWindow::subsetCommand() {
    if (!dataLoaded_ || refusedAsBusy()) return;
    SubsetDialog dialog(data_, environment_, prompter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<std::string> members = dialog.memberTipNumbers();
    runPrinterSetup(true, &members);
}

}  // namespace tip::gui
