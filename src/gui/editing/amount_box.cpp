#include "editing/amount_box.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include "screen/screen_geometry.h"

namespace tip::gui {
namespace {

// A line edit keeps two pixels free on each side of its text, and scrolls a text
// unless a pixel for the cursor and one more are free beside it.
constexpr int LineEditMargin = 2;
constexpr int CursorRoom = 2;

}  // namespace

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
}

int AmountBox::widthFor(const QString& text, const QFont& font) const {
    int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    QMargins margins = textMargins();
    return QFontMetrics(font).horizontalAdvance(text) + CursorRoom + 2 * LineEditMargin +
           2 * frame + margins.left() + margins.right();
}

void AmountBox::fitWidestAmount() {
    setFixedWidth(widthFor(WidestAmount, font()));
}

QRect AmountBox::textRoom() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return room.marginsRemoved(textMargins()).adjusted(LineEditMargin, 0, -LineEditMargin, 0);
}

bool AmountBox::fits(const QFont& font) const {
    return QFontMetrics(font).horizontalAdvance(text()) + CursorRoom <= textRoom().width();
}

QFont AmountBox::fittingFont() const {
    QFont shown = font();
    for (int points = shown.pointSize(); points >= MinimumReadablePoints; --points) {
        shown.setPointSize(points);
        if (fits(shown)) return shown;
    }
    return shown;
}

QFont AmountBox::shownFont() const {
    return fits(font()) ? font() : fittingFont();
}

QString AmountBox::shownText() const {
    QFont shown = shownFont();
    if (fits(shown)) return text();
    return QFontMetrics(shown).elidedText(text(), Qt::ElideRight, textRoom().width());
}

// A text the box does not show in its own font is shown whole in the tool tip.
bool AmountBox::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLineEdit::event(event);
    if (!fits(font())) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

// While the box is edited the text scrolls with the cursor, as in any box; otherwise
// a text wider than the box is drawn smaller, or cut where the cut shows.
void AmountBox::paintEvent(QPaintEvent* event) {
    if (hasFocus() || fits(font())) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setFont(shownFont());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRoom(), Qt::AlignRight | Qt::AlignVCenter, shownText());
}

}  // namespace tip::gui
