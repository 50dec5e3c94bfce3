/*
 * Builds buttons and right-aligned rows for dialogs. The buttons are children of the given parent,
 * but a row starts without one: the caller must add it to a layout, which then owns it.
 */
#include "app/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace tip::gui {

DialogButtons makeDialogButtons(QDialog* dialog, bool withCancel) {
    DialogButtons buttons;
    buttons.ok = new QPushButton("OK", dialog);
    buttons.ok->setObjectName("OK");
    buttons.ok->setDefault(true);
    buttons.row = new QHBoxLayout;
    // The stretch takes up the spare width on the left and so pushes the buttons to the right.
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    if (withCancel) {
        buttons.cancel = new QPushButton("Cancel", dialog);
        buttons.cancel->setObjectName("Cancel");
        QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        buttons.row->addWidget(buttons.cancel);
    }
    return buttons;
}

QPushButton* namedButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons inside a QDialog are auto-default from the start, so Enter could press one
    // unless this is switched off.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

}  // namespace tip::gui
