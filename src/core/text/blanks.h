// Blank handling shared by every reader: what counts as a blank and trimming by it.
// Data files are single-byte text; only the space and the tab are blanks.
#pragma once

#include <string>
#include <string_view>

namespace tip {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns `text` without leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);
std::string_view trimLeadingBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);

// True when `text` holds nothing but blanks.
bool isAllBlank(std::string_view text);

// Copies the trimmed view into a new string.
inline std::string trimmed(std::string_view text) {
    return std::string(trimBlanks(text));
}

}  // namespace tip
