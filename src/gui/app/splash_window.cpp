/*
 * Lays out a frameless title window and drives its progress bar from a floating-point value.
 * start() must come before progressStep(), since a value of 0 is never advanced. Both pass the
 * value to showValue(), which scales it to the bar's whole numbers.
 */
#include "app/splash_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tip::gui {

namespace {

// The bar counts in hundredths of a unit so that steps of 1.25 show exactly.
constexpr int BarScale = 100;

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), bar_(new QProgressBar(this)) {
    setObjectName("frmSplash");
    setWindowTitle("TIP");

    auto* title = new QLabel("TIP", this);
    title->setObjectName("lblTitle");
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 4);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* subtitle = new QLabel("Transportation Improvement Program", this);
    subtitle->setObjectName("lblSubtitle");
    subtitle->setAlignment(Qt::AlignCenter);
    QFont subtitleFont = subtitle->font();
    subtitleFont.setPointSizeF(subtitleFont.pointSizeF() * 1.5);
    subtitle->setFont(subtitleFont);

    bar_->setObjectName("ProgressBar1");
    bar_->setRange(0, static_cast<int>(BarWidth) * BarScale);
    bar_->setValue(0);
    bar_->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addStretch();
    layout->addWidget(bar_);

    resize(480, 280);
    // With no screen available the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void SplashWindow::start() {
    value_ = StartValue;
    showValue();
}

void SplashWindow::progressStep() {
    // From 0.1 the first step gives 1.35, drawn as 135 of 10900. The 87th gives 108.85, and the
    // 88th is capped at 109, so extra steps leave the bar full.
    if (value_ != 0.0) value_ = std::min(value_ + Step, BarWidth);
    showValue();
    // Handlers of pending events run inside this call, so code that reports progress must be ready
    // for them at each step.
    QCoreApplication::processEvents();
}

void SplashWindow::showValue() {
    // Rounding keeps a product that falls just below a whole number from losing a hundredth.
    bar_->setValue(static_cast<int>(std::lround(value_ * BarScale)));
}

}  // namespace tip::gui
