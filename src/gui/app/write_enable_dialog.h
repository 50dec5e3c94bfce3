// The Write Enable dialog: the write mode for the rest of the run and the default
// write mode the next start takes from write.def, each as a pair of options. The
// dialog only reports the choices; the core's applyWriteEnableChoice turns them into
// settings.
#pragma once

#include <QDialog>

#include "editing/write_enable.h"

class QRadioButton;

namespace tip::gui {

class WriteEnableDialog : public QDialog {
    Q_OBJECT

  public:
    // The first frame shows `writeMode` and the second `defaultWriteMode`
    // (1 Write-Enabled, 0 Read-Only; any other value checks neither option).
    WriteEnableDialog(WriteMode writeMode, WriteMode defaultWriteMode, QWidget* parent = nullptr);

    // The mode each frame shows: 1 for Write-Enabled, 0 for Read-Only, or the value
    // given to the constructor while neither option of the frame is checked.
    WriteEnableChoice choice() const;

  private:
    WriteMode writeMode_;
    WriteMode defaultWriteMode_;
    QRadioButton* statusReadOnly_;
    QRadioButton* statusWrite_;
    QRadioButton* defaultReadOnly_;
    QRadioButton* defaultWrite_;
};

}  // namespace tip::gui
