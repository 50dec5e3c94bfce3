/*
 * Shows the current setting as a pair of radio buttons and writes each click straight into the
 * settings object the caller passed in. The disk is touched only by writeAndClose, which OK runs,
 * so closing the dialog another way keeps the new choice in memory but leaves confirm.def as it
 * was.
 */
#include "presentation/confirm_edits_dialog.h"

#include "app/dialog_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/prompter.h"
#include "storage/settings_files.h"

namespace tip::gui {

ConfirmEditsDialog::ConfirmEditsDialog(tip::Settings& settings,
                                       const std::filesystem::path& dataDirectory,
                                       Prompter& prompter, QWidget* parent)
    : QDialog(parent), settings_(settings), dataDirectory_(dataDirectory), prompter_(prompter) {
    setObjectName("frmConfirm");
    setWindowTitle("Confirm Edits");

    auto* frame = new QGroupBox("Confirm Edits When Leaving Project", this);
    frame->setObjectName("fraConfirm");
    auto* yes = new QRadioButton("Yes", frame);
    yes->setObjectName("optYes");
    auto* no = new QRadioButton("No", frame);
    no->setObjectName("optNo");
    yes->setChecked(settings_.confirmEdits == ConfirmEdits::Yes);
    no->setChecked(settings_.confirmEdits == ConfirmEdits::No);
    // Connected after the options show the setting, so that opening changes nothing.
    connect(yes, &QRadioButton::toggled, this, [this](bool checked) {
        // toggled fires for the button going off as well as the one going on: clicking No gives
        // toggled(false) on Yes and toggled(true) on No. The test lets only the second one write.
        if (checked) settings_.confirmEdits = ConfirmEdits::Yes;
    });
    connect(no, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) settings_.confirmEdits = ConfirmEdits::No;
    });
    auto* options = new QVBoxLayout(frame);
    options->addWidget(yes);
    options->addWidget(no);

    DialogButtons buttons = makeDialogButtons(this, false);
    connect(buttons.ok, &QPushButton::clicked, this, &ConfirmEditsDialog::writeAndClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.row);
}

void ConfirmEditsDialog::writeAndClose() {
    WriteStatus status =
        writeSettingFile(dataDirectory_, "confirm.def", confirmDefBytes(settings_.confirmEdits));
    // A failed write is reported but does not hold the dialog open; the choice stays in settings_
    // either way.
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
    accept();
}

}  // namespace tip::gui
