/*
 * Reads the values typed for options and table choices into typed results. Each public reader
 * works on the whole text and gives an empty result at the first thing that breaks the form, so a
 * caller does not see a half-read value. The readers print nothing and keep no state between
 * calls; wording the message is left to the caller. readDay goes through readDateTime, so both
 * share one set of calendar checks.
 */
#include "batch_arguments.h"

#include <algorithm>
#include <string>

#include "text/numbers.h"

namespace tip::batch {
namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be from 1 to 12, because it indexes the table. February of 2024 or 2000
// gives 29, of 1900 gives 28.
int daysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

}  // namespace

std::optional<PageList> readPageNumbers(std::string_view text) {
    PageList list;
    std::size_t from = 0;
    while (true) {
        std::size_t comma = text.find(',', from);
        std::string_view entry = text.substr(
            from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        std::optional<int> page = readPageNumber(entry);
        // The size is tested before the entry is added, so a list of exactly MaxListedPages passes
        // and one entry more refuses it all.
        if (!page || static_cast<int>(list.pages.size()) == MaxListedPages) return std::nullopt;
        list.pages.push_back(*page);
        list.highest = std::max(list.highest, *page);
        if (comma == std::string_view::npos) return list;
        // For "2,4" the next entry starts at 2. After a trailing comma it starts at the end of the
        // text, which substr allows, and the entry is empty.
        from = comma + 1;
    }
}

std::optional<DateTime> readDateTime(std::string_view text) {
    // Each field at its place, digits only: "2026-12-15T14:07".
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    auto year = digitsValue(text.substr(0, 4));
    auto month = digitsValue(text.substr(5, 2));
    auto day = digitsValue(text.substr(8, 2));
    auto hour = digitsValue(text.substr(11, 2));
    auto minute = digitsValue(text.substr(14, 2));
    if (!year || !month || !day || !hour || !minute) return std::nullopt;
    // The month's range must be tested before daysInMonth is called; the short-circuit keeps a
    // month of 0 or 13 out of its table.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59)
        return std::nullopt;
    DateTime t;
    t.year = *year;
    t.month = *month;
    t.day = *day;
    t.hour = *hour;
    t.minute = *minute;
    return t;
}

std::optional<DateTime> readDay(std::string_view text) {
    // The date of a --now value at midnight: the same fields, checked the same way.
    if (text.size() != 10) return std::nullopt;
    return readDateTime(std::string(text) + "T00:00");
}

std::optional<long long> readRevisionNumber(std::string_view text) {
    // Up to 18 digits always fit a long long; a history holds far fewer revisions.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // Refuses "0" and "000" alike; "007" is taken as 7.
    if (number < 1) return std::nullopt;
    return number;
}

std::optional<TableSelection> readTableChoices(const std::vector<std::string>& choices,
                                               std::string& refused) {
    TableSelection selection;
    for (const std::string& choice : choices) {
        if (choice == "document") {
            for (int c : DocumentTableChoices)
                selection.set(c, true);
            continue;
        }
        std::optional<int> number = digitsValue(choice);
        if (!number || *number < 1 || *number > table_choice::Count) {
            refused = choice;
            return std::nullopt;
        }
        selection.set(*number, true);
    }
    return selection;
}

}  // namespace tip::batch
