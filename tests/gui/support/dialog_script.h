// Helpers of the GUI tests: acting on the modal dialogs a command opens, one scripted
// step each, and finding controls by their names.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace tip::gui::test {

class DialogScript : public QObject {
  public:
    void then(std::function<void(QWidget*)> step) { steps_.push_back(std::move(step)); }
    // Starts watching for modal dialogs; each that opens gets the next step.
    // A step runs from the event loop, not from the timer, so that a step which opens
    // another dialog (whose loop then runs inside the step) lets the next step act on it.
    void start() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || steps_.empty() || scheduled_ || acting_.contains(dialog)) return;
            scheduled_ = true;
            auto step = std::move(steps_.front());
            steps_.pop_front();
            QTimer::singleShot(0, this, [this, step, dialog] {
                scheduled_ = false;
                acting_.insert(dialog);
                step(dialog);
                acting_.remove(dialog);
            });
        });
        timer_.start();
    }
    bool done() const { return steps_.empty(); }

  private:
    QTimer timer_;
    std::deque<std::function<void(QWidget*)>> steps_;
    bool scheduled_ = false;
    // The dialogs whose step is running: a step that lets events run (a busy notice)
    // while its dialog stays on top must not hand that dialog the next step.
    QSet<QWidget*> acting_;
};

// The control named `name` under `parent`; the test ends when there is none.
template <typename T>
T* child(QObject* parent, const char* name) {
    T* widget = parent->findChild<T*>(name);
    if (!widget) qFatal("no control %s", name);
    return widget;
}

// Picks the entry `text` of a list as the user does.
inline void pick(QComboBox* box, const QString& text) {
    int index = box->findText(text);
    if (index < 0) qFatal("no entry %s", qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace tip::gui::test
