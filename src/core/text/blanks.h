// Blank handling shared by every reader: what counts as a blank and trimming by it.
// Data files are single-byte text; only the space and the tab are blanks.
#pragma once

#include <string>
#include <string_view>

namespace tip {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns `text` without leading and trailing blanks. Inline: every reader calls
// these for every item, which mostly has no blank to lose.
inline std::string_view trimLeadingBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    return text.substr(first);
}

inline std::string_view trimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

inline std::string_view trimBlanks(std::string_view text) {
    return trimTrailingBlanks(trimLeadingBlanks(text));
}

// True when `text` holds nothing but blanks.
inline bool isAllBlank(std::string_view text) {
    return trimLeadingBlanks(text).empty();
}

// Copies the trimmed view into a new string.
inline std::string trimmed(std::string_view text) {
    return std::string(trimBlanks(text));
}

}  // namespace tip
