#include "presentation/fonts_dialog.h"

#include "app/dialog_buttons.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tip::gui {

namespace {

QComboBox* styleBox(const QString& name, const std::string& style, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->addItems({"Regular", "Bold"});
    int shown = box->findText(QString::fromStdString(style));
    box->setCurrentIndex(shown >= 0 ? shown : 0);
    return box;
}

}  // namespace

FontsDialog::FontsDialog(tip::FontStyles& styles, QWidget* parent)
    : QDialog(parent),
      styles_(styles),
      fundSource_(styleBox("cboFundSource", styles.fundSourceStyle, this)),
      amount_(styleBox("cboAmount", styles.amountStyle, this)),
      phase_(styleBox("cboPhase", styles.phaseStyle, this)) {
    setObjectName("frmFonts");
    setWindowTitle("Fonts");

    auto* boxes = new QFormLayout;
    boxes->addRow("Fund Source:", fundSource_);
    boxes->addRow("Funding Amount:", amount_);
    boxes->addRow("Phase:", phase_);

    DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &FontsDialog::applyAndClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons.row);
}

void FontsDialog::applyAndClose() {
    styles_.fundSourceStyle = fundSource_->currentText().toStdString();
    styles_.amountStyle = amount_->currentText().toStdString();
    styles_.phaseStyle = phase_->currentText().toStdString();
    emit applied();
    accept();
}

void FontsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
    // Brought back once the window system has finished handing the activation over;
    // doing it inside the change would be undone by the activation that caused it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || isActiveWindow()) return;
        raise();
        activateWindow();
    });
}

}  // namespace tip::gui
