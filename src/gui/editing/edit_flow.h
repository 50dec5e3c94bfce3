// The edit flow of the main window: what choosing a division or a TIP number, the
// keys of the TIP number box, OK, Cancel, Other, Next and Previous do to the shown
// project. It moves the EditSession through its transitions, shows the result in the
// ProjectEditor, and asks the keep-or-discard questions through the prompter.
#pragma once

#include <QObject>
#include <functional>

#include "editing/edit_session.h"
#include "editing/screen_edit.h"
#include "model/data_set.h"

class QKeyEvent;

namespace tip::gui {

class ProjectEditor;
class Prompter;

class EditFlow : public QObject {
    Q_OBJECT

  public:
    // `commandsChanged` is called whenever the menu lock changes; `divisionChosen` with
    // the 0-based position of the division chosen (-1 for none).
    EditFlow(DataSet& data, EditSession& session, ProjectEditor& editor, Prompter& prompter,
             std::function<void()> commandsChanged, std::function<void(int)> divisionChosen,
             QObject* parent = nullptr);

    // A data set was read: nothing is chosen or shown.
    void reset();
    // The division of the ListDiv box is chosen; the shown project is left first.
    void chooseDivision();
    // The project named in the TIP box (or by the session) is shown.
    void showProject();
    // The current project's values are put on the screen.
    void displayProject();
    // OK: the screen's edit is kept, or given up in read-only mode. False when it
    // could not be kept (a message said why) and so stays on the screen.
    bool okAction();
    // What becomes of an edit the user chose not to keep.
    enum class OnNo { Discard, LeaveAsItIs };
    // The edit of the shown project is kept on Yes (or without asking when edits are
    // not confirmed); on No it is discarded, or left as it is for the caller. False
    // when it was to be kept and could not be.
    bool confirmKeep(OnNo onNo);
    // The same for an edit of the Other dialog alone.
    bool confirmKeepOther();
    void discardProject();
    // The window's Set Data Path: the edit running is kept or discarded by `question`.
    // False when it was to be kept and could not be: it is still on the screen.
    bool settleEditBeforeLeaving(const QString& question);

    // Restore: `earlier`, a state of the project on the screen, is put into its boxes
    // and its Other buffer as if the user had typed it, to be checked and then kept by
    // OK or dropped by Cancel; nothing reaches the data set before that. Refused (and
    // told) while no project is on the screen or the screen holds changes not yet
    // kept or dropped, which the earlier state would overwrite.
    bool restore(const Project& earlier);

    ScreenEdit gatherScreen() const;
    ScreenEdit& otherBuffer() { return otherBuffer_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keepConfirmed(const QString& question);
    bool leaveShownProject();
    void commit();
    // Refuses an edit holding an amount without a phase: the message names the cell,
    // and the focus goes to its phase box when the grid shows it.
    bool phasesMissing(const ScreenEdit& screen);
    bool leaveProject();
    void cancel();
    void openOther();
    void step(StepDirection direction);
    void tipFocusIn();
    void tipKey(QKeyEvent* key, bool& consume);
    void typeLeft();
    void setNavigationEnabled(bool enabled);

    DataSet& data_;
    EditSession& session_;
    ProjectEditor& editor_;
    Prompter& prompter_;
    std::function<void()> commandsChanged_;
    std::function<void(int)> divisionChosen_;
    ScreenEdit otherBuffer_;  // the Other dialog's confirmed edit: fields 4-16, rows 9-10
    // The screen holds a restored state that the user has not confirmed in the Other
    // dialog since: Cancel drops it whole, without the question an Other edit asks.
    bool restoreShown_ = false;
};

}  // namespace tip::gui
