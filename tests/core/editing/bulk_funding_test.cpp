// The funding and year-heading shifts and Pack Funds.
#include <gtest/gtest.h>

#include "editing/bulk_funding.h"
#include "storage/reference_files.h"
#include "support/data_dir_test.h"
#include "text/blanks.h"

namespace tip {
namespace {

using test::crlf;

// Builds the smallest data set the shifts can work on: one division, one project, one funding row.
// Numbering starts at 1, and divisionIndex ties the project to the division whose modified flag is
// checked after a shift.
DataSet oneProject(const FundingRow& row) {
    DataSet data;
    data.divisions.resize(1);
    data.projectCount = 1;
    data.resetProjectOrder();
    Project& p = data.project(1);
    p.divisionIndex = 1;
    p.fundingRow(1) = row;
    p.fundingCount = 1;
    return data;
}

// Cells fill the columns from 1 in list order, and columns not listed keep their default values.
// An amount in a later column therefore needs {0, ""} for each column before it.
FundingRow rowOf(std::initializer_list<std::pair<float, const char*>> cells) {
    FundingRow row;
    row.fundSourceIndex = 1;
    int c = 0;
    for (const auto& [amount, phase] : cells) {
        ++c;
        row.amount(c) = Amount::number(amount);
        row.phase(c) = phase;
    }
    return row;
}

// A left shift drops column 1. The row's only amount stood there, so the row itself goes and the
// count falls from 1 to 0.
TEST(ShiftFunding, CommittedOnlyRowVanishesOnALeftShift) {
    DataSet data = oneProject(rowOf({{2, "C"}}));
    shiftFunding(data, ShiftDirection::Left);
    EXPECT_EQ(data.project(1).fundingCount, 0);
    EXPECT_TRUE(data.division(1).modified);
}

TEST(ShiftFunding, PostOnlyRowVanishesOnARightShift) {
    // Six blank cells put the 4 in column 7, the one a right shift pushes out.
    DataSet data =
        oneProject(rowOf({{0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {4, "C"}}));
    shiftFunding(data, ShiftDirection::Right);
    EXPECT_EQ(data.project(1).fundingCount, 0);
}

// Amounts 1 to 7 become 2 to 7 and 0 after the left shift, then 0 and 2 to 7 after the right one,
// so only column 1 is lost.
TEST(ShiftFunding, LeftThenRightRestoresAllButTheCommittedColumn) {
    FundingRow original =
        rowOf({{1, "P"}, {2, "R"}, {3, "C"}, {4, "C"}, {5, "C"}, {6, "S"}, {7, "S"}});
    DataSet data = oneProject(original);
    shiftFunding(data, ShiftDirection::Left);
    // This refers to the row inside the data set, so it has to be checked before the next shift
    // changes it.
    const FundingRow& left = data.project(1).fundingRow(1);
    EXPECT_EQ(left.amount(1), Amount::number(2));
    EXPECT_EQ(left.phase(1), "R");
    EXPECT_EQ(left.amount(7), Amount::number(0));
    EXPECT_EQ(left.phase(7), "");
    shiftFunding(data, ShiftDirection::Right);
    FundingRow expected = original;
    expected.amount(1) = Amount::number(0);
    expected.phase(1) = "";
    EXPECT_EQ(data.project(1).fundingRow(1), expected);
}

// The part after the dash is the last two digits of the following year, so 1998-99 moves on to
// 1999-00 across the century.
TEST(ShiftYearHeadings, FiscalYearsAndThePostYear) {
    EXPECT_EQ(shiftedFiscalYear("1998-99", 1), "1999-00");
    EXPECT_EQ(shiftedFiscalYear("1999-00", 1), "2000-01");
    EXPECT_EQ(shiftedFiscalYear("2000-01", -1), "1999-00");
    EXPECT_EQ(shiftedFiscalYear("2008-09", 1), "2009-10");
}

class YearFiles : public test::DataDirTest {};

TEST_F(YearFiles, AYearBeyondCountingIsRefusedAndNothingChanges) {
    // The first value is too large for a 32-bit int; the second is the largest that fits, so
    // adding a year would overflow.
    for (const char* last : {"  99999999999", "  2147483647"}) {
        write("years.prg",
              crlf({"1999-00", "2000-01", "2001-02", "2002-03", "2003-04", "2004-05", last}));
        load();
        std::string before = read("years.prg");
        auto headings = data.yearHeadings;
        WriteStatus status = shiftYearHeadings(data, env, ShiftDirection::Left);
        EXPECT_NE(status.error.find(std::string("The year heading '") +
                                    std::string(trimBlanks(last)) + "' of years.prg"),
                  std::string::npos)
            << status.error;
        EXPECT_EQ(read("years.prg"), before);
        EXPECT_EQ(data.yearHeadings, headings);
    }
    // The bad heading now comes first and the shift lowers the years: refusal depends on neither
    // position nor direction.
    write("years.prg",
          crlf({"1e30-31", "2000-01", "2001-02", "2002-03", "2003-04", "2004-05", "  2004"}));
    load();
    EXPECT_FALSE(shiftYearHeadings(data, env, ShiftDirection::Right).ok());
    EXPECT_FALSE(shiftedFiscalYear("1e30-31", 1));
}

// Left makes each heading one year later, and the last keeps its two leading blanks.
TEST_F(YearFiles, ShiftRewritesYearsPrg) {
    write("years.prg",
          crlf({"1999-00", "2000-01", "2001-02", "2002-03", "2003-04", "2004-05", "  2004"}));
    load();
    ASSERT_TRUE(shiftYearHeadings(data, env, ShiftDirection::Left).ok());
    EXPECT_EQ(read("years.prg"),
              crlf({"2000-01", "2001-02", "2002-03", "2003-04", "2004-05", "2005-06", "  2005"}));
    EXPECT_EQ(data.yearHeading(1), "2000-01");
    ASSERT_TRUE(shiftYearHeadings(data, env, ShiftDirection::Right).ok());
    EXPECT_EQ(read("years.prg"),
              crlf({"1999-00", "2000-01", "2001-02", "2002-03", "2003-04", "2004-05", "  2004"}));
}

TEST_F(YearFiles, PackFundsInReadOnlyModeWritesNothing) {
    load();
    data.settings.writeMode = WriteMode::ReadOnly;
    std::string before = read("north.dat");
    SaveResult result = packFunds(data, env);
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(read("north.dat"), before);
    // The refused save leaves the division marked as modified in memory, although its file is
    // unchanged.
    EXPECT_TRUE(data.division(1).modified);
}

}  // namespace
}  // namespace tip
