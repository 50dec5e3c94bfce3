/*
 * Carries a project edit in the main window from the choice of a project to the keeping or
 * dropping of its values. Signals and filtered events from the ProjectEditor's widgets lead to
 * showProject, which fills the screen, or to okAction and cancel, which empty it again through
 * chooseDivision. The EditSession tracks which project is current and which is on the screen, and
 * commit writes the gathered screen values into the data set. chooseDivision first settles
 * whatever edit is still running, so the paths that end an edit call endEdit on the session before
 * they call chooseDivision.
 */
#include "editing/edit_flow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/description.h"
#include "editing/description_box.h"
#include "editing/entry_rules.h"
#include "editing/funding_grid.h"
#include "editing/normalise_description.h"
#include "editing/other_info_dialog.h"
#include "editing/project_editor.h"
#include "editing/record_operations.h"

namespace tip::gui {

namespace {

const char* const KeepChangesQuestion = "Do you want to keep the changes to the current project?";
const char* const KeepOtherQuestion =
    "Do you want to keep the changes you made to the \"Other Information\" section?";
const char* const NothingToRestoreInto =
    "Show the project first: Restore puts the earlier state into the project on the screen.";
const char* const RestoreOverChanges =
    "The project on the screen has changes that are neither kept nor dropped yet. Click OK "
    "to keep them or Cancel to drop them, then restore the earlier state.";
const char* const PendingAddition =
    "You must first click on OK or Cancel in order to exit the addition of a project.";

}  // namespace

EditFlow::EditFlow(DataSet& data, EditSession& session, ProjectEditor& editor, Prompter& prompter,
                   std::function<void()> commandsChanged, std::function<void(int)> divisionChosen,
                   QObject* parent)
    : QObject(parent),
      data_(data),
      session_(session),
      editor_(editor),
      prompter_(prompter),
      commandsChanged_(std::move(commandsChanged)),
      divisionChosen_(std::move(divisionChosen)) {
    // The filters bring the focus changes and key presses of these boxes to eventFilter before the
    // boxes handle them.
    editor_.tipNumbers()->installEventFilter(this);
    editor_.tipNumbers()->lineEdit()->installEventFilter(this);
    editor_.types()->installEventFilter(this);
    connect(&editor_, &ProjectEditor::tipFocusArrived, this, &EditFlow::tipFocusIn);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the code here
    // can move a box without starting a navigation and calls chooseDivision or showProject itself
    // where one is wanted.
    connect(editor_.divisions(), &QComboBox::activated, this, [this] { chooseDivision(); });
    connect(editor_.tipNumbers(), &QComboBox::activated, this, [this] { showProject(); });
    connect(editor_.ok(), &QPushButton::clicked, this, &EditFlow::okAction);
    connect(editor_.cancel(), &QPushButton::clicked, this, &EditFlow::cancel);
    connect(editor_.other(), &QPushButton::clicked, this, &EditFlow::openOther);
    connect(editor_.next(), &QPushButton::clicked, this, [this] { step(StepDirection::Next); });
    connect(editor_.previous(), &QPushButton::clicked, this,
            [this] { step(StepDirection::Previous); });
}

void EditFlow::reset() {
    // Assigned in place: the description box and others hold a reference to this same session
    // object, so they see the fresh state too.
    session_ = EditSession{};
}

ScreenEdit EditFlow::gatherScreen() const {
    // The Other section's values are not on the main window, so the buffer goes in with the
    // request; comparing and committing then cover both.
    return editor_.gatherScreen(otherBuffer_);
}

void EditFlow::setNavigationEnabled(bool enabled) {
    for (QPushButton* button : {editor_.next(), editor_.previous(), editor_.ok()})
        button->setEnabled(enabled);
}

// ---- navigation ------------------------------------------------------------------------

// Leaves the project on the screen by the keep-or-discard rules. Returns false when it
// could not be kept (its description was refused) and so is still on the screen.
bool EditFlow::leaveShownProject() {
    if (!session_.editOrAddRunning() || session_.screenProject() == 0) return true;
    if (!detectChanges(data_, session_.screenProject(), gatherScreen())) {
        discardProject();
    } else if (data_.settings.isWriteEnabled()) {
        // The answer of confirmKeep is not used: it is also true after a discard, and
        // discardProject may itself have been stopped by the question about the Other section.
        // Whether the project is really gone is read from the session below.
        confirmKeep(OnNo::Discard);
    } else {
        prompter_.message(ReadOnlyDiscardMessage);
        discardProject();
    }
    return session_.screenProject() == 0;
}

void EditFlow::chooseDivision() {
    QComboBox* divisions = editor_.divisions();
    if (!leaveShownProject()) {
        // The shown project stays, and so does the division chosen with it.
        divisions->setCurrentIndex(session_.currentDivision() - 1);
        return;
    }
    // From here on the screen's values are lost, so this must stay after leaveShownProject, which
    // gathers them to compare or commit.
    editor_.clearValues();
    restoreShown_ = false;
    // Divisions count from 1 and the box from 0, so box index 2 is division 3, and an empty choice
    // (-1) becomes division 0, for which no division record may be read.
    int division = divisions->currentIndex() + 1;
    bool showFound = session_.chooseDivision(
        division, division != 0 ? data_.division(division).projectCount : 0);
    commandsChanged_();
    editor_.fillTipNumbers();
    editor_.tipNumbers()->setCurrentIndex(-1);
    editor_.tipNumbers()->setEditText({});
    editor_.fillTypes();
    editor_.types()->setCurrentIndex(-1);
    editor_.cancel()->setEnabled(true);
    editor_.setTipNumbersEnabled(true);
    editor_.setProjectControlsEnabled(false);
    editor_.grid()->clear();
    // Next, Previous and OK act on the project on the screen, and none is there now;
    // showing one enables them again.
    setNavigationEnabled(false);
    if (session_.step() != StepDirection::Next) editor_.other()->setEnabled(false);
    editor_.focusTipNumbers();
    // The session decides whether a project is to be shown at once. The callback comes last and
    // gets the box's zero-based index, -1 when no division is chosen.
    if (showFound) showProject();
    divisionChosen_(session_.currentDivision() - 1);
}

void EditFlow::showProject() {
    session_.beginShow();
    QComboBox* tipBox = editor_.tipNumbers();
    // Leaving the shown project can run chooseDivision, which empties the TIP box, so the typed
    // text is saved first and put back afterwards.
    QString typed = tipBox->currentText();
    int left = session_.screenProject();
    if (left != 0) {
        if (!leaveShownProject()) {
            // The edit could not be kept: it stays on the screen, and no step is made.
            session_.endStep();
            tipBox->setEditText(toScreen(data_.project(left).tipNumber()));
            return;
        }
        tipBox->setEditText(typed);
    }
    if (session_.stepping()) {
        // Projects are numbered through the whole data set, so a step may land in another
        // division. In that case the box is moved and chooseDivision refills the lists for it.
        // endStep waits until after that, because chooseDivision still reads the step's direction
        // when it decides about the Other button.
        int division = data_.project(session_.takeStep(left)).divisionIndex;
        if (editor_.divisions()->currentIndex() != division - 1) {
            editor_.divisions()->setCurrentIndex(division - 1);
            chooseDivision();
        }
        session_.endStep();
    }
    if (session_.currentProject() != 0) {
        tipBox->setEditText(toScreen(data_.project(session_.currentProject()).tipNumber()));
    } else {
        auto text = fromScreen(tipBox->currentText());
        // Text that the code page cannot hold is treated like an unknown number: both give project
        // 0 and end in the message below, with the box emptied for another try.
        session_.tipNumberTyped(text ? findProjectByTipNumber(data_, *text) : 0);
        if (session_.currentProject() == 0) {
            prompter_.message("TIP number " + tipBox->currentText() + " doesn't exist.");
            tipBox->setEditText({});
            tipBox->setFocus();
            return;
        }
    }
    displayProject();
    session_.projectDisplayed(session_.currentProject());
    // Project numbers run from 1 to projectCount: with 40 projects, project 1 enables only Next,
    // project 40 only Previous, and project 2 both.
    editor_.next()->setEnabled(session_.currentProject() < data_.projectCount);
    editor_.previous()->setEnabled(session_.currentProject() > 1);
    editor_.ok()->setEnabled(true);
}

void EditFlow::displayProject() {
    restoreShown_ = false;
    session_.screenHolds(session_.currentProject());
    commandsChanged_();
    editor_.showValues(session_.currentProject());
}

void EditFlow::step(StepDirection direction) {
    // The session may turn the request down, and then nothing on the screen changes.
    if (session_.requestStep(direction, data_.projectCount)) showProject();
}

void EditFlow::tipFocusIn() {
    if (session_.tipBoxFocused()) prompter_.message(PendingAddition);
}

void EditFlow::tipKey(QKeyEvent* key, bool& consume) {
    QComboBox* tipBox = editor_.tipNumbers();
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    bool empty = tipBox->currentText().isEmpty();
    // The user types the number only; the division's prefix is put before it.
    if (enter) consume = true;
    // Worked out before showProject runs, since that call can change or empty the text, and
    // tipKeyHandled needs to know what the key met.
    bool enterOnText = enter && !empty;
    if (enterOnText && session_.tipEnterShowsProject()) {
        // With no division chosen there is no prefix, and the text must then be the whole TIP
        // number.
        QString prefix = session_.currentDivision()
                             ? toScreen(data_.division(session_.currentDivision()).tipPrefix)
                             : "";
        tipBox->setEditText(prefix + tipBox->currentText());
        showProject();
    }
    session_.tipKeyHandled(enterOnText);
}

// Looks up the air quality status that goes with the type just left and puts it straight into the
// data set's project, without waiting for commit. A type that cannot be converted, or one with no
// status of its own, leaves the field as it is.
void EditFlow::typeLeft() {
    if (session_.currentProject() == 0) return;
    auto code = fromScreen(editor_.types()->currentText());
    if (!code) return;
    if (auto status = airQualityForType(data_, *code)) {
        data_.project(session_.currentProject()).field(field::airQuality) = *status;
    }
}

bool EditFlow::eventFilter(QObject* watched, QEvent* event) {
    QComboBox* tipBox = editor_.tipNumbers();
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == tipBox) tipFocusIn();
            break;
        case QEvent::FocusOut:
            if (watched == tipBox) {
                session_.tipBoxLeft();
            }
            if (watched == editor_.types()) typeLeft();
            break;
        case QEvent::KeyPress:
            if (watched == tipBox) {
                bool consume = false;
                tipKey(static_cast<QKeyEvent*>(event), consume);
                // Only Enter is held back; other keys go on to the box, as do the focus events
                // handled above.
                if (consume) return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- keeping and abandoning ------------------------------------------------------------

bool EditFlow::okAction() {
    session_.okOrCancelChosen();
    // The screen's values belong to the project on the screen and to no other.
    if (session_.currentProject() == 0 || session_.currentProject() != session_.screenProject())
        return true;
    if (data_.settings.isWriteEnabled()) {
        // Done before gatherScreen, so that the checks and the commit see the normalised text.
        // setText does not count as a change, which is why descriptionChanged is called here for
        // each message.
        Normalised normalised =
            normaliseDescription(editor_.description()->bytes(), data_.countyPrefixes);
        for (const std::string& message : normalised.messages) {
            prompter_.message(toScreen(message));
            session_.descriptionChanged();
        }
        if (!normalised.messages.empty()) editor_.description()->setText(toScreen(normalised.text));
    }
    ScreenEdit screen = gatherScreen();
    // The description is checked before the funding, and only the first problem found is reported.
    for (auto problem :
         {descriptionTextProblem(screen.descriptionText), fundingTextProblem(screen)}) {
        if (problem) {
            prompter_.message(toScreen(*problem));
            return false;
        }
    }
    bool changed = detectChanges(data_, session_.currentProject(), screen);
    if (!data_.settings.isWriteEnabled() && changed) {
        prompter_.message(ReadOnlyDiscardMessage);
        // Ending the edit first keeps chooseDivision from finding it still running and handling
        // the same changes a second time.
        session_.endEdit(EditEnd::Dropped);
        chooseDivision();
        return true;
    }
    // Read-only, nothing the user typed is kept: only a write-enabled commit needs
    // every amount's phase.
    if (data_.settings.isWriteEnabled() && phasesMissing(screen)) return false;
    // In read-only mode this is reached only when the screen equals the stored project.
    commit();
    setNavigationEnabled(false);
    return true;
}

bool EditFlow::phasesMissing(const ScreenEdit& screen) {
    std::optional<FundingCell> cell = amountWithoutPhase(data_, screen);
    if (!cell) return false;
    prompter_.message(toScreen(amountWithoutPhaseMessage(data_, screen, *cell)));
    FundingGrid* grid = editor_.grid();
    // An amount in a row below the grid belongs to the Other section, which has no phase box here
    // to take the focus.
    if (cell->row <= grid->lastRow()) grid->phaseBox(cell->row, cell->column)->setFocus();
    return true;
}

void EditFlow::commit() {
    if (session_.currentProject() != 0 && session_.currentProject() == session_.screenProject()) {
        // A false result means the description was cut; the user is told, and the commit goes on.
        if (!commitProject(data_, session_.currentProject(), gatherScreen())) {
            prompter_.message(DescriptionTruncatedMessage);
        }
        session_.screenCommitted();
    }
    // Must follow commitProject and precede chooseDivision, which clears the screen the values are
    // gathered from.
    session_.endEdit(EditEnd::Committed);  // the screen's values are in the data set now
    chooseDivision();
}

bool EditFlow::leaveProject() {
    // Keeping the Other dialog's edit keeps the whole edit; one that cannot be kept
    // stays on the screen.
    if (data_.settings.isWriteEnabled() && !confirmKeepOther()) return false;
    // Without this, chooseDivision would find the edit still running, and a discard would start
    // itself over again.
    session_.endEdit(EditEnd::Left);  // the screen's values are dropped
    // chooseDivision applies the menu lock it leaves; applying the unlocked menus
    // here first would only flash them, as nothing can show them in between.
    chooseDivision();
    // chooseDivision has just enabled the TIP box. After Cancel it stays disabled until a division
    // is chosen, while discardProject enables it again with a second chooseDivision.
    editor_.setTipNumbersEnabled(false);
    return true;
}

void EditFlow::discardProject() {
    if (leaveProject()) chooseDivision();
}

// Whether an edit is kept: at once when edits are not confirmed, else on Yes to `question`.
bool EditFlow::keepConfirmed(const QString& question) {
    return !data_.settings.asksToConfirmEdits() || prompter_.askYesNo(question) == Answer::Yes;
}

bool EditFlow::confirmKeep(OnNo onNo) {
    if (keepConfirmed(KeepChangesQuestion)) return okAction();
    // On No with any other OnNo value the project stays on the screen untouched, and the result is
    // still true.
    if (onNo == OnNo::Discard) discardProject();
    return true;
}

bool EditFlow::confirmKeepOther() {
    if (!data_.settings.isWriteEnabled() || !session_.otherEdited() || restoreShown_) return true;
    // True on No, as the Other edit may then be dropped; on Yes it is okAction that decides, and a
    // refusal there stops the leaving.
    return !keepConfirmed(KeepOtherQuestion) || okAction();
}

// Asks whenever an edit is running, without comparing the screen to the data set first. False
// tells the caller that the project is still on the screen and must not be left.
bool EditFlow::settleEditBeforeLeaving(const QString& question) {
    if (!session_.editOrAddRunning() || session_.currentProject() == 0) return true;
    if (keepConfirmed(question)) return okAction();
    discardProject();
    return session_.screenProject() == 0;
}

// ---- restoring an earlier state ---------------------------------------------------------

bool EditFlow::restore(const Project& earlier) {
    int p = session_.screenProject();
    if (p == 0 || p != session_.currentProject()) {
        prompter_.message(NothingToRestoreInto);
        return false;
    }
    if (detectChanges(data_, p, gatherScreen())) {
        prompter_.message(RestoreOverChanges);
        return false;
    }
    const Project& held = data_.project(p);
    ScreenEdit screen = screenEditOf(earlier);
    bool typeShown = editor_.showScreen(screen);
    if (!typeShown) {
        // An empty type box would be kept by OK: the type stays as it is now.
        editor_.types()->setCurrentIndex(
            editor_.types()->findText(toScreen(held.field(field::projectType))));
        prompter_.message("The project type " + toScreen(earlier.field(field::projectType)) +
                          " is no longer in the list of project types; the type is left as it "
                          "is now.");
    }
    // The description box counts the user's keys only: the restored text is a change
    // when it differs from the project's.
    if (screen.descriptionText != showDescription(held, DescriptionPart::Whole))
        session_.descriptionChanged();
    // Fields 4 to 16 and rows 9 and 10 wait in the Other buffer, as the Other dialog's
    // OK leaves them, for the main window's OK.
    otherBuffer_ = screen;
    // Marks the Other section as edited, so that its buffered values count as part of this edit.
    session_.otherConfirmed();
    for (QPushButton* button : {editor_.ok(), editor_.cancel(), editor_.other()})
        button->setEnabled(true);
    // Keeps confirmKeepOther from asking about changes that the user never typed in the Other
    // dialog, so Cancel drops a restored state without that question. Confirming the Other dialog
    // afterwards clears the flag, and the question applies again.
    restoreShown_ = true;
    // Not the TIP box: leaving it lets an Other edit go.
    editor_.pin()->setFocus();
    return true;
}

void EditFlow::openOther() {
    if (session_.currentProject() == 0) return;
    for (QPushButton* button :
         {editor_.other(), editor_.ok(), editor_.cancel(), editor_.next(), editor_.previous()}) {
        button->setEnabled(false);
    }
    // The dialog starts from the buffer and is told whether an Other edit is already waiting. Its
    // values are taken over only when it is accepted; otherwise the buffer stays as it was.
    OtherInfoDialog dialog(data_, session_.currentProject(), otherBuffer_, session_.otherEdited(),
                           session_.running().adding, session_, prompter_, &editor_);
    if (dialog.exec() == QDialog::Accepted) {
        otherBuffer_ = dialog.confirmed();
        session_.otherConfirmed();
        restoreShown_ = false;
    }
    for (QPushButton* button : {editor_.ok(), editor_.cancel(), editor_.other()})
        button->setEnabled(true);
    // During an addition that awaits its commit, neither direction is offered, whatever the
    // project's position.
    editor_.next()->setEnabled(!session_.addAwaitingCommit() &&
                               session_.currentProject() != data_.projectCount);
    editor_.previous()->setEnabled(!session_.addAwaitingCommit() && session_.currentProject() != 1);
}

void EditFlow::cancel() {
    session_.okOrCancelChosen();
    int shownDivision = editor_.divisions()->currentIndex();
    // With no division selected, the chooseDivision inside leaveProject works on division 0 and
    // leaves the window empty. The old index is kept so that the box can be set back if the edit
    // has to stay.
    editor_.divisions()->setCurrentIndex(-1);
    if (!leaveProject()) {
        editor_.divisions()->setCurrentIndex(shownDivision);
        return;
    }
    // Comes after leaveProject because chooseDivision enables the Cancel button.
    for (QPushButton* button :
         {editor_.next(), editor_.previous(), editor_.ok(), editor_.cancel()}) {
        button->setEnabled(false);
    }
}

}  // namespace tip::gui
