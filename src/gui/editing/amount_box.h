// An amount box of the funding grid: a right-aligned line edit that shows the whole
// amount it holds. It has room for the widest amount a project plausibly holds
// (WidestAmount) in its font; a longer text, while the box is not being edited, is
// drawn in a smaller font until it fits, and what does not fit even at the smallest
// readable size is drawn cut with an ellipsis at its end, the whole text in its tool
// tip. A figure is never shown with some of its digits silently missing.
#pragma once

#include <QFont>
#include <QLineEdit>

namespace tip::gui {

class AmountBox : public QLineEdit {
    Q_OBJECT

  public:
    // The widest amount the box has room for in its own font: five digits before the
    // point, three after.
    static constexpr const char* WidestAmount = "99999.999";

    explicit AmountBox(QWidget* parent = nullptr);

    // The width in pixels the box needs to show `text` whole in `font`.
    int widthFor(const QString& text, const QFont& font) const;
    // Makes the box just wide enough for WidestAmount in its font.
    void fitWidestAmount();

    // How the box draws its text while it is not being edited: in what font, and the
    // text itself: the whole text, or its beginning and an ellipsis when it had to be
    // cut.
    QFont shownFont() const;
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The pixels the text may take inside the frame and the margins.
    QRect textRoom() const;
    // True when the text fits the room in `font`, as the line edit sees it.
    bool fits(const QFont& font) const;
    // The largest font down to the smallest readable size in which the text fits the
    // room; the smallest when none does.
    QFont fittingFont() const;
};

}  // namespace tip::gui
