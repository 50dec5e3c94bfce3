// The main window's menu commands: saving, the data path and write mode, the display
// preferences, the record operations and the data-wide utilities and checks.
#include "editing/main_window.h"

#include "reports/print_delivery.h"
#include "reports/print_progress.h"
#include "reports/printer_setup_dialog.h"
#include "reports/project_listing.h"
#include "storage/file_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/set_data_path_dialog.h"
#include "app/splash_window.h"
#include "app/write_enable_dialog.h"
#include "editing/bulk_funding.h"
#include "editing/description.h"
#include "editing/entry_rules.h"
#include "editing/funding_grid.h"
#include "editing/integrity_check.h"
#include "editing/normalise_description.h"
#include "editing/other_info_dialog.h"
#include "editing/plan_reference_dialog.h"
#include "editing/record_dialogs.h"
#include "editing/record_operations.h"
#include "editing/sort_projects.h"
#include "presentation/confirm_edits_dialog.h"
#include "presentation/fonts_dialog.h"
#include "storage/help_file.h"
#include "storage/load_data_set.h"
#include "storage/reference_files.h"
#include "storage/save_data.h"
#include "storage/settings_files.h"

namespace tip::gui {
namespace fs = std::filesystem;

// Returns true when the request must not go on, and by then the user has been told why, so a
// caller only has to return. The answer rests on state_.running, the flags that the commands below
// set while their dialogs are open.
bool MainWindow::refused(Request request) {
    auto refusal = refusalFor(request, state_.running);
    if (refusal) prompter_.message(QString::fromStdString(*refusal));
    return refusal.has_value();
}

// The dialog creates the project in the data set; what follows gives it its Other fields and makes
// it the shown project. The order matters: the fields are stored before displayProject runs, so
// what is displayed already has them.
void MainWindow::addProjectCommand() {
    if (refused(Request::AddProject)) return;
    for (QPushButton* button : {other_, ok_, cancel_})
        button->setEnabled(false);
    if (state_.currentDivision == 0) {
        prompter_.message("First choose a project division.");
        return;
    }
    int d = state_.currentDivision;
    // Set only after the division check, so being told to choose a division leaves no add
    // operation running.
    state_.running.adding = true;
    AddProjectDialog dialog(data_, d, prompter_, this);
    dialog.exec();
    ok_->setEnabled(true);
    cancel_->setEnabled(true);
    if (dialog.addedProject() == 0) return;  // adding stays set until the TIP box next has focus
    int p = dialog.addedProject();
    fillTipNumbers();
    // When an Other edit is pending its values stay in the buffer; otherwise the buffer is first
    // filled with the defaults for this division. Either way the loop below copies from the
    // buffer, so it needs no second case.
    if (!state_.otherEdited) applyAddDefaults(data_, d, otherBuffer_.otherFields);
    // Both ends of the range are copied, straight into the data set and not by way of the screen.
    for (int n = field::jurisdiction; n <= field::airQuality; ++n)
        data_.project(p).field(n) = otherBuffer_.otherField(n);
    // Runs while currentProject still names the project from before the add; the switch to the new
    // one comes after it.
    confirmKeepOther();
    state_.currentProject = p;
    displayProject();
    listPin_->setFocus();
    state_.addAwaitingCommit = true;
}

void MainWindow::changeNumberCommand() {
    // The dialog is built before runRecordDialog applies the refusal rule, so its constructor runs
    // even when the request is refused; only the exec is skipped.
    ChangeNumberDialog dialog(data_, prompter_, this);
    runRecordDialog(Request::ChangeTipNumber, &RunningOperations::changingNumber, dialog);
}

void MainWindow::deleteProjectsCommand() {
    DeleteProjectsDialog dialog(data_, this);
    runRecordDialog(Request::DeleteProjects, &RunningOperations::deleting, dialog);
}

void MainWindow::moveProjectCommand() {
    MoveProjectDialog dialog(data_, prompter_, this);
    runRecordDialog(Request::MoveProject, &RunningOperations::moving, dialog);
}

// Runs a record dialog under its refusal rule with its operation flag set; afterwards
// OK and Cancel come back and the TIP list of the chosen division is up to date.
void MainWindow::runRecordDialog(Request request, bool RunningOperations::*flag, QDialog& dialog) {
    if (refused(request)) return;
    for (QPushButton* button : {other_, ok_, cancel_})
        button->setEnabled(false);
    // The member pointer picks the flag: &RunningOperations::deleting sets
    // state_.running.deleting. It is true just for the length of exec, whose event loop can
    // deliver other commands, and these then find the operation in refusalFor.
    state_.running.*flag = true;
    dialog.exec();
    state_.running.*flag = false;
    ok_->setEnabled(true);
    cancel_->setEnabled(true);
    fillTipNumbers();
    // The dialog may have renumbered, removed or moved the selected project, so no entry is left
    // selected; -1 is Qt's index for none.
    listTipNum_->setCurrentIndex(-1);
    // Division 0 means none chosen, so it is ruled out before division() is asked for its count. A
    // chosen division without projects takes the same branch as no division at all.
    if (state_.currentDivision != 0 && data_.division(state_.currentDivision).projectCount > 0) {
        lockMenus();
    } else {
        unlockMenus();
    }
}

void MainWindow::editByPinCommand() {
    if (refused(Request::EditProject)) return;
    // Both flags are set before the dialog opens and stay set when a project is found, because the
    // edit then goes on in the window. They are cleared here only when foundProject() is 0.
    state_.running.editing = true;
    state_.pinLookup = true;
    EditByPinDialog dialog(data_, prompter_, this);
    dialog.exec();
    if (int p = dialog.foundProject(); p != 0) {
        state_.currentProject = p;
        // Divisions count from 1 and list entries from 0, so a project of division 3 selects entry
        // 2.
        listDiv_->setCurrentIndex(data_.project(p).divisionIndex - 1);
        // Called directly because setting the index a combo box already has emits no change
        // signal, as happens when the found project is in the division already chosen.
        chooseDivision();
        return;
    }
    // Nothing was shown through the dialog: nothing is being edited.
    state_.running.editing = false;
    state_.pinLookup = false;
}

// Starts nothing and sets no flag: it only tells the user which choice comes next, the division
// while none is chosen, then the TIP number.
void MainWindow::editProjectRequest() {
    if (auto refusal = refusalFor(Request::EditProject, state_.running)) {
        prompter_.message(QString::fromStdString(*refusal));
        return;
    }
    prompter_.message(state_.currentDivision == 0
                          ? "You are in edit mode.  Choose a project division."
                          : "You are in edit mode.  Choose a TIP number.");
}

// ---- commands --------------------------------------------------------------------------

bool MainWindow::saveWithNotice() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busy_->showText("Saving Project Data");
    SaveResult result = saveData(data_, environment_);
    // The notice and the wait cursor go before any message box opens, so the user answers it with
    // a normal cursor. Override cursors stack in Qt, so each one set needs its own restore.
    busy_->closeNotice();
    QGuiApplication::restoreOverrideCursor();
    if (result.refused) prompter_.message(ReadOnlyRefusal);
    for (const std::string& error : result.errors)
        prompter_.message(toScreen(error));
    return result.ok();
}

