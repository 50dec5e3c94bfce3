/*
 * Shows two independent pairs of radio buttons, one for the current write mode and one for the
 * default. modeFrame() builds each pair and hands its buttons back through reference parameters.
 * choice() later reads those buttons, falling back on the modes given to the constructor.
 */
#include "app/write_enable_dialog.h"

#include "app/dialog_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tip::gui {

namespace {

// A frame of the two options, the one matching `mode` checked.
QGroupBox* modeFrame(const QString& title, const QString& frameName, const QString& readOnlyName,
                     const QString& writeName, WriteMode mode, QRadioButton*& readOnly,
                     QRadioButton*& write, QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(frameName);
    // Radio buttons exclude each other among siblings of one parent. Giving each pair its own
    // frame as parent keeps a click in one frame from clearing the other.
    readOnly = new QRadioButton("Read-Only", frame);
    readOnly->setObjectName(readOnlyName);
    write = new QRadioButton("Write-Enabled", frame);
    write->setObjectName(writeName);
    readOnly->setChecked(mode == WriteMode::ReadOnly);
    write->setChecked(mode == WriteMode::WriteEnabled);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(readOnly);
    layout->addWidget(write);
    return frame;
}

// Neither button is checked when the dialog was given a mode other than the two options. Returning
// `shown` then passes that mode back unchanged instead of turning it into Read-Only.
WriteMode chosenMode(const QRadioButton* readOnly, const QRadioButton* write, WriteMode shown) {
    if (write->isChecked()) return WriteMode::WriteEnabled;
    if (readOnly->isChecked()) return WriteMode::ReadOnly;
    return shown;
}

}  // namespace

WriteEnableDialog::WriteEnableDialog(WriteMode writeMode, WriteMode defaultWriteMode,
                                     QWidget* parent)
    : QDialog(parent), writeMode_(writeMode), defaultWriteMode_(defaultWriteMode) {
    setObjectName("frmEnable");
    setWindowTitle("Write Enable");

    QGroupBox* status = modeFrame("Status Until You Exit", "fraStatus", "optStatusReadOnly",
                                  "optStatusWrite", writeMode, statusReadOnly_, statusWrite_, this);
    QGroupBox* atExit =
        modeFrame("Setting for Default at Exit", "fraDefault", "optDefaultReadOnly",
                  "optDefaultWrite", defaultWriteMode, defaultReadOnly_, defaultWrite_, this);

    DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(atExit);
    layout->addLayout(buttons.row);
}

// Reads the buttons as they stand, however the dialog was closed, so the caller must check that it
// was accepted before using the result.
WriteEnableChoice WriteEnableDialog::choice() const {
    return {chosenMode(statusReadOnly_, statusWrite_, writeMode_),
            chosenMode(defaultReadOnly_, defaultWrite_, defaultWriteMode_)};
}

}  // namespace tip::gui
