// The context-help triggers of a window: releasing the mouse over a field label,
// releasing the right button over a command button, or clicking a Help button opens
// that control's help topic in the help window. The topics come from the window's
// table, found by the window's name.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tip::gui {

// Says whether the control named `control` may open its topic now.
using HelpAllowed = std::function<bool(const QString& control)>;

// Watches the controls of `window` that its help table names (by objectName; an
// element "Name_k" of a control array stands under "Name"). Call it once, after the
// window's controls are built. Disabled controls open nothing. `allowed`, when given,
// can refuse a trigger at the moment it fires.
void installContextHelp(QWidget* window, HelpAllowed allowed = {});

}  // namespace tip::gui
