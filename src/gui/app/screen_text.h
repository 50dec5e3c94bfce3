// Text between the data set's code page (Windows-1252 bytes) and the screen.
#pragma once

#include <QString>

class QLineEdit;
#include <optional>
#include <string>
#include <string_view>

namespace tip::gui {

class Prompter;

// The screen form of data-set text.
QString toScreen(std::string_view bytes);

// The data-set form of screen text, or nothing when a character cannot be stored;
// `problem` then receives the message to show.
std::optional<std::string> fromScreen(const QString& text, QString* problem = nullptr);

// The message for a character the data files cannot hold.
QString unstorableCharacterMessage(const QString& character);

// The data-set form of text for a project field, or nothing when the division files
// cannot store it (a character outside the code page, a comma or a double quote);
// `problem` then receives the message to show.
std::optional<std::string> fieldFromScreen(const QString& text, QString* problem);

// Refuses what was just typed into `box` when a project field cannot store it: the box
// gets back the text it last accepted and the message is shown. True when accepted.
bool acceptTypedField(QLineEdit* box, const QString& text, Prompter& prompter);

}  // namespace tip::gui
