// The edit session's transitions and the commands its menu lock allows.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "editing/edit_session.h"

namespace tip {
namespace {

// Each command by name, so that a failing row says which one differs.
constexpr std::pair<const char*, bool Commands::*> EachCommand[] = {
    {"fileMenu", &Commands::fileMenu},
    {"editMenu", &Commands::editMenu},
    {"printMenu", &Commands::printMenu},
    {"save", &Commands::save},
    {"recordOperations", &Commands::recordOperations},
    {"sort", &Commands::sort},
    {"alterChoiceLists", &Commands::alterChoiceLists},
    {"utilities", &Commands::utilities},
    {"rollDollars", &Commands::rollDollars},
    {"shiftYears", &Commands::shiftYears},
    {"fonts", &Commands::fonts},
    {"savePicture", &Commands::savePicture},
    {"sortPicture", &Commands::sortPicture},
    {"findProjects", &Commands::findProjects},
};

// The commands of a locked menu: none but those named.
Commands onlyThese(std::initializer_list<bool Commands::*> available) {
    Commands commands;
    for (const auto& [name, member] : EachCommand)
        commands.*member = false;
    for (bool Commands::*member : available)
        commands.*member = true;
    return commands;
}

testing::AssertionResult sameCommands(const Commands& actual, const Commands& expected) {
    std::string differences;
    for (const auto& [name, member] : EachCommand) {
        if (actual.*member != expected.*member)
            differences += std::string(" ") + name + (actual.*member ? " is on;" : " is off;");
    }
    if (!differences.empty()) return testing::AssertionFailure() << differences;
    if (actual != expected)
        return testing::AssertionFailure() << " a command not named here differs";
    return testing::AssertionSuccess();
}

TEST(CommandsFor, MenuLockAndWriteModeTable) {
    struct Case {
        const char* name;
        MenuLock lock;
        bool writeEnabled;
        Commands expected;
    };
    // An unlocked menu names what read-only mode turns off; a locked one names what stays
    // on. Find Projects goes with the File menu.
    const Case cases[] = {
        {"unlocked, write-enabled", MenuLock::Unlocked, true, Commands{}},
        {"unlocked, read-only", MenuLock::Unlocked, false,
         Commands{.save = false,
                  .recordOperations = false,
                  .sort = false,
                  .alterChoiceLists = false,
                  .rollDollars = false,
                  .shiftYears = false,
                  .sortPicture = false}},
        {"division chosen, write-enabled", MenuLock::DivisionChosen, true,
         onlyThese({&Commands::editMenu, &Commands::save, &Commands::recordOperations})},
        {"division chosen, read-only", MenuLock::DivisionChosen, false,
         onlyThese({&Commands::editMenu})},
        {"project shown, write-enabled", MenuLock::ProjectShown, true,
         onlyThese({&Commands::save, &Commands::recordOperations})},
        {"project shown, read-only", MenuLock::ProjectShown, false, onlyThese({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameCommands(commandsFor(c.lock, c.writeEnabled), c.expected));
    }
}

// A session with project 3 of division 2 on the screen, its Other dialog confirmed, as
// OK or Cancel finds it.
EditSession showingProject3() {
    EditSession s;
    EXPECT_FALSE(s.chooseDivision(2, 4));
    s.beginShow();
    s.tipNumberTyped(3);
    s.screenHolds(3);
    s.projectDisplayed(3);
    s.otherConfirmed();
    return s;
}

TEST(EditSession, ShowingAProjectLocksTheEditMenuAndStartsAnEdit) {
    EditSession s;
    EXPECT_FALSE(s.chooseDivision(2, 0));
    EXPECT_EQ(s.menuLock(), MenuLock::Unlocked);  // a division without projects locks nothing
    s = showingProject3();
    EXPECT_EQ(s.menuLock(), MenuLock::ProjectShown);
    EXPECT_EQ(s.screenProject(), 3);
    EXPECT_TRUE(s.running().editing);
    EXPECT_TRUE(s.projectShown());

    EditSession adding;
    adding.beginAdd();
    adding.screenHolds(5);
    adding.projectDisplayed(5);
    EXPECT_FALSE(adding.running().editing);  // an added project is not also being edited

    // Choosing a division again clears the screen of the project's values.
    EXPECT_FALSE(s.chooseDivision(2, 4));
    EXPECT_EQ(s.screenProject(), 0);
    EXPECT_EQ(s.currentProject(), 0);
}

TEST(EditSession, TheThreeEndsOfAnEdit) {
    struct Case {
        EditEnd how;
        bool projectShown;
        bool otherEdited;
        int division;
        MenuLock lock;
    } cases[] = {
        {EditEnd::Committed, true, true, 2, MenuLock::ProjectShown},
        {EditEnd::Dropped, false, true, 2, MenuLock::ProjectShown},
        {EditEnd::Left, false, false, 0, MenuLock::Unlocked},
    };
    for (const Case& c : cases) {
        EditSession s = showingProject3();
        s.beginPinLookup();
        s.endEdit(c.how);
        SCOPED_TRACE(static_cast<int>(c.how));
        EXPECT_EQ(s.screenProject(), 0);
        EXPECT_EQ(s.currentProject(), 0);
        EXPECT_FALSE(s.running().editing);
        EXPECT_FALSE(s.pinLookup());
        EXPECT_EQ(s.projectShown(), c.projectShown);
        EXPECT_EQ(s.otherEdited(), c.otherEdited);
        EXPECT_EQ(s.currentDivision(), c.division);
        EXPECT_EQ(s.menuLock(), c.lock);

        // With a step under way the project is remembered, for the step to start from.
        EditSession stepping = showingProject3();
        ASSERT_TRUE(stepping.requestStep(StepDirection::Next, 4));
        stepping.endEdit(c.how);
        EXPECT_EQ(stepping.currentProject(), 3);
    }

    // A commit of the screen's values takes the Other dialog's edit with them.
    EditSession committed = showingProject3();
    committed.screenCommitted();
    EXPECT_FALSE(committed.otherEdited());
}

TEST(EditSession, StepsStayWithinTheProjects) {
    EditSession none;
    EXPECT_FALSE(none.requestStep(StepDirection::Next, 4));  // nothing on the screen

    EditSession s = showingProject3();
    EXPECT_FALSE(s.requestStep(StepDirection::None, 4));
    EXPECT_FALSE(s.requestStep(StepDirection::Next, 3));  // 3 is the last project
    EXPECT_FALSE(s.stepping());
    ASSERT_TRUE(s.requestStep(StepDirection::Previous, 3));
    EXPECT_TRUE(s.stepping());
    // Choosing the division again on the way keeps the project the step starts from.
    EXPECT_FALSE(s.chooseDivision(2, 4));
    EXPECT_EQ(s.currentProject(), 3);
    EXPECT_EQ(s.takeStep(3), 2);
    EXPECT_EQ(s.currentProject(), 2);
    // The neighbour's division is chosen before the step ends: the neighbour stays.
    EXPECT_FALSE(s.chooseDivision(1, 4));
    EXPECT_EQ(s.currentProject(), 2);
    s.endStep();
    EXPECT_FALSE(s.stepping());
}

TEST(EditSession, EditByPinShowsTheFoundProjectOnce) {
    EditSession s;
    s.beginPinLookup();
    EXPECT_TRUE(s.running().editing);
    s.pinProjectFound(4);
    // The division of the found project is chosen, and the project is shown at once.
    EXPECT_TRUE(s.chooseDivision(1, 5));
    EXPECT_EQ(s.currentProject(), 4);
    s.beginShow();
    EXPECT_TRUE(s.pinLookup());  // the first show is the lookup's own
    s.screenHolds(4);
    s.projectDisplayed(4);
    EXPECT_FALSE(s.pinLookup());
    EXPECT_EQ(s.currentProject(), 4);

    EditSession unused;
    unused.beginPinLookup();
    unused.endPinLookupUnused();
    EXPECT_FALSE(unused.running().editing);
    EXPECT_FALSE(unused.pinLookup());

    // A lookup still set when a later show begins is over.
    EditSession again = showingProject3();
    again.beginPinLookup();
    again.beginShow();
    EXPECT_FALSE(again.pinLookup());
}

TEST(EditSession, RecordDialogsRunWithTheirOwnFlag) {
    struct Case {
        RecordOperation operation;
        bool RunningOperations::*flag;
    } cases[] = {
        {RecordOperation::ChangeTipNumber, &RunningOperations::changingNumber},
        {RecordOperation::DeleteProjects, &RunningOperations::deleting},
        {RecordOperation::MoveProject, &RunningOperations::moving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.operation));
        EditSession s;
        s.chooseDivision(2, 3);
        s.recordDialogOpened(c.operation);
        RunningOperations expected;
        expected.*c.flag = true;
        const RunningOperations& r = s.running();
        EXPECT_EQ((std::array{r.editing, r.adding, r.changingNumber, r.deleting, r.moving}),
                  (std::array{expected.editing, expected.adding, expected.changingNumber,
                              expected.deleting, expected.moving}));
        s.recordDialogEnded(c.operation, 0);  // the dialog deleted the division's last project
        EXPECT_FALSE(s.running().*c.flag);
        EXPECT_EQ(s.menuLock(), MenuLock::Unlocked);
        s.recordDialogOpened(c.operation);
        s.recordDialogEnded(c.operation, 1);
        EXPECT_EQ(s.menuLock(), MenuLock::DivisionChosen);
    }
}

TEST(EditSession, AnAdditionWaitsForOkOrCancel) {
    EditSession s;
    s.chooseDivision(2, 3);
    s.beginAdd();
    EXPECT_TRUE(s.running().adding);
    s.projectAdded(7);
    EXPECT_EQ(s.currentProject(), 7);
    EXPECT_TRUE(s.addAwaitingCommit());
    // Focus in the TIP box ends the addition; once it has ended, an addition still
    // waiting for OK is told.
    EXPECT_FALSE(s.tipBoxFocused());
    EXPECT_FALSE(s.running().adding);
    EXPECT_TRUE(s.tipBoxFocused());
    s.okOrCancelChosen();
    EXPECT_FALSE(s.addAwaitingCommit());
    EXPECT_FALSE(s.tipBoxFocused());
}

TEST(EditSession, TheTipBoxCountsKeysUntilEnter) {
    EditSession s = showingProject3();
    EXPECT_FALSE(s.tipBoxFocused());
    EXPECT_EQ(s.tipKeyCount(), 1);
    EXPECT_FALSE(s.tipEnterShowsProject());  // Enter at once shows nothing
    s.tipKeyHandled(true);
    EXPECT_EQ(s.tipKeyCount(), 1);  // and starts the count again
    s.tipKeyHandled(false);
    s.tipKeyHandled(false);
    EXPECT_EQ(s.tipKeyCount(), 3);
    EXPECT_TRUE(s.tipEnterShowsProject());  // Enter after typing shows the project
    s.tipKeyHandled(true);
    EXPECT_EQ(s.tipKeyCount(), 1);
    // Leaving the box starts the count from nothing and lets the Other edit go.
    s.tipBoxLeft();
    EXPECT_EQ(s.tipKeyCount(), 0);
    EXPECT_FALSE(s.otherEdited());
    s.tipKeyHandled(true);  // Enter without a key before it only counts itself
    EXPECT_EQ(s.tipKeyCount(), 1);
}

TEST(EditSession, TheScreenCountsRowsAndDescriptionChanges) {
    EditSession s = showingProject3();
    s.descriptionChanged();
    s.screenFilled(3);
    EXPECT_EQ(s.shownRowCount(), 3);
    EXPECT_EQ(s.descriptionChanges(), 0);  // a project's values are shown unchanged
    s.fundingRowOpened();
    s.descriptionChanged();
    s.descriptionChanged();
    EXPECT_EQ(s.shownRowCount(), 4);
    EXPECT_EQ(s.descriptionChanges(), 2);
}

}  // namespace
}  // namespace tip