void MainWindow::saveDataCommand() {
    if (!dataLoaded_) return;
    saveWithNotice();
}

void MainWindow::confirmEditsCommand() {
    ConfirmEditsDialog dialog(data_.settings, environment_.dataDirectory, prompter_, this);
    dialog.exec();
}

void MainWindow::fontsCommand() {
    setMenusEnabled(false);
    FontsDialog dialog(data_.settings.fonts, this);
    // Applied fonts reach the grid while the dialog is still open. The connection ends with the
    // dialog, which is a local object.
    connect(&dialog, &FontsDialog::applied, this,
            [this] { grid_->applyFonts(data_.settings.fonts); });
    dialog.exec();
    setMenusEnabled(true);
}

// Keeps no count of calls: a single call with true enables the menus however often they were
// disabled. Enabling a menu says nothing about its separate commands, so updateCommands follows.
void MainWindow::setMenusEnabled(bool enabled) {
    for (QMenu* menu : {fileMenu_, editMenu_, printMenu_, toolsMenu_})
        menu->setEnabled(enabled);
    if (enabled) updateCommands();
}

// The counterpart of refused for commands that work on the whole data set: it names no request and
// asks only whether some operation is running.
bool MainWindow::refusedAsBusy() {
    auto refusal = busyCheck(state_.running);
    if (refusal) prompter_.message(QString::fromStdString(*refusal));
    return refusal.has_value();
}

