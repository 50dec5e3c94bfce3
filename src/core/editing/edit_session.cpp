/*
 * Keeps the state of choosing, showing, editing and leaving a project, which the window drives
 * call by call. A step spans several calls: requestStep records the direction, endEdit and
 * chooseDivision then keep the current project, takeStep names the neighbour, and endStep
 * finishes. A PIN lookup likewise keeps its project through chooseDivision until it is displayed.
 * commandsFor holds no state and derives the allowed commands from the lock and write mode.
 */
#include "editing/edit_session.h"

namespace tip {

bool EditSession::chooseDivision(int division, int projectsInDivision) {
    screenProject_ = 0;
    currentDivision_ = division;
    // An empty division, or none, leaves the lock as it was rather than opening it.
    if (division != 0 && projectsInDivision > 0) menuLock_ = MenuLock::DivisionChosen;
    if (pinLookup_) return true;
    if (!stepping()) currentProject_ = 0;
    return false;
}

void EditSession::beginShow() {
    if (projectShown_) pinLookup_ = false;
    projectShown_ = true;
}

bool EditSession::requestStep(StepDirection direction, int projectCount) {
    // A step goes from the project on the screen to its neighbour by index, never
    // outside 1..projectCount, whatever state the buttons were left in.
    int target = screenProject_ + (direction == StepDirection::Next ? 1 : -1);
    // Without the test for 0, Next on an empty screen would go to project 1.
    if (direction == StepDirection::None || screenProject_ == 0 || target < 1 ||
        target > projectCount) {
        return false;
    }
    step_ = direction;
    return true;
}

// The project left is passed in because endEdit has set screenProject_ to 0 by then. The range is
// not checked again, so the step must have been accepted by requestStep for the same project.
int EditSession::takeStep(int left) {
    currentProject_ = left + (step_ == StepDirection::Next ? 1 : -1);
    return currentProject_;
}

void EditSession::screenHolds(int project) {
    screenProject_ = project;
    menuLock_ = MenuLock::ProjectShown;
}

void EditSession::screenFilled(int fundingRows) {
    shownRowCount_ = fundingRows;
    descriptionChanges_ = 0;
}

void EditSession::projectDisplayed(int project) {
    currentProject_ = project;
    pinLookup_ = false;
    if (!running_.adding) running_.editing = true;
}

void EditSession::endEdit(EditEnd how) {
    screenProject_ = 0;
    running_.editing = false;
    if (!stepping()) currentProject_ = 0;
    pinLookup_ = false;
    if (how != EditEnd::Committed) projectShown_ = false;
    // The other two ends leave division and lock alone; the lock holds until a later transition
    // sets it.
    if (how == EditEnd::Left) {
        otherEdited_ = false;
        currentDivision_ = 0;
        menuLock_ = MenuLock::Unlocked;
    }
}

void EditSession::projectAdded(int project) {
    currentProject_ = project;
    addAwaitingCommit_ = true;
}

// Returns a reference so that opening and ending a dialog reach the same flag.
bool& EditSession::operationFlag(RecordOperation operation) {
    switch (operation) {
        case RecordOperation::ChangeTipNumber:
            return running_.changingNumber;
        case RecordOperation::DeleteProjects:
            return running_.deleting;
        case RecordOperation::MoveProject:
            break;
    }
    return running_.moving;
}

void EditSession::recordDialogOpened(RecordOperation operation) {
    operationFlag(operation) = true;
}

void EditSession::recordDialogEnded(RecordOperation operation, int projectsInDivision) {
    operationFlag(operation) = false;
    // The lock is worked out anew from the count passed in, so a division the dialog emptied no
    // longer locks the menus.
    menuLock_ = currentDivision_ != 0 && projectsInDivision > 0 ? MenuLock::DivisionChosen
                                                                : MenuLock::Unlocked;
}

void EditSession::beginPinLookup() {
    running_.editing = true;
    pinLookup_ = true;
}

void EditSession::endPinLookupUnused() {
    running_.editing = false;
    pinLookup_ = false;
}

bool EditSession::tipBoxFocused() {
    tipKeyCount_ = 1;
    // The first focus after Add Project ends the adding phase without a notice, even when the
    // addition still waits for OK or Cancel; the next focus reports it.
    if (running_.adding) {
        running_.adding = false;
        return false;
    }
    return addAwaitingCommit_;
}

void EditSession::tipKeyHandled(bool enterOnText) {
    // Enter on text brings the count back to 1, its value when focus arrived. Focus gives 1, one
    // typed key 2, and Enter then finds more than 1.
    if (enterOnText && tipKeyCount_ >= 1) tipKeyCount_ = 0;
    ++tipKeyCount_;
}

void EditSession::tipBoxLeft() {
    otherEdited_ = false;
    tipKeyCount_ = 0;
}

Commands commandsFor(MenuLock lock, bool writeEnabled) {
    bool locked = lock != MenuLock::Unlocked;
    Commands c;
    c.fileMenu = !locked;
    c.printMenu = !locked;
    c.editMenu = lock != MenuLock::ProjectShown;
    // These two ignore the lock, so recordOperations can be true while editMenu is false.
    c.save = writeEnabled;
    c.recordOperations = writeEnabled;
    c.sort = !locked && writeEnabled;
    c.alterChoiceLists = !locked && writeEnabled;
    c.utilities = !locked;
    c.rollDollars = !locked && writeEnabled;
    c.shiftYears = !locked && writeEnabled;
    c.fonts = !locked;
    c.savePicture = !locked;
    c.sortPicture = !locked && writeEnabled;
    c.findProjects = !locked;
    return c;
}

}  // namespace tip
