#include "editing/description_box.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

#include "app/help_text.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/description.h"

namespace tip::gui {

DescriptionBox::DescriptionBox(EditSession& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent), session_(session), prompter_(prompter) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel("Project Description", this);
    label_->setObjectName("LabelDes");
    label_->installEventFilter(this);
    label_->setMouseTracking(true);
    layout->addWidget(label_);
    // The hint stands over the description box, outside the layout, so that showing
    // it moves nothing; it is as tall as its text.
    hint_ = new QPlainTextEdit(this);
    hint_->setObjectName("ToolTipDes");
    hint_->setReadOnly(true);
    hint_->setFocusPolicy(Qt::NoFocus);
    hint_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hint_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Coloured as a tool tip, so that it is not taken for the box it covers.
    QPalette tipColours = hint_->palette();
    tipColours.setColor(QPalette::Base, tipColours.color(QPalette::ToolTipBase));
    tipColours.setColor(QPalette::Text, tipColours.color(QPalette::ToolTipText));
    hint_->setPalette(tipColours);
    hint_->hide();
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("ListDes");
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A description line cannot hold a tab: Tab and Shift+Tab move on, as in every box.
    text_->setTabChangesFocus(true);
    text_->installEventFilter(this);
    text_->setMouseTracking(true);
    QFont printerFormat("Monospace", 10);
    printerFormat.setStyleHint(QFont::TypeWriter);
    // The code page holds Latin letters only, and a fixed-pitch font has no kerning
    // or ligatures to apply: unshaped text looks the same, and the box lays a long
    // paragraph out again on each key in half the time.
    printerFormat.setStyleStrategy(QFont::PreferNoShaping);
    text_->setFont(printerFormat);
    text_->setMaximumHeight(160);
    layout->addWidget(text_);
    designWidth_ = printerWidth();
    setFixedWidth(designWidth_);
    connect(text_, &QPlainTextEdit::textChanged, this, &DescriptionBox::changed);
}

std::string DescriptionBox::bytes() const {
    return fromScreen(text_->toPlainText().replace("\n", "\r\n")).value_or("");
}

void DescriptionBox::setText(const QString& text) {
    settingText_ = true;
    text_->setPlainText(QString(text).replace("\r\n", "\n"));
    settingText_ = false;
}

void DescriptionBox::setControlsEnabled(bool enabled) {
    label_->setEnabled(enabled);
    text_->setEnabled(enabled);
}

void DescriptionBox::hideHint() {
    hint_->hide();
}

bool DescriptionBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == text_) emit focusEntered();
            break;
        case QEvent::FocusOut:
            if (watched == text_) emit focusLeft();
            break;
        case QEvent::KeyPress:
            if (watched == text_) textBeforeKey_ = text_->toPlainText().trimmed();
            break;
        case QEvent::MouseButtonPress:
            if (watched == label_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                showFonts(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::Enter:
            if (watched == label_) showHint();
            if (watched == text_) hideHint();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void DescriptionBox::changed() {
    if (settingText_) return;
    session_.descriptionChanged();
    QString problem;
    auto typed = fromScreen(text_->toPlainText().replace("\n", "\r\n"), &problem);
    // A description that already needs more lines than allowed (from a file edited
    // by hand) may still be shortened: only a key that adds a line is refused.
    if (typed && (descriptionFits(*typed) ||
                  descriptionLineCount(*typed) <=
                      descriptionLineCount(fromScreen(textBeforeKey_).value_or("")))) {
        return;
    }
    setText(textBeforeKey_);
    text_->moveCursor(QTextCursor::End);
    prompter_.message(typed ? DescriptionFullMessage : problem);
}

void DescriptionBox::showFonts(const QPoint& where) {
    QMenu menu(this);
    menu.setObjectName("DescriptionFonts");
    QAction* change = menu.addAction(descriptionMenuCaption(points()));
    change->setObjectName("Change_0");
    connect(change, &QAction::triggered, this, &DescriptionBox::chooseFromMenu);
    menu.exec(where);
}

void DescriptionBox::chooseFromMenu() {
    setDescriptionMode(toggledDescriptionMode(points(), pointsBefore_));
    showHint();
}

double DescriptionBox::points() const {
    return text_->font().pointSizeF() - enlargement_;
}

// A printed line of the description, one character spare, beside the scroll bar.
int DescriptionBox::printerWidth() const {
    QFont printerFormat = text_->font();
    printerFormat.setPointSize(descriptionPoints(DescriptionMode::PrinterFormat) + enlargement_);
    return QFontMetrics(printerFormat).horizontalAdvance(QString(DescriptionWidth + 1, 'M')) +
           text_->verticalScrollBar()->sizeHint().width() + 2 * text_->frameWidth() +
           2 * static_cast<int>(text_->document()->documentMargin());
}

void DescriptionBox::setEnlargement(int points) {
    if (points == enlargement_) return;
    enlargement_ = points;
    applyMode();
}

void DescriptionBox::setPlacement(std::function<int()> enlargedWidth,
                                  std::function<void()> centre) {
    enlargedWidth_ = std::move(enlargedWidth);
    centre_ = std::move(centre);
}

void DescriptionBox::setDescriptionMode(DescriptionMode mode) {
    if (mode == DescriptionMode::PrinterFormat && points() > 10) pointsBefore_ = points();
    mode_ = mode;
    applyMode();
}

void DescriptionBox::applyMode() {
    QFont font = text_->font();
    font.setPointSize(descriptionPoints(mode_) + enlargement_);
    text_->setFont(font);
    refitWidth();
    if (centre_) centre_();
    if (hint_->isVisible()) showHint();
}

void DescriptionBox::refitWidth() {
    // The room beside the box counts the box's own width as free.
    bool printer = mode_ == DescriptionMode::PrinterFormat || !enlargedWidth_;
    int width = printer ? printerWidth() : enlargedWidth_();
    setFixedWidth(std::max(width, label_->minimumSizeHint().width()));
}

void DescriptionBox::showHint() {
    if (!hintDirectory_) return;
    const char* name = points() <= 10 ? "desfont.hlp" : "desprint.hlp";
    QString text =
        helpFileText(*hintDirectory_, name)
            .value_or(QString("No hint is available: the help file %1 was not found.").arg(name));
    hint_->setPlainText(text);
    // Over everything else in the window, from just above the description box.
    QWidget* window = this->window();
    if (hint_->parentWidget() != window) hint_->setParent(window);
    QPoint top = text_->mapTo(window, QPoint(0, 0));
    top.ry() -= static_cast<int>(0.3 * label_->height());
    int width = text_->width();
    int most = window->height() - top.y();
    int height = std::min(hintHeight(text, width), most);
    hint_->setGeometry(top.x(), top.y(), width, height);
    hint_->raise();
    hint_->show();
    // The box lays its lines out a little apart from a plain document: a line left
    // out of sight adds its height.
    int line = hint_->fontMetrics().lineSpacing();
    while (hint_->verticalScrollBar()->maximum() > 0 && height < most) {
        height = std::min(height + line, most);
        hint_->setGeometry(top.x(), top.y(), width, height);
    }
}

// The height at which the hint's text, wrapped at `width`, shows every line.
int DescriptionBox::hintHeight(const QString& text, int width) const {
    QTextDocument document;
    document.setDefaultFont(hint_->font());
    document.setDocumentMargin(hint_->document()->documentMargin());
    document.setPlainText(text);
    document.setTextWidth(width - 2 * hint_->frameWidth());
    return static_cast<int>(std::ceil(document.size().height())) + 2 * hint_->frameWidth();
}

}  // namespace tip::gui
