#include "editing/bulk_funding.h"

#include <cstdio>

#include "editing/tidy_funding.h"
#include "storage/reference_files.h"
#include "text/fixed_columns.h"
#include "text/numbers.h"

namespace tip {

SaveResult packFunds(DataSet& data, const Environment& environment) {
    data.markAllModified();
    return saveData(data, environment);
}

namespace {

void shiftRow(FundingRow& row, ShiftDirection direction) {
    if (direction == ShiftDirection::Left) {
        for (int c = 1; c < YearColumnCount; ++c) {
            row.amount(c) = row.amount(c + 1);
            row.phase(c) = row.phase(c + 1);
        }
        row.amount(YearColumnCount) = Amount::number(0);
        row.phase(YearColumnCount).clear();
    } else {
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

std::string shiftedFiscalYear(const std::string& heading, int step) {
    int first = leadingInteger(columns(heading, 1, 4)) + step;
    int second = leadingInteger(columns(heading, 6, 7)) + step;
    if (second < 0) second += 100;
    if (second == 100) second = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", first, second);
    return text;
}

WriteStatus shiftYearHeadings(DataSet& data, const Environment& environment,
                              ShiftDirection direction) {
    int step = static_cast<int>(direction);
    for (int k = 1; k < YearHeadingCount; ++k) {
        std::string& heading = data.yearHeadings[static_cast<std::size_t>(k - 1)];
        heading = shiftedFiscalYear(heading, step);
    }
    std::string& last = data.yearHeadings[YearHeadingCount - 1];
    last = "  " + std::to_string(leadingInteger(last) + step);
    return writeYearHeadings(data, environment.dataDirectory);
}

}  // namespace tip