void MainWindow::sortCommand() {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    setMenusEnabled(false);
    state_.menuState = 1;
    busy_->showText("Sorting Projects");
    sortProjects(data_, true);
    busy_->closeNotice();
    // Goes back to 0 before the menus are enabled, since setMenusEnabled(true) ends in
    // updateCommands, which would otherwise run with the state of the sort.
    state_.menuState = 0;
    setMenusEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}

void MainWindow::packFundsCommand() {
    if (!dataLoaded_) return;
    // No funding is changed here. Marking every project modified makes the ordinary save that
    // follows treat them all as changed.
    data_.markAllModified();
    saveWithNotice();
}

void MainWindow::shiftFundingCommand(bool left) {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QString question = QString("Do you want to move each project's funding one column to the %1?")
                           .arg(left ? "left" : "right");
    // Any answer but Yes leaves the funding as it is. After Yes the shift works on the data set in
    // memory, and this command does not save it.
    if (prompter_.askYesNo(question) != Answer::Yes) return;
    shiftFunding(data_, left ? ShiftDirection::Left : ShiftDirection::Right);
}

void MainWindow::shiftYearsCommand(bool left) {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QString question = QString("Do you want to move the heading years one column to the %1?")
                           .arg(left ? "left" : "right");
    if (prompter_.askYesNo(question) != Answer::Yes) return;
    // Unlike the funding shift, this one is given the environment and returns a write status, so
    // the user sees either the new headings message or the error, never both.
    WriteStatus status =
        shiftYearHeadings(data_, environment_, left ? ShiftDirection::Left : ShiftDirection::Right);
    prompter_.message(status.ok() ? QString(NewYearHeadingsMessage)
                                  : QString::fromStdString(status.error));
}

void MainWindow::checkDataIntegrityCommand() {
    if (!dataLoaded_ || prompter_.askYesNo(IntegrityQuestion) != Answer::Yes) return;
    IntegrityStages stages;
    // Both callbacks run inside checkDataIntegrity, so notices and save errors appear as the
    // stages pass and not together at the end.
    stages.stage = [this](const char* notice) { busy_->showText(notice); };
    stages.saved = [this](const SaveResult& result) {
        if (result.refused) prompter_.message(ReadOnlyRefusal);
        for (const std::string& error : result.errors)
            prompter_.message(toScreen(error));
    };
    IntegrityRun run;
    try {
        // A DataError here ends the program through fatalEnd; the return keeps the reports and the
        // refill below from running on data that did not load.
        run = checkDataIntegrity(data_, environment_, stages);
    } catch (const DataError& error) {
        fatalEnd(error);
        return;
    }
    busy_->closeNotice();
    // Only events marked for a message box are shown one by one; the closing message is made from
    // the whole report.
    for (const IntegrityReport::Event& event : run.report.events) {
        if (event.messageBox) prompter_.message(toScreen(event.text));
    }
    for (const std::string& warning : run.rereadWarnings)
        prompter_.message(toScreen(warning));
    if (!run.report.writeError.empty())
        prompter_.message(QString::fromStdString(run.report.writeError));
    prompter_.message(toScreen(integrityFinalMessage(run.report)));
    // The check reads the data set again, so the window's lists are refilled from the new
    // contents.
    refillAfterLoad();
}

