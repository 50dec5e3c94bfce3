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

// Which record dialog is running: each sets its own operation flag while it is open.
enum class RecordOperation { ChangeTipNumber, DeleteProjects, MoveProject };

// The session changes only through its transitions; the window reads it through the
// accessors and shows what a transition left.
class EditSession {
  public:
    // Slot of the shown project; 0 when none.
    int currentProject() const { return currentProject_; }
    // The project whose values the controls hold; 0 while they are empty. Only this
    // project can have been changed on the screen, whatever `currentProject` names
    // (Edit by PIN and a step name the next project before it is shown).
    int screenProject() const { return screenProject_; }
    int currentDivision() const { return currentDivision_; }  // 0 when none
    // editing, adding, changingNumber, deleting, moving
    const RunningOperations& running() const { return running_; }
    bool pinLookup() const { return pinLookup_; }        // Edit by PIN has chosen or is choosing
    bool projectShown() const { return projectShown_; }  // since one was last left
    bool otherEdited() const { return otherEdited_; }    // the Other dialog's edit waits for OK
    bool addAwaitingCommit() const { return addAwaitingCommit_; }
    StepDirection step() const { return step_; }
    MenuLock menuLock() const { return menuLock_; }
    // Changes made to the description box since the project's values were shown.
    int descriptionChanges() const { return descriptionChanges_; }
    // Keys since focus arrived in the TIP number box.
    int tipKeyCount() const { return tipKeyCount_; }
    int shownRowCount() const { return shownRowCount_; }  // funding rows in use, 0..10

    bool stepping() const { return step_ != StepDirection::None; }
    bool editOrAddRunning() const { return running_.editing || running_.adding; }

    // A division is chosen (0: none) and the screen's values are cleared. The menus
    // lock while it holds projects. Returns true when the project Edit by PIN found is
    // to be shown at once; otherwise the shown project is forgotten unless a step is
    // under way.
    bool chooseDivision(int division, int projectsInDivision);
    // The TIP number typed in the TIP box names `project` (0: no such project).
    void tipNumberTyped(int project) { currentProject_ = project; }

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
    void endStep() { step_ = StepDirection::None; }
    // `project` is on the screen: what follows is an ordinary edit of it (an edit,
    // unless it is being added).
    void projectDisplayed(int project);
    // The screen holds `project`'s values and the Edit menu is locked, before they
    // are filled in.
    void screenHolds(int project);
    // The values are filled in: `fundingRows` rows in use, the description unchanged.
    void screenFilled(int fundingRows);
    // The user put the next funding row in use by choosing its fund source.
    void fundingRowOpened() { ++shownRowCount_; }
    // The user changed the description (or OK changed it for the user, and said so).
    void descriptionChanged() { ++descriptionChanges_; }
    // The Other dialog's OK: its edit waits for the main window's OK.
    void otherConfirmed() { otherEdited_ = true; }

    // The screen's values, the Other dialog's with them, were written to the project.
    void screenCommitted() { otherEdited_ = false; }
    // OK or Cancel was chosen, or an edit is kept as OK would keep it: an addition no
    // longer waits for them.
    void okOrCancelChosen() { addAwaitingCommit_ = false; }
    // The one end of an edit; see EditEnd.
    void endEdit(EditEnd how);

    // Add Project opens its dialog: the addition runs until the TIP box next has focus.
    void beginAdd() { running_.adding = true; }
    // The dialog added `project`, which is shown next and waits for OK or Cancel.
    void projectAdded(int project);
    // A record dialog runs with its operation flag set, and ends with it cleared;
    // afterwards the menus lock as the chosen division asks.
    void recordDialogOpened(RecordOperation operation);
    void recordDialogEnded(RecordOperation operation, int projectsInDivision);
    // Edit by PIN opens: an edit by lookup runs until a project is shown or it ends.
    void beginPinLookup();
    // Edit by PIN found `project`; its division is chosen next, which shows it.
    void pinProjectFound(int project) { currentProject_ = project; }
    // Edit by PIN closed without showing a project: nothing is being edited.
    void endPinLookupUnused();

    // Focus arrives in the TIP number box: an addition that was waiting for it is over.
    // True when an addition is still waiting for OK or Cancel, which the user is told.
    bool tipBoxFocused();
    // Enter on typed text in the TIP box shows that project when more than one key
    // came before it since the box had focus.
    bool tipEnterShowsProject() const { return tipKeyCount_ > 1; }
    // A key in the TIP box was handled: Enter on typed text starts the count again.
    void tipKeyHandled(bool enterOnText);
    // Focus left the TIP box: the count starts again, and an Other edit is let go.
    void tipBoxLeft();

  private:
    bool& operationFlag(RecordOperation operation);

    int currentProject_ = 0;
    int screenProject_ = 0;
    int currentDivision_ = 0;
    RunningOperations running_;
    bool pinLookup_ = false;
    bool projectShown_ = false;
    bool otherEdited_ = false;
    bool addAwaitingCommit_ = false;
    StepDirection step_ = StepDirection::None;
    MenuLock menuLock_ = MenuLock::Unlocked;
    int descriptionChanges_ = 0;
    int tipKeyCount_ = 0;
    int shownRowCount_ = 0;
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
