// The OK and Cancel buttons of the small dialogs: named OK and Cancel, OK the
// default, right-aligned in a row the dialog puts under its controls.
#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace tip::gui {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;  // none when the dialog has no Cancel
    QHBoxLayout* row = nullptr;
};

// Cancel rejects the dialog; the caller connects OK.
DialogButtons makeDialogButtons(QDialog* dialog, bool withCancel = true);

}  // namespace tip::gui
