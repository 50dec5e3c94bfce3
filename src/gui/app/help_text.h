// The text of a help file of the data directory as the screen shows it.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>

namespace tip::gui {

// The help file's text with its lines ended by "\n" and without the escape characters
// that mark forced line ends; nothing when it is missing.
std::optional<QString> helpFileText(const std::filesystem::path& dataDirectory, const char* name);

// The help file's text, or a message saying that it was not found.
QString helpTextOrNotice(const std::filesystem::path& dataDirectory, const char* name);

}  // namespace tip::gui
