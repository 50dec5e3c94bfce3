/*
 * Carries out the menu commands that act on the loaded data set as a whole or on its display
 * settings. Each works on the workspace shared with the main window, hands the real work to a
 * function or dialog elsewhere, and reports through the window or its prompter. Commands that
 * change or save the data first return silently if none is loaded; the sort and the shifts also
 * give way when the window refuses them as busy, and the shifts and the integrity check ask the
 * user before they start.
 */
#include "main/data_commands.h"

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/funding_grid.h"
#include "editing/integrity_check.h"
#include "editing/sort_projects.h"
#include "main/main_window.h"
#include "presentation/confirm_edits_dialog.h"
#include "presentation/fonts_dialog.h"
#include "storage/reference_files.h"

namespace tip::gui {

DataCommands::DataCommands(MainWindow& window) : window_(window), workspace_(window.workspace()) {}

void DataCommands::saveData() {
    if (!workspace_.dataLoaded) return;
    window_.saveWithNotice("Save Data");
}

void DataCommands::sort() {
    if (!workspace_.dataLoaded || window_.refusedAsBusy()) return;
    window_.suspendMenus();
    {
        // The inner block ends the notice before the menus are resumed.
        BusyScope busy(window_.busy(), "Sorting Projects");
        sortProjects(workspace_.data, DivisionMarks::MarkModified);
    }
    window_.resumeMenus();
}

void DataCommands::packFunds() {
    if (!workspace_.dataLoaded) return;
    SaveResult result;
    {
        BusyScope busy(window_.busy(), "Saving Project Data");
        // The qualifier is needed: a plain packFunds would find this member function instead of
        // the free one. The block closes the notice before the result is told.
        result = tip::packFunds(workspace_.data, workspace_.environment);
    }
    window_.tellSave(result);
}

void DataCommands::shiftFunding(ShiftDirection direction) {
    if (!workspace_.dataLoaded || window_.refusedAsBusy()) return;
    QString question = QString("Do you want to move each project's funding one column to the %1?")
                           .arg(direction == ShiftDirection::Left ? "left" : "right");
    // Any answer but Yes leaves the funding untouched.
    if (window_.prompter().askYesNo(question) != Answer::Yes) return;
    tip::shiftFunding(workspace_.data, direction);
}

void DataCommands::shiftYears(ShiftDirection direction) {
    if (!workspace_.dataLoaded || window_.refusedAsBusy()) return;
    QString question = QString("Do you want to move the heading years one column to the %1?")
                           .arg(direction == ShiftDirection::Left ? "left" : "right");
    if (window_.prompter().askYesNo(question) != Answer::Yes) return;
    // Unlike the shift of funding, this one returns a write status, so the user is told of success
    // as well as failure.
    WriteStatus status = shiftYearHeadings(workspace_.data, workspace_.environment, direction);
    window_.prompter().message(status.ok() ? QString(NewYearHeadingsMessage)
                                           : QString::fromStdString(status.error));
}

// Runs the check with two callbacks: one changes the notice as each stage starts, the other
// reports a save while the check is still going on. What the run collected is told afterwards, in
// order: events, warnings from reading again, a write error, then the closing message.
void DataCommands::checkDataIntegrity() {
    Prompter& prompter = window_.prompter();
    if (!workspace_.dataLoaded || prompter.askYesNo(IntegrityQuestion) != Answer::Yes) return;
    IntegrityStages stages;
    stages.stage = [this](const char* notice) { window_.busy().showText(notice); };
    stages.saved = [this](const SaveResult& result) { window_.tellSave(result); };
    IntegrityRun run;
    try {
        // The workspace keeps ownership of the lock; the check gets a plain pointer, which is null
        // when no lock is held.
        run = tip::checkDataIntegrity(workspace_.data, workspace_.environment,
                                      workspace_.writeLock.get(), stages);
    } catch (const DataError& error) {
        // A DataError ends the command here: no report is told and the window is not shown anew.
        window_.fatalEnd(error);
        return;
    }
    // The stage callback opened the notice without a scope to end it, so it is closed by hand
    // before the messages appear.
    window_.busy().closeNotice();
    for (const IntegrityReport::Event& event : run.report.events) {
        if (event.messageBox) prompter.message(toScreen(event.text));
    }
    for (const std::string& warning : run.rereadWarnings)
        prompter.message(toScreen(warning));
    if (!run.report.writeError.empty())
        prompter.message(QString::fromStdString(run.report.writeError));
    prompter.message(toScreen(integrityFinalMessage(run.report)));
    // The check may have read the data set again, so the window is filled from the workspace once
    // more.
    window_.showDataSet(workspace_.environment.dataDirectory);
}

void DataCommands::confirmEdits() {
    ConfirmEditsDialog dialog(workspace_.data.settings, workspace_.environment.dataDirectory,
                              window_.prompter(), &window_);
    dialog.exec();
}

void DataCommands::fonts() {
    window_.suspendMenus();
    FontsDialog dialog(workspace_.data.settings.fonts, &window_);
    // Fonts applied while the dialog is still open reach the grid at once, through this signal;
    // the menus stay suspended until exec() returns.
    QObject::connect(&dialog, &FontsDialog::applied, &window_,
                     [this] { window_.grid()->applyFonts(workspace_.data.settings.fonts); });
    dialog.exec();
    window_.resumeMenus();
}

void DataCommands::showDataDirectory() {
    window_.prompter().message(
        "The data directory is '" +
        QString::fromStdString(workspace_.environment.dataDirectory.string()) + "'.");
}

}  // namespace tip::gui
