#include "editing/edit_session.h"

namespace tip {

bool EditSession::chooseDivision(int division, int projectsInDivision) {
    currentDivision = division;
    if (division != 0 && projectsInDivision > 0) menuLock = MenuLock::DivisionChosen;
    if (pinLookup) return true;
    if (!stepping()) currentProject = 0;
    return false;
}

void EditSession::beginShow() {
    if (projectShown) pinLookup = false;
    projectShown = true;
}

bool EditSession::requestStep(StepDirection direction, int projectCount) {
    // A step goes from the project on the screen to its neighbour by index, never
    // outside 1..projectCount, whatever state the buttons were left in.
    int target = screenProject + (direction == StepDirection::Next ? 1 : -1);
    if (direction == StepDirection::None || screenProject == 0 || target < 1 ||
        target > projectCount) {
        return false;
    }
    step = direction;
    return true;
}

int EditSession::takeStep(int left) {
    currentProject = left + (step == StepDirection::Next ? 1 : -1);
    return currentProject;
}

void EditSession::screenHolds(int project) {
    screenProject = project;
    menuLock = MenuLock::ProjectShown;
}

void EditSession::projectDisplayed(int project) {
    currentProject = project;
    pinLookup = false;
    if (!running.adding) running.editing = true;
}

void EditSession::endEdit(EditEnd how) {
    screenProject = 0;
    running.editing = false;
    if (!stepping()) currentProject = 0;
    pinLookup = false;
    if (how != EditEnd::Committed) projectShown = false;
    if (how == EditEnd::Left) {
        otherEdited = false;
        currentDivision = 0;
        menuLock = MenuLock::Unlocked;
    }
}

void EditSession::recordDialogEnded(int projectsInDivision) {
    menuLock = currentDivision != 0 && projectsInDivision > 0 ? MenuLock::DivisionChosen
                                                              : MenuLock::Unlocked;
}

void EditSession::beginPinLookup() {
    running.editing = true;
    pinLookup = true;
}

void EditSession::endPinLookupUnused() {
    running.editing = false;
    pinLookup = false;
}

bool EditSession::tipBoxFocused() {
    tipKeyCount = 1;
    if (running.adding) {
        running.adding = false;
        return false;
    }
    return addAwaitingCommit;
}

Commands commandsFor(MenuLock lock, bool writeEnabled) {
    bool locked = lock != MenuLock::Unlocked;
    Commands c;
    c.fileMenu = !locked;
    c.printMenu = !locked;
    c.editMenu = lock != MenuLock::ProjectShown;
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
