/*
 * Collects choices in radio buttons and passes them to the ScreenLayout only when Apply is
 * pressed. The layout's present state decides which options are checked at opening. Clicks on the
 * amount options go into increment_, which apply() takes as a number of points, while the
 * description mode is read from the buttons at that moment. Apply can be pressed again only after
 * another option is clicked.
 */
#include "presentation/screen_dialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "presentation/screen_layout.h"

namespace tip::gui {
namespace {

// The frame must already have a layout, as those made by frame() do; layout() is null otherwise.
QRadioButton* option(const char* name, const char* caption, QWidget* frame) {
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(name);
    frame->layout()->addWidget(button);
    return button;
}

QGroupBox* frame(const char* name, const char* title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    // Constructed with the box as parent, the layout installs itself there and is owned by it, so
    // the pointer need not be kept.
    new QVBoxLayout(box);
    return box;
}

}  // namespace

ScreenDialog::ScreenDialog(ScreenLayout& layout, QWidget* parent)
    : QDialog(parent), layout_(layout) {
    setObjectName("frmScreen");
    setWindowTitle("Screen Adjustments");
    QGroupBox* description = frame("FrameDescription", "Project Description ", this);
    printer_ = option("OptionPrinter", "Make screen show printer formating", description);
    enlarged_ = option("OptionEnlarged", "Increase font and turn off printer format", description);
    largest_ = option("OptionLargest", "Increase font to largest size", description);
    QGroupBox* dollars = frame("FrameDollars", "Dollars in Edit Screen", this);
    decrease_ = option("OptionDecrease", "Decrease font size to remove waviness", dollars);
    increase_ = option("OptionIncrease", "Increase font size", dollars);

    // Checking a button from code does not emit clicked, so showing the present state neither
    // enables Apply nor counts as a step of the amount font.
    switch (descriptionOptionFor(layout_.descriptionPoints())) {
        case DescriptionMode::PrinterFormat:
            printer_->setChecked(true);
            break;
        case DescriptionMode::Enlarged:
            enlarged_->setChecked(true);
            break;
        case DescriptionMode::Largest:
            largest_->setChecked(true);
            break;
    }
    (layout_.amountsDifferInHeight() ? increase_ : decrease_)->setChecked(true);

    apply_ = new QPushButton("Apply", this);
    apply_->setObjectName("OK");
    apply_->setDefault(true);
    apply_->setEnabled(false);
    exit_ = new QPushButton("Exit", this);
    exit_->setObjectName("Cancel");
    exit_->setAutoDefault(false);
    connect(apply_, &QPushButton::clicked, this, &ScreenDialog::apply);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    // clicked, unlike toggled, also fires when the button is already checked. Each further click
    // on Increase or Decrease therefore reaches increment_ again and re-enables Apply.
    for (QRadioButton* b : {printer_, enlarged_, largest_, decrease_, increase_})
        connect(b, &QRadioButton::clicked, apply_, [this] { apply_->setEnabled(true); });
    connect(increase_, &QRadioButton::clicked, this, [this] { increment_.increase(); });
    connect(decrease_, &QRadioButton::clicked, this, [this] { increment_.decrease(); });

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(description);
    layoutBox->addWidget(dollars);
    layoutBox->addLayout(buttonRow({apply_, exit_}));
    installContextHelp(this);
}

// The three options share a frame and exclude one another, so when neither of the first two is
// checked the answer is Largest.
DescriptionMode ScreenDialog::chosenMode() const {
    if (printer_->isChecked()) return DescriptionMode::PrinterFormat;
    return enlarged_->isChecked() ? DescriptionMode::Enlarged : DescriptionMode::Largest;
}

// The points are relative to the present font: 2 on a 10 point box asks for 12. Zero skips the
// amounts, so applying a description choice alone does not touch their font. The description mode
// is set on each Apply, changed or not.
void ScreenDialog::apply() {
    int points = increment_.take();
    if (points != 0) layout_.changeAmountFont(points);
    layout_.setDescriptionMode(chosenMode());
    apply_->setEnabled(false);
}

// The second look at visibility and activation, made when the timer runs, keeps a dialog that has
// been closed or is active again from being raised.
void ScreenDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
    // Brought back once the window system has finished handing the activation over.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || isActiveWindow()) return;
        raise();
        activateWindow();
    });
}

}  // namespace tip::gui
