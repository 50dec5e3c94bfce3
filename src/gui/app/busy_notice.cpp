/*
 * Puts a notice and a wait cursor on the screen around work that blocks the GUI thread. BusyScope
 * shows the notice when it is built and undoes both when it is destroyed, so an early return or an
 * exception cleans up too. The notice itself belongs to the caller and must outlive the scope.
 */
#include "app/busy_notice.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tip::gui {

BusyNotice::BusyNotice(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      label_(new QLabel(this)) {
    setObjectName("frmBusy");
    setWindowTitle("TIP");
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    QFont font = label_->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    label_->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
}

void BusyNotice::showText(const QString& text) {
    label_->setText(text);
    // The screen is measured at every showing: the window may have moved to a
    // screen of another size since the last one.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        QSize size(area.width() * 40 / 100, area.height() * 23 / 100);
        setFixedSize(size);
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    show();
    raise();
    // The caller is about to keep the thread busy, so without this the window would stay
    // unpainted. Other pending events, user input included, are handled here as well.
    QCoreApplication::processEvents();
}

void BusyNotice::closeNotice() {
    hide();
}

bool BusyNotice::isShowing() const {
    return isVisible();
}

QString BusyNotice::text() const {
    return label_->text();
}

BusyScope::BusyScope(BusyNotice& notice, const QString& text)
    : notice_(notice), noticeShown_(!text.isEmpty()) {
    // Override cursors form a stack: this push is matched by the one restore in the destructor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (noticeShown_) notice_.showText(text);
}

BusyScope::~BusyScope() {
    closeNotice();
    QGuiApplication::restoreOverrideCursor();
}

void BusyScope::closeNotice() {
    // A scope without a text leaves alone a notice that another one shows, and a second call does
    // nothing.
    if (noticeShown_) notice_.closeNotice();
    noticeShown_ = false;
}

}  // namespace tip::gui
