// The main window's run-time state: which division and project are shown, and the
// flags that keep the edit and the record operations apart.
#pragma once

#include "editing/refusal_rules.h"

namespace tip::gui {

struct EditorState {
    int currentProject = 0;  // slot of the shown project; 0 when none
    // The project whose values the controls hold; 0 while they are empty. Only this
    // project can have been changed on the screen, whatever `currentProject` names
    // (Edit by PIN and a step name the next project before it is shown).
    int screenProject = 0;
    int currentDivision = 0;    // the chosen division; 0 when none
    RunningOperations running;  // editing, adding, changingNumber, deleting, moving
    bool pinLookup = false;
    bool projectShown = false;
    bool otherEdited = false;
    bool addAwaitingCommit = false;
    bool goNext = false;
    bool goPrevious = false;
    int menuState = 0;  // 0 unlocked, 1 a division with projects chosen, 2 a project shown
    int descriptionChanges = 0;
    int tipKeyCount = 0;
    int shownRowCount = 0;  // funding rows in use on the screen, 0..10
    bool loading = false;

    bool stepping() const { return goNext || goPrevious; }
};

}  // namespace tip::gui
