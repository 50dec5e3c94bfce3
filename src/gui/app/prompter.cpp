#include "app/prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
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
// anywhere. A path is one long word: the box is made wide enough for its longest word
// (up to most of the screen's width), so that a path reads whole on one line. The box
// sizes itself from its layout, so the room is a spacer in the layout, beside the icon.
void BoxPrompter::message(const QString& text) {
    QMessageBox box(QMessageBox::Information, "TIP", text, QMessageBox::Ok, parent_);
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (label && grid) {
        int longest = 0;
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            longest = std::max(longest, label->fontMetrics().horizontalAdvance(word));
        QScreen* screen = box.screen();
        int iconColumn = box.iconPixmap().width() + 4 * grid->horizontalSpacing() + 24;
        int most = screen ? screen->availableGeometry().width() * 3 / 4 : longest + iconColumn;
        grid->addItem(new QSpacerItem(std::min(longest + iconColumn, most), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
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

std::optional<QString> BoxPrompter::askText(const QString& prompt, const QString& defaultText) {
    bool ok = false;
    QString text =
        QInputDialog::getText(parent_, "TIP", prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> BoxPrompter::askSaveFile(const QString& caption, const QString& offered,
                                                const QString& filter) {
    QString chosen = QFileDialog::getSaveFileName(parent_, caption, offered, filter);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> BoxPrompter::askDirectory(const QString& caption, const QString& offered) {
    QString chosen = QFileDialog::getExistingDirectory(parent_, caption, offered);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

void BoxPrompter::beep() {
    QApplication::beep();
}

}  // namespace tip::gui
