// What a command class or a window opened from the menus needs of the main window: the
// workspace, the prompter, the busy notice, the menus switched off while a modal
// utility runs, the refusal of data-wide commands while an edit runs, and the window
// itself as the parent of its dialogs. The main window is the one host; the commands
// know it only through this.
#pragma once

class QWidget;

namespace tip::gui {

class BusyNotice;
class Prompter;
struct Workspace;

class CommandHost {
  public:
    virtual Workspace& workspace() = 0;
    virtual Prompter& prompter() = 0;
    virtual BusyNotice& busy() = 0;
    // Every main menu off while a modal utility runs, and back; a utility opened from
    // another (Printer Setup from the Find dialog) leaves them off for the outer one.
    virtual void suspendMenus() = 0;
    virtual void resumeMenus() = 0;
    // The data-wide commands wait for the record operations and the edit to end: true
    // (and told) while one runs.
    virtual bool refusedAsBusy() = 0;
    // The main window: the parent of the dialogs a command opens; closing it ends the
    // program.
    virtual QWidget* mainWindow() = 0;

  protected:
    ~CommandHost() = default;
};

}  // namespace tip::gui
