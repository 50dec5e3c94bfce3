/*
 * Lets the user pick a style name for three kinds of grid text and hands the result back through
 * the caller's FontStyles. The boxes hold the choices while the dialog is open; styles_ changes
 * only in applyAndClose, which then announces the change. Separately, changeEvent watches for lost
 * activation and queues a return to the front.
 */
#include "presentation/fonts_dialog.h"

#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/help_window.h"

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

// The search is exact and respects case, so "Bold" selects the second entry, while "bold" or an
// empty style is not found, gives -1 and falls back to entry 0, "Regular".
QComboBox* styleBox(const QString& name, const std::string& style, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->addItems({"Regular", "Bold"});
    int shown = box->findText(QString::fromStdString(style));
    box->setCurrentIndex(shown >= 0 ? shown : 0);
    return box;
}

QLabel* namedLabel(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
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
    boxes->addRow(namedLabel("LabelFS", "Fund Source:", this), fundSource_);
    boxes->addRow(namedLabel("LabelFunds", "Funding Amount:", this), amount_);
    boxes->addRow(namedLabel("LabelPhase", "Phase:", this), phase_);

    DialogButtons buttons = makeDialogButtons(this);
    buttons.cancel->setObjectName("CancelButton");
    connect(buttons.ok, &QPushButton::clicked, this, &FontsDialog::applyAndClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons.row);
    installContextHelp(this);
}

// All three styles are stored before the signal, so a directly connected slot reads a complete
// set. A style that was shown as "Regular" for want of a match is stored as "Regular" here, even
// if its box was not touched.
void FontsDialog::applyAndClose() {
    styles_.fundSourceStyle = fundSource_->currentText().toStdString();
    styles_.amountStyle = amount_->currentText().toStdString();
    styles_.phaseStyle = phase_->currentText().toStdString();
    emit applied();
    accept();
}

// ActivationChange arrives both on gaining and on losing activation, and only the loss matters.
// The state is tested again when the timer runs, because the dialog may have closed or become
// active meanwhile; with `this` as context, the call is dropped if the dialog is destroyed first.
void FontsDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
    // Brought back once the window system has finished handing the activation over;
    // doing it inside the change would be undone by the activation that caused it.
    QTimer::singleShot(0, this, [this] {
        // The help window opened from here keeps the focus it was given.
        if (!isVisible() || isActiveWindow() || helpShowing(this)) return;
        raise();
        activateWindow();
    });
}

}  // namespace tip::gui
