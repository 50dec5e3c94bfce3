// The Write Enable dialog: the write mode for the rest of the run and the default
// write mode the next start takes from write.def, each as a pair of options. The
// dialog only reports the choices; applyWriteEnableChoice turns them into settings.
#pragma once

#include <QDialog>

#include "model/settings.h"

class QRadioButton;

namespace tip::gui {

class WriteEnableDialog : public QDialog {
    Q_OBJECT

  public:
    // The first frame shows `writeMode` and the second `defaultWriteMode`
    // (1 Write-Enabled, 0 Read-Only; any other value checks neither option).
    WriteEnableDialog(int writeMode, int defaultWriteMode, QWidget* parent = nullptr);

    // The mode each frame shows: 1 for Write-Enabled, 0 for Read-Only, or the value
    // given to the constructor while neither option of the frame is checked.
    int chosenWriteMode() const;
    int chosenDefaultWriteMode() const;

  private:
    int writeMode_;
    int defaultWriteMode_;
    QRadioButton* statusReadOnly_;
    QRadioButton* statusWrite_;
    QRadioButton* defaultReadOnly_;
    QRadioButton* defaultWrite_;
};

// The dialog's OK: a read-only run becomes write-enabled when Write-Enabled was
// chosen, a write-enabled run read-only when Read-Only was chosen; any other write
// mode stays as it is. The default write mode takes the chosen one. Returns whether
// the write mode changed (the caller then shows the new mode); `defaultChanged` tells
// whether the default changed (the caller then writes write.def).
bool applyWriteEnableChoice(tip::Settings& settings, int chosenWriteMode,
                            int chosenDefaultWriteMode, bool& defaultChanged);

}  // namespace tip::gui
