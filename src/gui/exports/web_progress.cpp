/*
 * Shows a small window of fixed size in the middle of the primary screen, with a bar that the code
 * doing the work moves on by calling pageWritten().
 */
#include "exports/web_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace tip::gui {

namespace {

// 6000 by 2500 twips.
constexpr int Width = 400;
// At 15 twips to a pixel (96 pixels to the inch), 2500 / 15 is 166.7, rounded to 167.
constexpr int Height = 167;

}  // namespace

WebProgress::WebProgress(QWidget* parent, const QString& text)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmFill");
    setFixedSize(Width, Height);
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, Height * 30 / 100 - 10, Width, 20);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("picProgress");
    bar_->setTextVisible(false);
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setGeometry(20, Height * 70 / 100 - 10, Width - 40, 20);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }
}

void WebProgress::pageWritten(int done, int total) {
    // A range of 0 to 0 would turn the bar into Qt's moving busy indicator, so the maximum is at
    // least 1.
    bar_->setRange(0, std::max(total, 1));
    bar_->setValue(std::min(done, total));
    // The caller is still at work and not in the event loop, so pending repaints are handled here.
    QCoreApplication::processEvents();
}

}  // namespace tip::gui
