/*
 * Shows help topics in one window that is created on first use and then reused. The free showHelp
 * finds a desk through the widget's parents; the desk reads the texts, moves the window under the
 * running modal dialog and fills it. While a dialog hosts the window, the desk watches that dialog
 * for its Hide event and moves the window on to another host.
 */
#include "app/help_window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/help_text.h"
#include "screen/help_topics.h"

namespace tip::gui {
namespace {

QPlainTextEdit* textBox(const char* name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmHelp");
    setModal(false);
    auto* howToLabel = new QLabel("How to Use this Feature:", this);
    howToLabel->setObjectName("Label1");
    howTo_ = textBox("Text1", this);
    relevanceLabel_ = new QLabel("Relevence to the TIP:", this);
    relevanceLabel_->setObjectName("Label2");
    relevance_ = textBox("Text2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(howToLabel);
    // With stretches 3 and 2, the how-to box gets about three fifths of the height the boxes
    // share.
    layout->addWidget(howTo_, 3);
    layout->addWidget(relevanceLabel_);
    layout->addWidget(relevance_, 2);
    resize(460, 420);
}

// A null `relevance` disables the second box, while an empty text leaves it enabled but blank.
void HelpWindow::showTexts(const QString& title, const QString& howTo, const QString* relevance) {
    setWindowTitle("Help on " + title);
    howTo_->setPlainText(howTo);
    relevance_->setPlainText(relevance ? *relevance : QString());
    relevanceLabel_->setEnabled(relevance != nullptr);
    relevance_->setEnabled(relevance != nullptr);
}

// ---- the desk ---------------------------------------------------------------------------

HelpDesk::HelpDesk(DataDirectory dataDirectory, QObject* parent)
    : QObject(parent), dataDirectory_(std::move(dataDirectory)) {}

HelpDesk::~HelpDesk() {
    // The window may be a child of a dialog at this moment, so the desk deletes it itself. If it
    // is already gone, the QPointer is null and the delete does nothing.
    delete window_.data();
}

void HelpDesk::showHelp(const char* relevanceFile, const char* howToFile, const QString& title) {
    std::filesystem::path directory = dataDirectory_();
    std::optional<QString> relevance;
    if (relevanceFile != NoRelevanceFile) relevance = helpTextOrNotice(directory, relevanceFile);
    QString howTo = helpTextOrNotice(directory, howToFile);
    // The QPointer turns null when the window is destroyed along with a host, and the next request
    // then makes a new one.
    if (!window_) window_ = new HelpWindow(home());
    QWidget* modal = QApplication::activeModalWidget();
    hostWindow(modal ? modal : home());
    window_->showTexts(title, howTo, relevance ? &*relevance : nullptr);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// Null when the desk's parent is no widget; the help window then has no parent either.
QWidget* HelpDesk::home() const {
    return qobject_cast<QWidget*>(parent());
}

void HelpDesk::hostWindow(QWidget* host) {
    if (window_->parentWidget() == host) return;
    // A modal dialog blocks every window but its own: the help window joins the
    // dialog in use, and leaves it again before the dialog closes and is unloaded.
    QRect place = window_->geometry();
    bool shown = window_->isVisible();
    // Only the current host is watched, so the old filter goes before host_ changes. The home
    // window gets none, as there is nothing to move on to from it.
    if (host_) host_->removeEventFilter(this);
    host_ = host == home() ? nullptr : host;
    // Changing the parent hides the window, and without Qt::Window it would be embedded in the
    // host. Its geometry and visibility were saved above for this reason and are restored below.
    window_->setParent(host, window_->windowFlags() | Qt::Window);
    if (host_) host_->installEventFilter(this);
    window_->setGeometry(place);
    if (shown) window_->show();
}

bool HelpDesk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Hide && window_) {
        // The next modal dialog down, else the main window, keeps the help window open.
        QWidget* next = nullptr;
        // The walk starts above the closing dialog. If dialog B was opened over modal dialog A,
        // hiding B moves the window to A while A is visible; with no such dialog it goes home.
        for (QWidget* w = host_->parentWidget(); w && !next; w = w->parentWidget()) {
            if (w->window()->isModal() && w->window()->isVisible()) next = w->window();
        }
        hostWindow(next ? next : home());
    }
    return QObject::eventFilter(watched, event);
}

bool HelpDesk::helpShowing() const {
    return window_ && window_->isVisible();
}

// ---- finding the desk -------------------------------------------------------------------

HelpDesk* helpDeskFor(const QWidget* widget) {
    // The nearest desk wins. Looking at direct children only keeps the search from going down into
    // the subtrees of other widgets.
    for (const QObject* o = widget; o; o = o->parent()) {
        if (auto* desk = o->findChild<HelpDesk*>(QString(), Qt::FindDirectChildrenOnly))
            return desk;
    }
    // A dialog opened without a parent (as at start-up) is served by the main window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* desk = top->findChild<HelpDesk*>(QString(), Qt::FindDirectChildrenOnly))
            return desk;
    }
    return nullptr;
}

bool helpShowing(const QWidget* widget) {
    HelpDesk* desk = helpDeskFor(widget);
    return desk && desk->helpShowing();
}

void showHelp(const QWidget* from, const char* relevanceFile, const char* howToFile,
              const QString& title) {
    if (HelpDesk* desk = helpDeskFor(from)) desk->showHelp(relevanceFile, howToFile, title);
}

}  // namespace tip::gui
