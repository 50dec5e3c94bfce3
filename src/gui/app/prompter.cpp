#include "app/prompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace tip::gui {
namespace {

Answer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

}  // namespace

// A message box wraps its text at blanks and breaks a word that does not fit its width
// anywhere. A path is one long word: the text is given room for its longest word (up
// to most of the screen's width), so that a path reads whole on one line.
void BoxPrompter::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, "TIP", text, QMessageBox::Ok, parent_);
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
        int longest = 0;
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            longest = std::max(longest, label->fontMetrics().horizontalAdvance(word));
        QScreen* screen = box.screen();
        int most = screen ? screen->availableGeometry().width() * 3 / 4 : longest;
        label->setMinimumWidth(std::min(longest, most));
    }
    box.exec();
}

Answer BoxPrompter::askYesNo(const QString& text) {
    return answerOf(
        QMessageBox::question(parent_, "TIP", text, QMessageBox::Yes | QMessageBox::No));
}

Answer BoxPrompter::askYesNoCancel(const QString& text) {
    return answerOf(QMessageBox::question(
        parent_, "TIP", text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

std::optional<QString> BoxPrompter::askText(const QString& prompt) {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, "TIP", prompt, QLineEdit::Normal, {}, &ok);
    if (!ok) return std::nullopt;
    return text;
}

void BoxPrompter::beep() {
    QApplication::beep();
}

}  // namespace tip::gui
