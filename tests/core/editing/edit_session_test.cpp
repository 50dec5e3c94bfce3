// The edit session's transitions and the commands its menu lock allows.
#include <gtest/gtest.h>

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

// A session with project 3 of division 2 on the screen, as OK or Cancel finds it.
EditSession showingProject3() {
    EditSession s;
    EXPECT_FALSE(s.chooseDivision(2, 4));
    s.beginShow();
    s.currentProject = 3;
    s.screenHolds(3);
    s.projectDisplayed(3);
    s.otherEdited = true;
    return s;
}

TEST(EditSession, ShowingAProjectLocksTheEditMenuAndStartsAnEdit) {
    EditSession s;
    EXPECT_FALSE(s.chooseDivision(2, 0));
    EXPECT_EQ(s.menuLock, MenuLock::Unlocked);  // a division without projects locks nothing
    s = showingProject3();
    EXPECT_EQ(s.menuLock, MenuLock::ProjectShown);
    EXPECT_EQ(s.screenProject, 3);
    EXPECT_TRUE(s.running.editing);
    EXPECT_TRUE(s.projectShown);

    EditSession adding;
    adding.running.adding = true;
    adding.screenHolds(5);
    adding.projectDisplayed(5);
    EXPECT_FALSE(adding.running.editing);  // an added project is not also being edited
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
        s.pinLookup = true;
        s.endEdit(c.how);
        SCOPED_TRACE(static_cast<int>(c.how));
        EXPECT_EQ(s.screenProject, 0);
        EXPECT_EQ(s.currentProject, 0);
        EXPECT_FALSE(s.running.editing);
        EXPECT_FALSE(s.pinLookup);
        EXPECT_EQ(s.projectShown, c.projectShown);
        EXPECT_EQ(s.otherEdited, c.otherEdited);
        EXPECT_EQ(s.currentDivision, c.division);
        EXPECT_EQ(s.menuLock, c.lock);

        // With a step under way the project is remembered, for the step to start from.
        EditSession stepping = showingProject3();
        ASSERT_TRUE(stepping.requestStep(StepDirection::Next, 4));
        stepping.endEdit(c.how);
        EXPECT_EQ(stepping.currentProject, 3);
    }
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
    EXPECT_EQ(s.currentProject, 3);
    EXPECT_EQ(s.takeStep(3), 2);
    EXPECT_EQ(s.currentProject, 2);
    // The neighbour's division is chosen before the step ends: the neighbour stays.
    EXPECT_FALSE(s.chooseDivision(1, 4));
    EXPECT_EQ(s.currentProject, 2);
    s.endStep();
    EXPECT_FALSE(s.stepping());
}

TEST(EditSession, EditByPinShowsTheFoundProjectOnce) {
    EditSession s;
    s.beginPinLookup();
    EXPECT_TRUE(s.running.editing);
    s.currentProject = 4;
    // The division of the found project is chosen, and the project is shown at once.
    EXPECT_TRUE(s.chooseDivision(1, 5));
    s.beginShow();
    EXPECT_TRUE(s.pinLookup);  // the first show is the lookup's own
    s.screenHolds(4);
    s.projectDisplayed(4);
    EXPECT_FALSE(s.pinLookup);
    EXPECT_EQ(s.currentProject, 4);

    EditSession unused;
    unused.beginPinLookup();
    unused.endPinLookupUnused();
    EXPECT_FALSE(unused.running.editing);
    EXPECT_FALSE(unused.pinLookup);

    // A lookup still set when a later show begins is over.
    EditSession again = showingProject3();
    again.pinLookup = true;
    again.beginShow();
    EXPECT_FALSE(again.pinLookup);
}

TEST(EditSession, RecordDialogsAndTheTipBox) {
    EditSession s;
    s.chooseDivision(2, 3);
    s.recordDialogEnded(0);  // the dialog deleted the division's last project
    EXPECT_EQ(s.menuLock, MenuLock::Unlocked);
    s.recordDialogEnded(1);
    EXPECT_EQ(s.menuLock, MenuLock::DivisionChosen);

    // Focus in the TIP box ends an addition; one that is waiting for OK is told.
    s.running.adding = true;
    EXPECT_FALSE(s.tipBoxFocused());
    EXPECT_FALSE(s.running.adding);
    EXPECT_EQ(s.tipKeyCount, 1);
    s.addAwaitingCommit = true;
    EXPECT_TRUE(s.tipBoxFocused());
}

}  // namespace
}  // namespace tip
