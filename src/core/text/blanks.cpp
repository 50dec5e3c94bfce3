/*
 * Trims by narrowing a view from either end, so nothing is copied and the result is valid only as
 * long as the text it came from.
 */
#include "text/blanks.h"

namespace tip {

std::string_view trimLeadingBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    return text.substr(first);
}

std::string_view trimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string_view trimBlanks(std::string_view text) {
    return trimTrailingBlanks(trimLeadingBlanks(text));
}

bool isAllBlank(std::string_view text) {
    return trimLeadingBlanks(text).empty();
}

}  // namespace tip