void MainWindow::runPrinterSetup(bool listing, const std::vector<std::string>* subset) {
    if (!dataLoaded_) return;
    setMenusEnabled(false);
    PageChoice pages;
    PrinterSetupDialog dialog(data_.settings.print, data_.settings.printerChoice,
                              environment_.installedPrinters(), listing, listing, pages, prompter_,
                              this);
    bool accepted = dialog.exec() == QDialog::Accepted;
    setMenusEnabled(true);
    // Choosing a printer or the print file holds even when the dialog is cancelled,
    // like the other settings changed in it.
    outputTarget_ = dialog.outputTarget();
    // A cancelled dialog writes no settings file and prints nothing.
    if (!accepted) return;
    WriteStatus status = writeDefaults(data_.settings.print, environment_.dataDirectory);
    // printer.def is written only for a choice above 0 and only after the defaults were written,
    // so status still holds the first error when that write failed.
    if (status.ok() && data_.settings.printerChoice > 0) {
        status = writeSettingFile(environment_.dataDirectory, "printer.def",
                                  printerDefBytes(data_.settings.printerChoice));
    }
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
    // A failed settings write is told but does not stop the listing, which uses the settings in
    // memory.
    if (listing) printListingJob(pages, subset);
}

void MainWindow::printListingJob(const PageChoice& pages, const std::vector<std::string>* subset) {
    ListingRun run;
    // A null subset means no restriction. An empty one still turns subset mode on, with no TIP
    // numbers in its list.
    if (subset) {
        run.subsetMode = true;
        run.subsetTipNumbers = *subset;
    }
    run.settings = data_.settings.print;
    run.pages = pages.pages;
    // The page chosen in the dialog counts only in start page mode 1; in other modes 0 is passed.
    run.startPage = data_.settings.print.startPageMode == 1 ? pages.startPage : 0;
    run.now = environment_.now();
    run.headingLines = readHeadingFile(environment_.dataDirectory);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    PrintProgress progress(run.settings.individualPages == 1, this);
    progress.show();
    // The callback holds a reference to the local progress window, so it may be called only while
    // this function runs.
    run.pageStarted = [&progress](int page, bool printed) { progress.page(page, printed); };
    // Covers the delivery as well as the making of the pages, and is cleared before any message or
    // close.
    printing_ = true;
    ListingOutput output = printListing(data_, run);
    WriteStatus status =
        deliverReport(environment_, outputTarget_, output.bytes, {"Project Listings", true});
    printing_ = false;
    progress.close();
    QGuiApplication::restoreOverrideCursor();
    data_.settings.print.startPageMode = output.lastPage;
    if (!status.ok()) {
        prompter_.message(QString::fromStdString(status.error));
        return;
    }
    // Reached only after a successful delivery, so a failed one leaves the program open. close()
    // goes through closeEvent like any other closing of the window.
    if (data_.settings.print.exitWhenDone == 1) close();
}

void MainWindow::resetPrinterCommand() {
    WriteStatus status = resetPrinter(environment_, data_.settings.printerChoice, outputTarget_);
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
}

void MainWindow::showDataDirectory() {
    prompter_.message("The data directory is '" +
                      QString::fromStdString(environment_.dataDirectory.string()) + "'.");
}

void MainWindow::writeDivisionDef(int position) {
    // Stepping through one division's projects chooses it again and again; the file
    // is written when the choice changes.
    if (!dataLoaded_ || position == writtenDivisionPosition_) return;
    writtenDivisionPosition_ = position;
    writeSettingFile(environment_.dataDirectory, "division.def", divisionDefBytes(position));
}

}  // namespace tip::gui
