// The context-help tables, the Context Sensitive Help answers and when the division
// label explains itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screen/help_topics.h"

namespace tip {
namespace {

// Whole texts are compared, so the two blanks between sentences and the blank that ends the
// Unlocked text are part of the expected answer. Adjacent literals join without a separator, which
// is why the pieces carry their own blanks at the ends.
TEST(ContextHelpMessage, OneAnswerForEachMenuState) {
    EXPECT_STREQ(contextHelpMessage(MenuLock::Unlocked),
                 "To edit a project's data, choose a project division.  To perform a different "
                 "function, click the menu item. ");
    EXPECT_STREQ(contextHelpMessage(MenuLock::DivisionChosen),
                 "You have taken the first step toward editing a project's data or adding a "
                 "project.  You may still access the Edit menu's features.  However, to access the "
                 "other menus, you must first exit this message box, then click Cancel on the edit "
                 "screen.");
    EXPECT_STREQ(contextHelpMessage(MenuLock::ProjectShown),
                 "You are editing a project's data.  To edit more of this project's data, click "
                 "Other.  To access the menus, you must first exit this message box, then complete "
                 "this edit by clicking OK and Cancel or just Cancel on the edit screen.");
}

// One session is carried through three states: fresh, division chosen, project on the screen.
// Choosing a division keeps the help available; it is the project held by the screen that ends it.
TEST(DivisionHelp, OnlyWhileNoProjectIsShownOrMoved) {
    EditSession session;
    EXPECT_TRUE(divisionHelpAllowed(session));
    session.chooseDivision(1, 3);
    EXPECT_TRUE(divisionHelpAllowed(session));
    session.screenHolds(1);
    EXPECT_FALSE(divisionHelpAllowed(session));
    // Each operation that runs refuses the help on its own.
    using Start = void (*)(EditSession&);
    const Start operations[] = {
        [](EditSession& s) { s.beginPinLookup(); }, [](EditSession& s) { s.beginAdd(); },
        [](EditSession& s) { s.recordDialogOpened(RecordOperation::ChangeTipNumber); },
        [](EditSession& s) { s.recordDialogOpened(RecordOperation::MoveProject); },
        [](EditSession& s) { s.recordDialogOpened(RecordOperation::DeleteProjects); }};
    for (Start start : operations) {
        // A new session for each operation holds no project and no earlier operation, so the
        // refusal can come only from the one just started.
        EditSession running;
        start(running);
        EXPECT_FALSE(divisionHelpAllowed(running));
    }
}

// A control matches its topic by the same name, or by that name with an underscore and a number
// after it. "LabelYear_6" therefore finds "LabelYear", while "LabelYear_" has no number and
// "LabelTIPNumTo" merely begins with "LabelTIPNum".
TEST(HelpTopics, ControlArraysShareTheirTopic) {
    struct Case {
        const char* control;
        const char* topicControl;
        bool matches;
    };
    const Case cases[] = {
        {"LabelYear", "LabelYear", true},        {"LabelYear_0", "LabelYear", true},
        {"LabelYear_6", "LabelYear", true},      {"LabelYear_", "LabelYear", false},
        {"LabelYear_x", "LabelYear", false},     {"LabelTIPNumTo", "LabelTIPNum", false},
        {"LabelTIPNum", "LabelTIPNumTo", false}, {"OK", "OKButton", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controlMatches(c.control, c.topicControl), c.matches) << c.control;
}

TEST(HelpTopics, WindowsByNameEachControlOnce) {
    EXPECT_EQ(helpTopicsOf("frmAdd").size(), 3u);
    EXPECT_TRUE(helpTopicsOf("frmToolsPrinter").empty());
    std::set<std::string> names;
    for (const WindowHelp& w : windowsWithHelp()) {
        // insert reports false in second when the name is already in the set, so a window listed
        // twice fails here. The same check on the inner set works per window, and two windows may
        // share a control name.
        EXPECT_TRUE(names.insert(std::string(w.window)).second) << w.window;
        std::set<std::string> controls;
        for (const HelpTopic& t : w.topics) {
            EXPECT_TRUE(controls.insert(std::string(t.control)).second) << w.window << t.control;
            // The equality works both ways: a Label control of frmFixInput must have no title, and
            // a topic anywhere else must have one.
            EXPECT_EQ(t.title.empty(), w.window == "frmFixInput" && t.control.starts_with("Label"))
                << w.window << t.control;
        }
    }
    EXPECT_EQ(names.size(), 18u);
    const HelpTopic& planReference = helpTopicsOf("frmFixInput").back();
    EXPECT_EQ(planReference.control, "LabelPlanRef");
    EXPECT_TRUE(planReference.title.empty());  // the label's caption
}

}  // namespace
}  // namespace tip
