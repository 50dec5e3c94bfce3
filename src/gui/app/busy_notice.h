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

// The wait cursor, and the busy notice with a text when one is given, for the life of
// the scope: however the work in it ends, both are taken away.
class BusyScope {
  public:
    explicit BusyScope(BusyNotice& notice, const QString& text = {});
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Takes the notice away before the scope ends (a progress window follows it); the
    // wait cursor stays.
    void closeNotice();

  private:
    BusyNotice& notice_;
    bool noticeShown_;
};

}  // namespace tip::gui
