// The one rule for a field of every CSV file the program writes (the spreadsheet
// export, the amendment report): quoted as RFC 4180 asks, and a value a spreadsheet
// would take for a formula written with a single quote in front, so that it opens as
// the text it is and never as a formula that fetches data or runs a command.
#pragma once

#include <string>
#include <string_view>

namespace tip {

// Appends `text` as one field: bare when it can stand so, else in double quotes (with
// each double quote doubled) when it holds a comma, a double quote or a line end, or
// starts or ends with a blank, which a spreadsheet would drop; and with the single
// quote in front, inside the quotes, when a spreadsheet would take it for a formula:
// it starts with =, @, a tab or a carriage return, or with + or - and is not a number.
// The rule looks at ASCII bytes alone, so it writes the code page's bytes and UTF-8
// alike.
void appendCsvField(std::string& out, std::string_view text);

}  // namespace tip
