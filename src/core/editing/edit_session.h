// What the main window is doing with the data set: the chosen division, the project
// shown and the one whose values the screen holds, the operations running, a step to
// the next or previous project, and the menu lock. The transitions are named after
// the moments of an edit; the window calls them and shows what they leave, and
// commandsFor says which commands that state allows.
#pragma once

#include <optional>

#include "editing/refusal_rules.h"

namespace tip {

// How far the menus are locked: a chosen division with projects locks the data-wide
// commands, a shown project the Edit menu too.
enum class MenuLock { Unlocked, DivisionChosen, ProjectShown };

enum class StepDirection { None, Next, Previous };

// How an edit ends. Each leaves nothing on the screen and no edit running, and
// forgets the project unless a step is under way; they differ in what else they end.
enum class EditEnd {
    Committed,  // OK kept the edit (or nothing had changed)
    Dropped,    // OK in read-only mode: the changes are given up, the division stays
    Left,       // Cancel, or leaving by discarding: the division is left too
};

struct EditSession {
    int currentProject = 0;  // slot of the shown project; 0 when none
    // The project whose values the controls hold; 0 while they are empty. Only this
    // project can have been changed on the screen, whatever `currentProject` names
    // (Edit by PIN and a step name the next project before it is shown).
    int screenProject = 0;
    int currentDivision = 0;    // the chosen division; 0 when none
    RunningOperations running;  // editing, adding, changingNumber, deleting, moving
    bool pinLookup = false;     // Edit by PIN has chosen or is choosing the project
    bool projectShown = false;  // a project was shown since one was last left
    bool otherEdited = false;   // the Other dialog's edit is waiting for OK
    bool addAwaitingCommit = false;
    StepDirection step = StepDirection::None;
    MenuLock menuLock = MenuLock::Unlocked;
    int descriptionChanges = 0;
    int tipKeyCount = 0;
    int shownRowCount = 0;  // funding rows in use on the screen, 0..10

    bool stepping() const { return step != StepDirection::None; }
    bool editOrAddRunning() const { return running.editing || running.adding; }

    // A division is chosen (0: none). The menus lock while it holds projects. Returns
    // true when the project Edit by PIN found is to be shown at once; otherwise the
    // shown project is forgotten unless a step is under way.
    bool chooseDivision(int division, int projectsInDivision);

    // Showing a project begins: a second show ends the PIN lookup that led to the first.
    void beginShow();
    // Asks for a step from the project on the screen to its neighbour by index; false
    // (and nothing changes) when no project is on the screen or the neighbour would lie
    // outside 1..projectCount.
    bool requestStep(StepDirection direction, int projectCount);
    // The step under way lands on the neighbour of `left`, the project just left, and
    // returns it; the step stays under way (choosing the neighbour's division keeps the
    // project) until endStep.
    int takeStep(int left);
    // The step is over, or given up when the project on the screen could not be left.
    void endStep() { step = StepDirection::None; }
    // `project` is on the screen: what follows is an ordinary edit of it (an edit,
    // unless it is being added).
    void projectDisplayed(int project);
    // The screen holds `project`'s values and the Edit menu is locked, before they
    // are filled in.
    void screenHolds(int project);

    // The one end of an edit; see EditEnd.
    void endEdit(EditEnd how);

    // A record dialog runs with its operation flag set, and ends with it cleared;
    // afterwards the menus lock as the chosen division asks.
    void recordDialogEnded(int projectsInDivision);
    // Edit by PIN opens: an edit by lookup runs until a project is shown or it ends.
    void beginPinLookup();
    // Edit by PIN closed without showing a project: nothing is being edited.
    void endPinLookupUnused();
    // Focus arrives in the TIP number box: an addition that was waiting for it is over.
    // True when an addition is still waiting for OK or Cancel, which the user is told.
    bool tipBoxFocused();
};

// The commands as the menu lock and the write mode allow them: a chosen division with
// projects locks the data-wide ones, a shown project the Edit menu too, and read-only
// mode the commands that change the data set. The Tools menu itself stays open.
struct Commands {
    bool fileMenu = true;
    bool editMenu = true;
    bool printMenu = true;
    bool save = true;
    bool recordOperations = true;  // Add, Change TIP Number, Delete, Move
    bool sort = true;
    bool alterChoiceLists = true;
    bool utilities = true;
    bool rollDollars = true;
    bool shiftYears = true;
    bool fonts = true;
    // The tool bar: the Save picture is replaced by its disabled twin while the menus
    // are locked, the Sort picture also in read-only mode.
    bool savePicture = true;
    bool sortPicture = true;
    // Find Projects, from the menu and its picture: a search's listings would run a
    // report in the middle of an edit.
    bool findProjects = true;

    bool operator==(const Commands&) const = default;
};

Commands commandsFor(MenuLock lock, bool writeEnabled);

}  // namespace tip
