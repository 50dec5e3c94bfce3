#include "app/screen_text.h"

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

QString unstorableCharacterMessage(const QString& character) {
    return "The character '" + character +
           "' cannot be stored in the data files, which hold the Windows-1252 characters only.  "
           "Please use "
           "another character.";
}

}  // namespace tip::gui
