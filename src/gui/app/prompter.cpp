#include "app/prompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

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

void BoxPrompter::message(const QString& text) {
    QMessageBox::information(parent_, "TIP", text);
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
