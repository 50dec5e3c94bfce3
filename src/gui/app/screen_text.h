// Text between the data set's code page (Windows-1252 bytes) and the screen.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tip::gui {

// The screen form of data-set text.
QString toScreen(std::string_view bytes);

// The data-set form of screen text, or nothing when a character cannot be stored;
// `problem` then receives the message to show.
std::optional<std::string> fromScreen(const QString& text, QString* problem = nullptr);

// The message for a character the data files cannot hold.
QString unstorableCharacterMessage(const QString& character);

}  // namespace tip::gui
