// Context help: which control of which window opens which help topic, how the mouse
// opens it, and the answer of Help > Context Sensitive Help. The tables are plain
// data so that the windows and the check of the installed help files share them.
#pragma once

#include <span>
#include <string_view>

#include "editing/edit_session.h"

namespace tip {

// The relevance file of a topic that has no relevance text; it is never read.
inline constexpr std::string_view NoRelevanceFile = "norel.hlp";

// How the mouse opens a control's topic.
enum class HelpTrigger {
    AnyButton,    // releasing any mouse button over the label
    RightButton,  // releasing the right button over the button; a left click keeps its meaning
    Click,        // a left click
};

// One control's help topic. `control` names the control; it also stands for every
// element of a control array of that name ("LabelYear" for LabelYear_0 .. LabelYear_6).
// An empty `title` means the label's caption.
struct HelpTopic {
    std::string_view control;
    HelpTrigger trigger;
    std::string_view title;
    std::string_view howToFile;
    std::string_view relevanceFile;
};

// The topics of one window, named as "TIP" or "frmAdd".
struct WindowHelp {
    std::string_view window;
    std::span<const HelpTopic> topics;
};

// Every window that has context help, with its topics.
std::span<const WindowHelp> windowsWithHelp();

// The topics of window `window`; empty for a window without context help.
std::span<const HelpTopic> helpTopicsOf(std::string_view window);

// True when `control` (a control's name) is `topicControl` or an element of the
// control array of that name.
bool controlMatches(std::string_view control, std::string_view topicControl);

// The answer of Help > Context Sensitive Help in menu state `lock`.
const char* contextHelpMessage(MenuLock lock);

// The main window's division label explains the divisions only while no project is
// shown and no record operation is under way.
bool divisionHelpAllowed(const EditSession& session);

}  // namespace tip
