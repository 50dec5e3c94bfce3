// The saved form of funding rows. tidyFunding: order by fund source, drop rows
// without a positive amount, merge rows of one fund source where the phases allow,
// round; roundAmounts: the rounding alone.
#include <gtest/gtest.h>

#include <vector>

#include "model/tidy_funding.h"

namespace tip {
namespace {

struct Cell {
    Amount amount;
    std::string phase;
};
struct Row {
    int fundSource;
    std::vector<Cell> cells;  // columns 1.. as given; the rest empty
};

Cell num(float value, std::string phase = "") {
    return {Amount::number(value), std::move(phase)};
}
Cell none() {
    return {Amount::empty(), ""};
}
Cell txt(std::string text, std::string phase = "") {
    return {Amount::text(std::move(text)), std::move(phase)};
}

Project projectWith(const std::vector<Row>& rows) {
    Project p;
    int r = 0;
    for (const Row& row : rows) {
        FundingRow& f = p.fundingRow(++r);
        f.fundSourceIndex = row.fundSource;
        for (int c = 1; c <= YearColumnCount; ++c) {
            f.amount(c) = Amount::empty();
            if (c <= static_cast<int>(row.cells.size())) {
                f.amount(c) = row.cells[c - 1].amount;
                f.phase(c) = row.cells[c - 1].phase;
            }
        }
    }
    p.fundingCount = r;
    return p;
}

struct TidyCase {
    const char* name;
    std::vector<Row> before;
    std::vector<Row> after;
};

// Names the case in test listings.
void PrintTo(const TidyCase& c, std::ostream* out) {
    *out << c.name;
}

class TidyFunding : public testing::TestWithParam<TidyCase> {};

TEST_P(TidyFunding, GivesTheSavedForm) {
    Project project = projectWith(GetParam().before);
    tidyFunding(project);
    Project expected = projectWith(GetParam().after);
    // Rows past the count are cleared: fund source 0, amounts 0, no phases.
    for (int r = expected.fundingCount + 1; r <= MaxFundingRows; ++r)
        expected.fundingRow(r).clear();
    EXPECT_EQ(project.fundingCount, expected.fundingCount);
    for (int r = 1; r <= MaxFundingRows; ++r) {
        EXPECT_EQ(project.fundingRow(r), expected.fundingRow(r)) << "row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TidyFunding,
    testing::Values(
        TidyCase{"SamePhasesAddUp", {{1, {num(1, "C")}}, {1, {num(2, "C")}}}, {{1, {num(3, "C")}}}},
        TidyCase{"DifferentPhasesStayTwoRows",
                 {{1, {num(1, "C")}}, {1, {num(2, "P")}}},
                 // The empty cells of the first row took the second's, which became 0.
                 {{1, {num(1, "C")}},
                  {1, {num(2, "P"), num(0), num(0), num(0), num(0), num(0), num(0)}}}},
        TidyCase{
            "RowsWithoutPositiveAmountGo",
            {{2, {num(0), none(), num(0)}}, {3, {num(-1.5f, "C")}}, {4, {none(), num(1, "C")}}},
            {{4, {none(), num(1, "C")}}}},
        TidyCase{"OrderedByFundSource",
                 {{4, {num(1, "C")}}, {1, {num(2, "C")}}, {3, {num(3, "C")}}},
                 // Only the row moved out of its place by an exchange gets numbers for empties.
                 {{1, {num(2, "C")}},
                  {3, {num(3, "C")}},
                  {4, {num(1, "C"), num(0), num(0), num(0), num(0), num(0), num(0)}}}},
        TidyCase{"EmptyCellTakesTheOthersAmountAndPhase",
                 {{1, {none(), num(1, "C")}}, {1, {num(2, "P")}}},
                 {{1, {num(2, "P"), num(1, "C")}}}},
        TidyCase{"TextAmountsCountByTheirValue",
                 {{2, {txt("2.5", "C")}}, {1, {txt("x", "P"), num(1, "C")}}},
                 {{1, {txt("x", "P"), num(1, "C")}},
                  {2, {num(2.5f, "C"), num(0), num(0), num(0), num(0), num(0), num(0)}}}},
        TidyCase{"TypedTextBecomesARoundedNumber",
                 {{1, {txt("1.23456", "C"), txt("x", "P")}}},
                 {{1, {num(1.235f, "C"), txt("x", "P")}}}},
        TidyCase{"SumsAreRounded",
                 {{1, {num(1.0004f, "C")}}, {1, {num(1.0004f, "C")}}},
                 {{1, {num(2.001f, "C")}}}},
        // Single-precision addition gives 8696.482 here.
        TidyCase{"SumsOfThousandthsAreExact",
                 {{1, {num(2897.753f, "C")}}, {1, {num(5798.730f, "C")}}},
                 {{1, {num(8696.483f, "C")}}}},
        // 6e38 is beyond every single: the cells stay apart rather than change.
        TidyCase{"SumsNoSingleHoldsAreNotMerged",
                 {{1, {num(3e38f, "C")}}, {1, {num(3e38f, "C")}}},
                 {{1, {num(3e38f, "C")}},
                  {1, {num(3e38f, "C"), num(0), num(0), num(0), num(0), num(0), num(0)}}}},
        TidyCase{"ASingleRowIsOnlyRounded",
                 {{5, {num(1.23456f, "C"), none()}}},
                 {{5, {num(1.235f, "C")}}}}),
    [](const testing::TestParamInfo<TidyCase>& param) { return param.param.name; });

TEST(RoundAmounts, RoundsTheUsedRowsAndMakesNumericTextANumber) {
    Project p;
    p.fundingCount = 1;
    p.fundingRow(1).amount(1) = Amount::number(1.23456f);
    p.fundingRow(1).amount(2) = Amount::number(0.5f);
    p.fundingRow(1).amount(3) = Amount::empty();
    p.fundingRow(1).amount(4) = Amount::text("1.23456");
    p.fundingRow(1).amount(5) = Amount::text("abc");
    p.fundingRow(1).amount(6) = Amount::text("0");
    p.fundingRow(2).amount(1) = Amount::number(9.87654f);  // not in use
    roundAmounts(p);
    EXPECT_EQ(p.fundingRow(1).amount(1), Amount::number(1.235f));
    EXPECT_EQ(p.fundingRow(1).amount(2), Amount::number(0.5f));
    EXPECT_EQ(p.fundingRow(1).amount(3), Amount::empty());
    EXPECT_EQ(p.fundingRow(1).amount(4), Amount::number(1.235f));
    EXPECT_EQ(p.fundingRow(1).amount(5), Amount::text("abc"));
    EXPECT_EQ(p.fundingRow(1).amount(6), Amount::text("0"));
    EXPECT_EQ(p.fundingRow(2).amount(1), Amount::number(9.87654f));
}

}  // namespace
}  // namespace tip
