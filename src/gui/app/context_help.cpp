/*
 * Ties the controls of a window to their help topics. installContextHelp looks up the window's
 * table once and gives each control named there either a connection to its clicked signal or an
 * event filter. Both ways end in trigger, which asks the permission callback and then passes the
 * topic's files and title to showHelp. The filter object is a child of the window and keeps
 * pointers into the table, so the table must live as long as the window.
 */
#include "app/context_help.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "app/help_window.h"
#include "screen/help_topics.h"

namespace tip::gui {
namespace {

class ContextHelpFilter : public QObject {
  public:
    ContextHelpFilter(QWidget* window, std::span<const HelpTopic> topics, HelpAllowed allowed)
        : QObject(window), window_(window), topics_(topics), allowed_(std::move(allowed)) {}

    // The topic of `control`, or null when its window's table does not name it.
    const HelpTopic* topicOf(const QObject* control) const {
        std::string name = control->objectName().toStdString();
        for (const HelpTopic& t : topics_) {
            if (controlMatches(name, t.control)) return &t;
        }
        return nullptr;
    }

    // Opens the topic of `control` unless the window refuses it now.
    void trigger(QWidget& control, const HelpTopic& topic) const {
        // An empty callback means no restriction; it has to be tested first, since calling an
        // empty std::function throws.
        if (!allowed_ || allowed_(control.objectName())) open(topic, control);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The cast holds because the filter is installed on widgets only.
            auto* widget = static_cast<QWidget*>(watched);
            const HelpTopic* topic = topicOf(watched);
            auto* mouse = static_cast<QMouseEvent*>(event);
            // An event filter runs before the widget drops mouse events for being disabled, so the
            // enabled state is tested here.
            if (topic && widget->isEnabled() && fires(*topic, *mouse, *widget))
                trigger(*widget, *topic);
        }
        // The base class returns false, so the control still gets the release and behaves as
        // usual.
        return QObject::eventFilter(watched, event);
    }

  private:
    static bool fires(const HelpTopic& topic, const QMouseEvent& mouse, const QWidget& control) {
        // A release away from the control (a press that was dragged off) is no click.
        if (!control.rect().contains(mouse.position().toPoint())) return false;
        // Click leaves the switch and shares the left-button test below it.
        switch (topic.trigger) {
            case HelpTrigger::AnyButton:
                return true;
            case HelpTrigger::RightButton:
                return mouse.button() == Qt::RightButton;
            case HelpTrigger::Click:
                break;
        }
        return mouse.button() == Qt::LeftButton;
    }

    void open(const HelpTopic& topic, const QWidget& control) const {
        QString title = QString::fromUtf8(topic.title.data(), qsizetype(topic.title.size()));
        // A topic without a title takes the label's own text, or the object name when the control
        // is no label.
        if (topic.title.empty()) {
            auto* label = qobject_cast<const QLabel*>(&control);
            title = label ? label->text() : control.objectName();
        }
        // These copies supply the ending NUL that showHelp's C strings need, and they live until
        // the call returns.
        std::string howTo(topic.howToFile);
        std::string relevance(topic.relevanceFile);
        showHelp(window_, relevance.c_str(), howTo.c_str(), title);
    }

    QWidget* window_;
    std::span<const HelpTopic> topics_;
    HelpAllowed allowed_;
};

}  // namespace

void installContextHelp(QWidget* window, HelpAllowed allowed) {
    // The window must have its object name by now, because the table is found by it.
    std::span<const HelpTopic> topics = helpTopicsOf(window->objectName().toStdString());
    if (topics.empty()) return;
    auto* filter = new ContextHelpFilter(window, topics, std::move(allowed));
    // The search goes through all levels, so it also returns controls inside child dialogs;
    // controls created later are not covered.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Controls of the dialogs that the window owns answer to their own tables.
        const HelpTopic* topic = control->window() == window ? filter->topicOf(control) : nullptr;
        if (!topic) continue;
        auto* button = qobject_cast<QAbstractButton*>(control);
        // Watching mouse releases would miss a press by keyboard. A button with another trigger
        // takes the filter instead, since clicked is not emitted for the right button.
        if (button && topic->trigger == HelpTrigger::Click) {
            // A Help button: pressed by the mouse or the keyboard.
            QObject::connect(button, &QAbstractButton::clicked, filter,
                             [filter, button, topic] { filter->trigger(*button, *topic); });
        } else {
            control->installEventFilter(filter);
        }
    }
}

}  // namespace tip::gui
