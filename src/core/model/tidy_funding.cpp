#include "model/tidy_funding.h"

#include <bitset>
#include <utility>

#include "model/capacities.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {
namespace {

// An amount that leaves its row position by an exchange becomes a number; an empty
// amount becomes 0.
void convertToNumbers(FundingRow& row) {
    for (Amount& a : row.amounts) {
        if (!a.isNumber()) a = Amount::number(a.value());
    }
}

void clearRowsAfter(Project& project, int count) {
    for (int r = count + 1; r <= MaxFundingRows; ++r)
        project.fundingRow(r).clear();
    project.fundingCount = count;
}

// Stage 1: rows in fund-source order; rows with no positive amount fall away.
void orderAndDrop(Project& project) {
    // Only the positions the rows name can match; exchanges move rows but never
    // change that set, so walking it in ascending order is walking every position.
    std::bitset<MaxFundSources + 1> named;
    for (const FundingRow& row : project.fundingRows) {
        if (row.fundSourceIndex >= 1 && row.fundSourceIndex <= MaxFundSources)
            named.set(row.fundSourceIndex);
    }
    int n = 0;
    for (int f = 1; f <= MaxFundSources; ++f) {
        if (!named.test(f)) continue;
        for (int r = 1; r <= MaxFundingRows; ++r) {
            FundingRow& row = project.fundingRow(r);
            if (row.fundSourceIndex != f || !row.hasPositiveAmount()) continue;
            ++n;
            if (r != n) {
                std::swap(project.fundingRow(r), project.fundingRow(n));
                convertToNumbers(project.fundingRow(r));
            }
        }
    }
    clearRowsAfter(project, n);
}

// The sum of column c of two rows, exact in thousandths.
double mergedValue(const FundingRow& into, const FundingRow& from, int c) {
    AmountSum sum;
    sum.add(into.amount(c).value());
    sum.add(from.amount(c).value());
    return sum.thousandths() / 1000.0;
}

// Merges column c of row `from` into row `into` of the same fund source: an empty
// cell takes the other's amount and phase, equal phases add up; otherwise, or when no
// single holds the sum, both stay as they are.
void mergeCell(FundingRow& into, FundingRow& from, int c) {
    if (into.amount(c).isEmpty()) {
        into.amount(c) = from.amount(c);
        into.phase(c) = from.phase(c);
    } else {
        if (into.phase(c) != from.phase(c)) return;
        double sum = mergedValue(into, from, c);
        if (!fitsSingle(sum)) return;
        into.amount(c) = Amount::number(static_cast<float>(sum));
    }
    from.amount(c) = Amount::number(0);
    from.phase(c).clear();
}

// Stage 2: rows of the same fund source merged, then the rows compacted again.
void mergeAndCompact(Project& project) {
    int count = project.fundingCount;
    for (int i = 1; i < count; ++i) {
        for (int j = i + 1; j <= count; ++j) {
            FundingRow& first = project.fundingRow(i);
            FundingRow& second = project.fundingRow(j);
            if (first.fundSourceIndex != second.fundSourceIndex) continue;
            for (int c = 1; c <= YearColumnCount; ++c)
                mergeCell(first, second, c);
        }
    }
    int kept = 0;
    for (int r = 1; r <= count; ++r) {
        if (!project.fundingRow(r).hasPositiveAmount()) continue;
        ++kept;
        if (kept != r) project.fundingRow(kept) = std::move(project.fundingRow(r));
    }
    clearRowsAfter(project, kept);
}

}  // namespace

void tidyFunding(Project& project) {
    orderAndDrop(project);
    if (project.fundingCount != 1) mergeAndCompact(project);
    roundAmounts(project);
}

void roundAmounts(Project& project) {
    for (int r = 1; r <= project.fundingCount; ++r) {
        for (Amount& a : project.fundingRow(r).amounts) {
            if (a.isNumber()) {
                if (a.value() != 0) a = Amount::number(roundAmount(a.value()));
            } else if (a.isText()) {
                // An amount typed into the grid is held as its text until it is
                // committed; rounding makes a numeric text a number.
                auto number = parseAmount(a.textValue());
                if (number && *number != 0) a = Amount::number(roundAmount(*number));
            }
        }
    }
}

}  // namespace tip
