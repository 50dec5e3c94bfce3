// Help files: plain text in the data directory, read line by line into one text
// whose line breaks are those the author marked (an empty line is a paragraph break,
// a line ending in the escape character ends there); other lines run on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tip {

// The text of help-file bytes.
std::string helpText(std::string_view bytes);

// readHelpFile: the text of help file `name` in the data directory; nothing when the
// file is missing.
std::optional<std::string> readHelpFile(const std::filesystem::path& dataDirectory,
                                        std::string_view name);

}  // namespace tip
