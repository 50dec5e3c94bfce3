// The busy notice: a small window without title-bar buttons, centred on the screen,
// that shows one line of text while a long operation runs on the GUI thread. Showing
// it lets pending window events run so that it is drawn before the work goes on.
#pragma once

#include <QWidget>

class QLabel;

namespace tip::gui {

class BusyNotice : public QWidget {
    Q_OBJECT

  public:
    explicit BusyNotice(QWidget* parent = nullptr);

    // Sets the text, shows the notice 40 % of the primary screen's available width
    // wide and 23 % of its height high, centred on it, without blocking, and lets
    // pending window events run.
    void showText(const QString& text);
    // Hides the notice.
    void closeNotice();
    bool isShowing() const;
    QString text() const;

  private:
    QLabel* label_;
};

}  // namespace tip::gui
