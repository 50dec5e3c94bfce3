/*
 * Moves funding and year headings by one year, and rewrites all files on request. packFunds and
 * shiftFunding both mark every division modified, but packFunds saves at once while shiftFunding
 * leaves saving to its caller. shiftYearHeadings works apart from them: it moves a copy of the
 * headings and writes years.prg itself, so a caller that wants funding and headings moved together
 * must call both.
 */
#include "editing/bulk_funding.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "model/tidy_funding.h"
#include "storage/reference_files.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/fixed_columns.h"
#include "text/numbers.h"

namespace tip {

SaveResult packFunds(DataSet& data, const Environment& environment) {
    data.markAllModified();
    return saveData(data, environment, "Pack Funds");
}

namespace {

void shiftRow(FundingRow& row, ShiftDirection direction) {
    if (direction == ShiftDirection::Left) {
        // Going up reads each column before it is overwritten; going down would copy the last
        // column into the whole row.
        for (int c = 1; c < YearColumnCount; ++c) {
            row.amount(c) = row.amount(c + 1);
            row.phase(c) = row.phase(c + 1);
        }
        row.amount(YearColumnCount) = Amount::number(0);
        row.phase(YearColumnCount).clear();
    } else {
        // Here the order must be downward, or column 1 would spread across the row.
        for (int c = YearColumnCount; c > 1; --c) {
            row.amount(c) = row.amount(c - 1);
            row.phase(c) = row.phase(c - 1);
        }
        row.amount(1) = Amount::number(0);
        row.phase(1).clear();
    }
}

}  // namespace

void shiftFunding(DataSet& data, ShiftDirection direction) {
    for (int k = 1; k <= data.projectCount; ++k) {
        Project& project = data.project(data.orderAt(k));
        for (int r = 1; r <= project.fundingCount; ++r)
            shiftRow(project.fundingRow(r), direction);
        tidyFunding(project);
    }
    data.markAllModified();
}

namespace {

// The whole number a heading's text starts with, moved by `step`; nothing when the
// result is not a number the program can count with.
std::optional<int> shiftedYear(std::string_view text, int step) {
    double year = std::trunc(leadingNumber(text)) + step;
    // The negated test also refuses a NaN, and it comes before the cast because casting a double
    // outside int's range is undefined.
    if (!(year >= INT_MIN && year <= INT_MAX)) return std::nullopt;
    return static_cast<int>(year);
}

std::string yearOverflowMessage(std::string_view heading) {
    return "The year heading '" + std::string(trimBlanks(heading)) +
           "' of years.prg cannot be shifted: its year is beyond the years the program can "
           "count.  Correct years.prg with an editor and try again.";
}

}  // namespace

std::optional<std::string> shiftedFiscalYear(const std::string& heading, int step) {
    std::optional<int> first = shiftedYear(columns(heading, 1, 4), step);
    std::optional<int> second = shiftedYear(columns(heading, 6, 7), step);
    if (!first || !second) return std::nullopt;
    // The two-digit year wraps both ways: "1998-99" moved by 1 gives 100, written 00; "1999-00"
    // moved by -1 gives -1, written 99.
    if (*second < 0) *second += 100;
    if (*second == 100) *second = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", *first, *second);
    return text;
}

WriteStatus shiftYearHeadings(DataSet& data, const Environment& environment,
                              ShiftDirection direction) {
    // The enum's values are the steps: amounts moving left go with headings moving one year
    // forward.
    int step = static_cast<int>(direction);
    // Every heading is worked out before any is changed: a heading that cannot be
    // shifted leaves the headings and years.prg as they were.
    auto headings = data.yearHeadings;
    for (int k = 1; k < YearHeadingCount; ++k) {
        std::string& heading = nth(headings, k);
        std::optional<std::string> shifted = shiftedFiscalYear(heading, step);
        if (!shifted) return {yearOverflowMessage(heading)};
        heading = *shifted;
    }
    // The last heading holds a single year, not a pair, so it is left out of the loop.
    std::string& last = headings[YearHeadingCount - 1];
    std::optional<int> post = shiftedYear(last, step);
    if (!post) return {yearOverflowMessage(last)};
    last = "  " + std::to_string(*post);
    data.yearHeadings = headings;
    return writeYearHeadings(data, environment.dataDirectory);
}

}  // namespace tip
