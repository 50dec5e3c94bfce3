/*
 * Carries out the commands that add, renumber, delete, move or look up a project. A command stops
 * when the refusal rules forbid it; otherwise the session is told what begins, a modal dialog does
 * the work, and the session and the editor's lists are brought up to date. Change, delete and move
 * share runRecordDialog, while adding and the PIN lookup go on to show a project through the edit
 * flow.
 */
#include "editing/record_commands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/prompter.h"
#include "editing/edit_flow.h"
#include "editing/project_editor.h"
#include "editing/record_dialogs.h"
#include "editing/record_operations.h"

namespace tip::gui {

RecordCommands::RecordCommands(DataSet& data, EditSession& session, ProjectEditor& editor,
                               EditFlow& flow, Prompter& prompter,
                               std::function<void()> commandsChanged, QObject* parent)
    : QObject(parent),
      data_(data),
      session_(session),
      editor_(editor),
      flow_(flow),
      prompter_(prompter),
      commandsChanged_(std::move(commandsChanged)) {}

// True means that the command must stop and that the user has already been told why.
bool RecordCommands::refused(Request request) {
    auto refusal = refusalFor(request, session_.running());
    if (refusal) prompter_.message(QString::fromStdString(*refusal));
    return refusal.has_value();
}

void RecordCommands::addProject() {
    if (refused(Request::AddProject)) return;
    for (QPushButton* button : {editor_.other(), editor_.ok(), editor_.cancel()})
        button->setEnabled(false);
    if (session_.currentDivision() == 0) {
        prompter_.message("First choose a project division.");
        return;
    }
    int d = session_.currentDivision();
    session_.beginAdd();
    AddProjectDialog dialog(data_, d, prompter_, &editor_);
    dialog.exec();
    editor_.ok()->setEnabled(true);
    editor_.cancel()->setEnabled(true);
    // Without a project added, adding stays set until the TIP box next has focus.
    int p = dialog.addedProject();
    if (p == 0) return;
    // The list is rebuilt first so that it holds the new number when the project is displayed.
    editor_.fillTipNumbers();
    ScreenEdit& buffer = flow_.otherBuffer();
    // Defaults go in only while the session has no Other edit, so they do not replace one. The
    // added project's own fields follow and have the last word.
    if (!session_.otherEdited()) applyAddDefaults(data_, d, buffer.otherFields);
    takeAddedFields(data_.project(p), buffer.otherFields);
    flow_.confirmKeepOther();
    // displayProject takes no project number, so the session has to know p before it is called.
    session_.projectAdded(p);
    flow_.displayProject();
    editor_.pin()->setFocus();
}

// The dialog is only built here; runRecordDialog shows it if the request is not refused.
void RecordCommands::changeNumber() {
    ChangeNumberDialog dialog(data_, prompter_, &editor_);
    runRecordDialog(Request::ChangeTipNumber, RecordOperation::ChangeTipNumber, dialog);
}

void RecordCommands::deleteProjects() {
    DeleteProjectsDialog dialog(data_, &editor_);
    runRecordDialog(Request::DeleteProjects, RecordOperation::DeleteProjects, dialog);
}

void RecordCommands::moveProject() {
    MoveProjectDialog dialog(data_, prompter_, &editor_);
    runRecordDialog(Request::MoveProject, RecordOperation::MoveProject, dialog);
}

// Runs a record dialog under its refusal rule with its operation flag set; afterwards
// OK and Cancel come back and the TIP list of the chosen division is up to date.
void RecordCommands::runRecordDialog(Request request, RecordOperation operation, QDialog& dialog) {
    if (refused(request)) return;
    for (QPushButton* button : {editor_.other(), editor_.ok(), editor_.cancel()})
        button->setEnabled(false);
    session_.recordDialogOpened(operation);
    dialog.exec();
    // Read after the dialog has closed, so the count passed to the session is that of the division
    // as the operation left it, or 0 when no division is chosen.
    int d = session_.currentDivision();
    session_.recordDialogEnded(operation, d != 0 ? data_.division(d).projectCount : 0);
    editor_.ok()->setEnabled(true);
    editor_.cancel()->setEnabled(true);
    editor_.fillTipNumbers();
    // The number selected before may have been changed, deleted or moved, so none stays selected.
    editor_.tipNumbers()->setCurrentIndex(-1);
    commandsChanged_();
}

void RecordCommands::editByPin() {
    if (refused(Request::EditProject)) return;
    session_.beginPinLookup();
    EditByPinDialog dialog(data_, prompter_, &editor_);
    dialog.exec();
    if (int p = dialog.foundProject(); p != 0) {
        session_.pinProjectFound(p);
        // Divisions count from 1 and box entries from 0: division 3 is entry 2. Setting the index
        // in code does not emit activated, hence the direct call of chooseDivision.
        editor_.divisions()->setCurrentIndex(data_.project(p).divisionIndex - 1);
        flow_.chooseDivision();
        return;
    }
    // Nothing was shown through the dialog: nothing is being edited.
    session_.endPinLookupUnused();
}

// Opens no dialog: it only tells the user which choice comes next.
void RecordCommands::editProject() {
    if (refused(Request::EditProject)) return;
    prompter_.message(session_.currentDivision() == 0
                          ? "You are in edit mode.  Choose a project division."
                          : "You are in edit mode.  Choose a TIP number.");
}

}  // namespace tip::gui
