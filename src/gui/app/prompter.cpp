#include "app/prompter.h"

#include <QApplication>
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

void BoxPrompter::beep() {
    QApplication::beep();
}

}  // namespace tip::gui
