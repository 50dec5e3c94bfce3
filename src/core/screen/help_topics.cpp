/*
 * Holds the help topics of the program's windows as constant tables and answers which help
 * applies. A caller gets a window's rows from helpTopicsOf, then finds the row of a control with
 * controlMatches, which also accepts the elements of a control array. Apart from the tables,
 * contextHelpMessage picks a general message by how far an edit has gone, and divisionHelpAllowed
 * tells whether the division help may open at that moment. Nothing here changes state.
 */
#include "screen/help_topics.h"

#include <algorithm>
#include <cctype>

namespace tip {
namespace {

using enum HelpTrigger;

// Fills the last column of a row that names no second help file; the short name keeps the rows on
// one line.
constexpr std::string_view None = NoRelevanceFile;

// A row gives the control's name, the trigger, a title and one or two help files. Buttons answer
// to the right button only, since a left click does their own work, while labels here mostly take
// either button. The first file is often a general one, such as list.hlp for fields filled from a
// list, and the second belongs to the field itself.
constexpr HelpTopic MainWindowTopics[] = {
    {"Cancel", RightButton, "Cancel Button", "cancel.hlp", None},
    {"LabelDes", RightButton, "Project Description", "desuse.hlp", "descrip.hlp"},
    {"LabelDiv", AnyButton, "Project Divisions", "list.hlp", "division.hlp"},
    {"NextButton", RightButton, "Next Button", "next.hlp", None},
    {"OK", RightButton, "OK Button", "okedit.hlp", None},
    {"Other", RightButton, "Other Button", "other.hlp", None},
    {"cmdPrevious", RightButton, "Previous Button", "previous.hlp", None},
    {"LabelFS", AnyButton, "Fund Source", "list.hlp", "funds.hlp"},
    {"LabelPIN", AnyButton, "PIN", "text.hlp", "pin.hlp"},
    {"LabelTIPNum", AnyButton, "TIP Numbers", "tipnumed.hlp", "tipnum.hlp"},
    {"LabelType", AnyButton, "Project Type", "list.hlp", "type.hlp"},
    {"LabelYear", AnyButton, "Funding and Phases", "yearsed.hlp", "years.hlp"},
};

// LabelMun answers to Click, unlike the other labels of this window. LabelFC uses text.hlp here
// but list.hlp in FindTopics, so rows with the same control name can't be merged across windows.
constexpr HelpTopic OtherInfoTopics[] = {
    {"Cancel", RightButton, "Cancel Button", "cancel.hlp", None},
    {"OK", RightButton, "OK Button", "okedit.hlp", None},
    {"LabelAQ", AnyButton, "Air Quality Status", "list.hlp", "aq.hlp"},
    {"LabelEAP", AnyButton, "EAP", "list.hlp", "eap.hlp"},
    {"LabelFC", AnyButton, "Functional Class", "text.hlp", "fc.hlp"},
    {"LabelFS", AnyButton, "Fund Source", "list.hlp", "funds.hlp"},
    {"LabelJur", AnyButton, "Jurisdiction", "list.hlp", "jurisd.hlp"},
    {"LabelLength", AnyButton, "Project Length", "text.hlp", "length.hlp"},
    {"LabelLet", AnyButton, "Letting Date", "text.hlp", "letting.hlp"},
    {"LabelMun", Click, "Municipality", "list.hlp", "mcd.hlp"},
    {"LabelPlanRef", AnyButton, "Plan Reference", "list.hlp", "planref.hlp"},
    {"LabelRA", AnyButton, "Responsible Agency", "list.hlp", "ra.hlp"},
    {"LabelYear", AnyButton, "Each Year's Funding and Phases", "yearsed.hlp", "years.hlp"},
};

// LabelFSType must keep its full name: controlMatches does not let a LabelFS row serve it, because
// what follows the shared start is "Type" and not an underscore with an index.
constexpr HelpTopic FindTopics[] = {
    {"ExitButton", RightButton, "Exit Button", "exit.hlp", None},
    {"FindProject", RightButton, "Find Projects Button", "find.hlp", None},
    {"LabelAQ", AnyButton, "Air Quality Status", "list.hlp", "aq.hlp"},
    {"LabelDiv", AnyButton, "Project Divisions", "list.hlp", "division.hlp"},
    {"LabelFC", AnyButton, "Functional Class", "list.hlp", "fc.hlp"},
    {"LabelFSType", AnyButton, "Type of Funding", "list.hlp", "fundtype.hlp"},
    {"LabelJur", AnyButton, "Jurisdiction", "list.hlp", "jurisd.hlp"},
    {"LabelMun", AnyButton, "Municipality", "list.hlp", "mcd.hlp"},
    {"LabelRt", AnyButton, "Street or Route", "text.hlp", "route.hlp"},
    {"LabelType", AnyButton, "Project Type", "list.hlp", "typegrp.hlp"},
};

constexpr HelpTopic FindResultsTopics[] = {
    {"ExitButton", RightButton, "Exit Button", "exit.hlp", None},
    {"PrintButton", RightButton, "Print Button", "print.hlp", None},
};

// The control names are shared with the Change window but the texts are not: ChangeNumber is the
// Add Project button here, and ExitButton is described as Cancel.
constexpr HelpTopic AddTopics[] = {
    {"ChangeNumber", RightButton, "Add Project Button", "add.hlp", None},
    {"ExitButton", RightButton, "Cancel Button", "cancel.hlp", None},
    {"LabelTIPNum", AnyButton, "New TIP Number", "tipnumad.hlp", "tipnum.hlp"},
};

// LabelTIPNum is the start of LabelTIPNumTo, yet the two rows stay apart, since controlMatches
// rejects the remaining "To". Their order therefore does not matter.
constexpr HelpTopic ChangeTopics[] = {
    {"ChangeNumber", RightButton, "Change Number Button", "change.hlp", None},
    {"ExitButton", RightButton, "Exit Button", "exit.hlp", None},
    {"LabelDiv", AnyButton, "Project Division", "list.hlp", "division.hlp"},
    {"LabelTIPNum", AnyButton, "Original TIP Number", "tipnumch.hlp", "tipnum.hlp"},
    {"LabelTIPNumTo", AnyButton, "New TIP Number", "tipchg.hlp", "tipnum.hlp"},
};

constexpr HelpTopic DeleteTopics[] = {
    {"DeleteProject", RightButton, "Delete Project Button", "delete.hlp", None},
    {"ExitButton", RightButton, "Exit Button", "exit.hlp", None},
    {"LabelDiv", AnyButton, "Project Division", "list.hlp", "division.hlp"},
    {"LabelTIPNum", AnyButton, "TIP Number", "tipnumch.hlp", "tipnum.hlp"},
};

// The current and the new number have separate rows; the new one shares tipchg.hlp with the Change
// window's LabelTIPNumTo, so an edit of that help file shows in both windows.
constexpr HelpTopic MoveTopics[] = {
    {"ExitButton", RightButton, "Exit Button", "exit.hlp", None},
    {"MoveProject", RightButton, "Move Project Button", "chgdiv.hlp", None},
    {"LabelDiv", AnyButton, "Project Division", "list.hlp", "division.hlp"},
    {"LabelNewDiv", AnyButton, "New Project Division", "list.hlp", "divnew.hlp"},
    {"LabelNewNum", AnyButton, "New TIP Number", "tipchg.hlp", "tipnum.hlp"},
    {"LabelTIPNum", AnyButton, "TIP Number", "tipnumch.hlp", "tipnum.hlp"},
};

// LabelTIPNum stands for the PIN in this window and pairs with pin.hlp, which is why a control
// must be looked up among its own window's rows.
constexpr HelpTopic EditByPinTopics[] = {
    {"EditProject", RightButton, "Edit Project Button", "edit.hlp", None},
    {"ExitButton", RightButton, "Exit Button", "exit.hlp", None},
    {"LabelTIPNum", AnyButton, "PIN", "text.hlp", "pin.hlp"},
};

// The label rows have an empty title, so code that shows a title must cope with one. Label2 and
// Label3 lead to the same text.
constexpr HelpTopic PlanReferenceTopics[] = {
    {"Add", RightButton, "Add to List Button", "addlist.hlp", None},
    {"Cancel", RightButton, "Exit Button", "exitprog.hlp", None},
    {"OK", RightButton, "OK Button", "okedit.hlp", None},
    {"Save", RightButton, "Save All Data Button", "save.hlp", None},
    {"Skip", RightButton, "Skip Button", "skip.hlp", None},
    {"Label1", Click, "", "intipnum.hlp", None},
    {"Label2", Click, "", "invalid.hlp", None},
    {"Label3", Click, "", "invalid.hlp", None},
    {"LabelPlanRef", AnyButton, "", "list.hlp", "planref.hlp"},
};

constexpr HelpTopic FontsTopics[] = {
    {"CancelButton", RightButton, "Cancel Button", "cancel.hlp", None},
    {"OK", RightButton, "OK Button", "okedit.hlp", None},
    {"LabelFS", AnyButton, "Fund Source Font", "fontfs.hlp", None},
    {"LabelFunds", AnyButton, "Funding Amount Font", "fontfunds.hlp", None},
    {"LabelPhase", AnyButton, "Phase Font", "fontph.hlp", None},
};

// OK is described as the Apply button and Cancel as Exit, so the titles can't be derived from the
// control names.
constexpr HelpTopic ScreenTopics[] = {
    {"Cancel", RightButton, "Exit Button", "exit.hlp", None},
    {"OK", RightButton, "Apply Button", "Apply.hlp", None},
};

constexpr HelpTopic DataPathTopics[] = {
    {"Cancel", RightButton, "Cancel Button", "cancel.hlp", None},
    {"OKButton", RightButton, "OK Button", "okedit.hlp", None},
    {"HelpButton", Click, "Setting Main Data Path", "path.hlp", None},
};

// One row, as in the four tables after it: cmdHelp opens its help on a plain click. This is the
// only one of the five with a second file.
constexpr HelpTopic DotCheckTopics[] = {
    {"cmdHelp", Click, "Checking the DOT's Submittal", "dotchlst.hlp", "dotcheck.hlp"},
};

constexpr HelpTopic SubsetTopics[] = {
    {"cmdHelp", Click, "Making a Subset of Projects", "subset.hlp", None},
};

constexpr HelpTopic HistoryTopics[] = {
    {"cmdHelp", Click, "The History of a Project", "history.hlp", None},
};

constexpr HelpTopic VersionsTopics[] = {
    {"cmdHelp", Click, "Versions of the TIP", "versions.hlp", None},
};

constexpr HelpTopic PublicSiteTopics[] = {
    {"cmdHelp", Click, "Writing the Public Site", "site.hlp", None},
};

// Ties each window name to its rows. A topic table left out here can't be reached through
// helpTopicsOf, and the spans stay valid for the whole program because the arrays have static
// storage.
constexpr WindowHelp Windows[] = {
    {"TIP", MainWindowTopics},       {"frmOtherInfo", OtherInfoTopics},
    {"frmFind", FindTopics},         {"frmShowFind", FindResultsTopics},
    {"frmAdd", AddTopics},           {"frmChange", ChangeTopics},
    {"frmDelete", DeleteTopics},     {"frmMove", MoveTopics},
    {"frmEditPIN", EditByPinTopics}, {"frmFixInput", PlanReferenceTopics},
    {"frmFonts", FontsTopics},       {"frmScreen", ScreenTopics},
    {"frmPath", DataPathTopics},     {"frmCheckDOT", DotCheckTopics},
    {"frmSubset", SubsetTopics},     {"frmHistory", HistoryTopics},
    {"frmVersions", VersionsTopics}, {"frmPublicSite", PublicSiteTopics},
};

}  // namespace

// Names compare exactly, upper and lower case included. An unknown window gives an empty span, so
// a caller can loop over the result without a test.
std::span<const HelpTopic> helpTopicsOf(std::string_view window) {
    for (const WindowHelp& w : Windows) {
        if (w.window == window) return w.topics;
    }
    return {};
}

std::span<const WindowHelp> windowsWithHelp() {
    return Windows;
}

// For the topic "LabelYear", the control "LabelYear" matches with nothing left over and
// "LabelYear_3" matches with "_3" left; "LabelYear_" fails for want of a digit and "LabelYears"
// for want of the underscore.
bool controlMatches(std::string_view control, std::string_view topicControl) {
    if (!control.starts_with(topicControl)) return false;
    std::string_view rest = control.substr(topicControl.size());
    if (rest.empty()) return true;
    // An element of a control array: the name, an underscore and its index.
    return rest.size() > 1 && rest[0] == '_' &&
           std::all_of(rest.begin() + 1, rest.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

const char* contextHelpMessage(MenuLock lock) {
    switch (lock) {
        case MenuLock::Unlocked:
            return "To edit a project's data, choose a project division.  To perform a different "
                   "function, click the menu item. ";
        case MenuLock::DivisionChosen:
            return "You have taken the first step toward editing a project's data or adding a "
                   "project.  You may still access the Edit menu's features.  However, to access "
                   "the other menus, you must first exit this message box, then click Cancel on "
                   "the edit screen.";
        // Breaks out to the message after the switch, which also leaves no path without a return
        // value. With no default label, a compiler can warn when a new MenuLock value is not
        // handled.
        case MenuLock::ProjectShown:
            break;
    }
    return "You are editing a project's data.  To edit more of this project's data, click Other.  "
           "To access the menus, you must first exit this message box, then complete this edit by "
           "clicking OK and Cancel or just Cancel on the edit screen.";
}

// Both conditions must hold: no project is shown, and none of the five operations is running. A
// chosen division alone does not block the help, but an add or a move in progress does, whatever
// the menu lock says.
bool divisionHelpAllowed(const EditSession& session) {
    const RunningOperations& r = session.running();
    return session.menuLock() != MenuLock::ProjectShown && !r.editing && !r.adding &&
           !r.changingNumber && !r.moving && !r.deleting;
}

}  // namespace tip
