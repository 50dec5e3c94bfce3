// The order of a sorted list box: texts ascending without regard to letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tip {

// True when `a` comes before `b`: byte by byte, the letters A-Z taken as a-z; a text
// that is the beginning of another comes first.
bool textBefore(std::string_view a, std::string_view b);

// Sorts the texts ascending in that order; texts that differ only in letter case keep
// their order.
void sortTextsAscending(std::vector<std::string>& texts);

}  // namespace tip
