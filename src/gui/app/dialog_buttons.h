// The buttons of the dialogs: the OK and Cancel pair of the small dialogs (named OK
// and Cancel, OK the default, right-aligned in a row the dialog puts under its
// controls), and named buttons of the larger ones.
#pragma once

#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tip::gui {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;  // none when the dialog has no Cancel
    QHBoxLayout* row = nullptr;
};

// Cancel rejects the dialog; the caller connects OK.
DialogButtons makeDialogButtons(QDialog* dialog, bool withCancel = true);

// A button named `name` that Enter in another control does not press.
QPushButton* namedButton(QWidget* parent, const char* name, const char* caption);

// The buttons in a row, right-aligned.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace tip::gui
