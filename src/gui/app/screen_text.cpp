/*
 * Converts text between code-page byte strings and QString, going through UTF-8 in both
 * directions. fieldFromScreen puts the project-field rule on top of fromScreen, and
 * acceptTypedField uses it to judge an edit, keeping the last good text in the box's "accepted"
 * property.
 */
#include "app/screen_text.h"

#include <QLineEdit>

#include "app/prompter.h"
#include "editing/entry_rules.h"
#include "text/code_page.h"

namespace tip::gui {

QString toScreen(std::string_view bytes) {
    return QString::fromStdString(codePageToUtf8(bytes));
}

std::optional<std::string> fromScreen(const QString& text, QString* problem) {
    std::string unrepresentable;
    auto bytes = utf8ToCodePage(text.toStdString(), &unrepresentable);
    if (!bytes && problem)
        *problem = unstorableCharacterMessage(QString::fromStdString(unrepresentable));
    return bytes;
}

std::optional<std::string> fieldFromScreen(const QString& text, QString* problem) {
    auto bytes = fromScreen(text, problem);
    if (bytes && fieldTextProblem(*bytes)) {
        if (problem) *problem = FieldCharacterMessage;
        return std::nullopt;
    }
    return bytes;
}

bool acceptTypedField(QLineEdit* box, const QString& text, Prompter& prompter) {
    QString problem;
    if (fieldFromScreen(text, &problem)) {
        box->setProperty("accepted", text);
        return true;
    }
    // A box with no "accepted" property yet is emptied, as an invalid variant converts to an empty
    // string. setText emits textChanged but not textEdited, so a slot on textChanged runs again
    // here.
    box->setText(box->property("accepted").toString());
    prompter.message(problem);
    return false;
}

QString unstorableCharacterMessage(const QString& character) {
    return "The character '" + character +
           "' cannot be stored in the data files, which hold the Windows-1252 characters only.  "
           "Please use "
           "another character.";
}

}  // namespace tip::gui
