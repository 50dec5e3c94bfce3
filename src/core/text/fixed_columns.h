// Fixed-column access to a line, with columns counted from 1 as the file layouts
// give them. Columns past the end of the line read as nothing.
#pragma once

#include <string_view>

namespace tip {

// Columns first..last of the line, as they stand.
std::string_view columns(std::string_view line, int first, int last);

// Columns first to the end of the line, as they stand.
std::string_view columnsFrom(std::string_view line, int first);

// Columns first..last without leading and trailing blanks.
std::string_view columnsTrimmed(std::string_view line, int first, int last);

}  // namespace tip
