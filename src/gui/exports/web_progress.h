// frmFill: the small window shown while the web pages or the public site are written,
// with a bar that grows by one step for every project page.
#pragma once

#include <QWidget>

class QProgressBar;

namespace tip::gui {

class WebProgress : public QWidget {
    Q_OBJECT

  public:
    // `text` says what is being written.
    explicit WebProgress(QWidget* parent = nullptr,
                         const QString& text = "Building Web Pages in .\\tiplist");

    // Moves the bar to `done` of `total` pages and lets the window be drawn.
    void pageWritten(int done, int total);

  private:
    QProgressBar* bar_ = nullptr;
};

}  // namespace tip::gui
