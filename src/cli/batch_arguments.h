// The option values of tip-batch, read strictly: a value is taken only when the whole
// of it has the form its option asks for, so that a mistyped value refuses the run
// instead of quietly changing what it prints or when it says it was printed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/page_selection.h"
#include "reports/summary_tables.h"
#include "storage/environment.h"

namespace tip::batch {

// --pages: page numbers as readPageNumber takes them (from 1 up, fitting an int,
// blanks allowed around each: "2, 4"), separated by commas, at most MaxListedPages of
// them, in the order typed. Nothing when the text is not such a list: an empty text or
// entry, 0, a sign, a blank inside a number ("1 2"), a number too large, or too many
// entries. (--start is read by readPageNumber itself.)
std::optional<PageList> readPageNumbers(std::string_view text);

// --now: "YYYY-MM-DDTHH:MM" with a day that its month has (February has 29 days in
// the leap years of the Gregorian calendar), an hour from 0 to 23 and a minute from 0
// to 59. Nothing for any other text.
std::optional<DateTime> readDateTime(std::string_view text);

// --since: a day of the calendar as "YYYY-MM-DD" (the days of each month as for
// readDateTime). Nothing for any other text.
std::optional<DateTime> readDay(std::string_view text);

// --revision: a revision's number, digits alone, from 1 up. Nothing for any other text.
std::optional<long long> readRevisionNumber(std::string_view text);

// The choices of `tables`: each a number from 1 to 9 (the boxes of the Summary Tables
// dialog) or "document" (what "All Tables for Document" ticks). Nothing when any
// choice is none of these; `refused` then holds it.
std::optional<TableSelection> readTableChoices(const std::vector<std::string>& choices,
                                               std::string& refused);

}  // namespace tip::batch
