/*
 * Cuts columns out of a line as views, turning positions counted from 1 into offsets from 0; a
 * first column below 1 is taken as 1.
 */
#include "text/fixed_columns.h"

#include "text/blanks.h"

namespace tip {

std::string_view columns(std::string_view line, int first, int last) {
    if (first < 1) first = 1;
    // Past this test the start lies within the line, as substr requires.
    if (last < first || static_cast<std::size_t>(first) > line.size()) return {};
    std::size_t start = static_cast<std::size_t>(first - 1);
    // substr shortens a count that runs over the end: columns 4 to 9 of ABCDE give DE.
    return line.substr(start, static_cast<std::size_t>(last - first + 1));
}

std::string_view columnsFrom(std::string_view line, int first) {
    if (first < 1) first = 1;
    if (static_cast<std::size_t>(first) > line.size()) return {};
    return line.substr(static_cast<std::size_t>(first - 1));
}

std::string_view columnsTrimmed(std::string_view line, int first, int last) {
    return trimBlanks(columns(line, first, last));
}

}  // namespace tip
