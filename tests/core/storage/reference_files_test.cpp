// The reference tables: fixed columns, the funding-split check, the capacities and
// the year headings.
#include <gtest/gtest.h>

#include "model/data_error.h"
#include "storage/reference_files.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

using test::crlf;

// A fundsorc.dat line laid out column by column.
std::string fundSourceLine(const std::string& code, int federal, int state, int local) {
    // The longest line these tests build comes to 80 characters with its padding, well inside the
    // 128. snprintf would cut a longer one silently.
    char line[128];
    // The widths are the file's columns, but printf treats them as minimums. A code longer than 8
    // characters would push every later item to the right and out of its column.
    std::snprintf(line, sizeof line, "%2d  %-8s%7s %6s %6s %6s %2d  %3d  %3d  %3d %-4s %s", 1,
                  code.c_str(), "12.500", "4.000", "", "1.25", 3, federal, state, local, "TC",
                  "Description text");
    return line;
}

// The code "STP-Urb." fills its 8 columns completely and the shares 80, 15 and 5 total 100, so the
// line passes the split check. The empty second year checks that a blank column reads as "" and
// does not pull the next amount into its place.
TEST(FundSources, ReadByColumns) {
    DataSet data;
    readFundSources(data, crlf({fundSourceLine("STP-Urb.", 80, 15, 5)}), "fundsorc.dat");
    ASSERT_EQ(data.fundSources.size(), 1u);
    const FundSource& f = data.fundSource(1);
    EXPECT_EQ(f.group, 1);
    EXPECT_EQ(f.code, "STP-Urb.");
    EXPECT_EQ(f.availableFunds, "12.500");
    EXPECT_EQ(f.yearAvailable, (std::array<std::string, 3>{"4.000", "", "1.25"}));
    EXPECT_EQ(f.tableRow, 3);
    EXPECT_EQ(f.shares, (std::array<int, 3>{80, 15, 5}));
    // This item keeps the padding of its four columns, while the right-aligned amounts above lose
    // theirs.
    EXPECT_EQ(f.transmittalCode, "TC  ");
    EXPECT_EQ(f.description, "Description text");
    EXPECT_TRUE(f.isFederal());
}

// 80 + 15 + 4 is 99, one short. The message quotes the code without the blanks that pad its
// column.
TEST(FundSources, SplitsMustTotalOneHundred) {
    DataSet data;
    test::expectDataError(
        [&] { readFundSources(data, crlf({fundSourceLine("STP", 80, 15, 4)}), "fundsorc.dat"); },
        "Funding splits don't sum to 100 % for fund source `STP'.  This is a fatal error.  Correct "
        "the "
        "problem with an editor and try again.",
        Beeps::Follow);
}

// Shares of 0, 100 and 0 satisfy the split check on every line, so the number of entries is the
// only thing that can stop the second read.
TEST(FundSources, FiftyFirstEntryIsTheLimitReport) {
    DataSet data;
    std::string bytes;
    for (int i = 1; i <= 50; ++i)
        bytes += fundSourceLine("F" + std::to_string(i), 0, 100, 0) + "\r\n";
    readFundSources(data, bytes, "fundsorc.dat");
    EXPECT_EQ(data.fundSources.size(), 50u);
    // The second read gets the same 50 accepted lines plus this one.
    bytes += fundSourceLine("F51", 0, 100, 0) + "\r\n";
    test::expectDataError([&] { readFundSources(data, bytes, "fundsorc.dat"); },
                          limitReportText("Fund Source"), Beeps::Follow);
}

// A line holding only blanks counts as blank too, so both lines after the entry are passed over at
// the end of the file.
TEST(FundSources, BlankLinesEndingTheFileAreNoEntryButOneInsideIsAFault) {
    DataSet data;
    std::string line = fundSourceLine("STP", 80, 20, 0) + "\r\n";
    readFundSources(data, line + "\r\n  \r\n", "fundsorc.dat");
    EXPECT_EQ(data.fundSources.size(), 1u);
    try {
        readFundSources(data, line + "\r\n" + line, "/d/fundsorc.dat");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("'/d/fundsorc.dat' at line 2"), std::string::npos)
            << e.what();
    }
}

// Items may be quoted or bare. Quoting preserves a blank: the last item of the second line comes
// back as one space, not as an empty string.
TEST(Phases, FiveItemsALine) {
    DataSet data;
    readPhases(data,
               crlf({"\"C\",\"Constr\",\"CON\",\"C\",\"Construction\"", "S,Constr,CON,C,\" \""}),
               "phases.dat");
    ASSERT_EQ(data.phases.size(), 2u);
    EXPECT_EQ(data.phases[0].listingName, "Constr");
    EXPECT_EQ(data.phases[1].totalsCode, "C");
    EXPECT_EQ(data.phases[1].totalsLabel, " ");

    std::string sixteen;
    for (int i = 1; i <= 16; ++i)
        sixteen += "P" + std::to_string(i) + ",a,b,c,d\r\n";
    test::expectDataError([&] { readPhases(data, sixteen, "phases.dat"); },
                          limitReportText("Funding Phases"), Beeps::Follow);
    // Four items where five are needed is an error, not a phase with an empty label.
    EXPECT_THROW(readPhases(data, crlf({"C,Constr,CON,C"}), "phases.dat"), DataError);
}

// A line may stop before its last columns, as the second one does after "Total". Its blank code is
// read as "" and the entry still counts.
TEST(ProjectTypes, ReadByColumnsWithBlankCodesKept) {
    DataSet data;
    readProjectTypes(data, crlf({" 2BUS        3 Transit   Vehicles  2", " 4          9 Total"}),
                     "projtype.dat");
    ASSERT_EQ(data.projectTypes.size(), 2u);
    EXPECT_EQ(data.projectTypes[0].category, 2);
    EXPECT_EQ(data.projectTypes[0].code, "BUS");
    EXPECT_EQ(data.projectTypes[0].groupNumber, 3);
    EXPECT_EQ(data.projectTypes[0].groupText, (std::array<std::string, 2>{"Transit", "Vehicles"}));
    EXPECT_EQ(data.projectTypes[0].airQualityDefault, 2);
    EXPECT_EQ(data.projectTypes[1].code, "");

    std::string many;
    for (int i = 1; i <= 29; ++i)
        many += " 1T" + std::to_string(i) + "\r\n";
    test::expectDataError([&] { readProjectTypes(data, many, "projtype.dat"); },
                          limitReportText("Project Type"), Beeps::Follow);
}

// The number on the line picks the slot, number n going to index n - 1, so the order of the lines
// does not matter: "Expansion" comes second in the file but lands at index 0.
TEST(PlanProjectTypes, StoredAtTheirNumberAndBoundedBy28) {
    DataSet data;
    readPlanProjectTypes(data, crlf({" 2 Preservation", " 1 Expansion"}), "mdtypes.dat");
    EXPECT_EQ(data.planProjectTypeCount, 2);
    EXPECT_EQ(data.planProjectTypes[0].name, "Expansion");
    EXPECT_EQ(data.planProjectTypes[1].name, "Preservation");

    EXPECT_THROW(readPlanProjectTypes(data, crlf({"30 Too far"}), "mdtypes.dat"), DataError);
    std::string many;
    // i % 28 + 1 stays within 1 to 28: 27 gives 28, 28 gives 1 and 29 gives 2 again. Unlike the 30
    // above, no number here is too high.
    for (int i = 1; i <= 29; ++i)
        many += (i < 10 ? " " : "") + std::to_string(i % 28 + 1) + " T\r\n";
    EXPECT_THROW(readPlanProjectTypes(data, many, "mdtypes.dat"), DataError);
}

// The first six lines are headings used as they stand. The seventh is a bare year, from which the
// last column's heading is made: "  2009" gives "Post '09".
TEST(YearHeadings, SevenLinesAndThePostHeading) {
    DataSet data;
    readYearHeadings(
        data, crlf({"2003-04", "2004-05", "2005-06", "2006-07", "2007-08", "2008-09", "  2009"}),
        "years.prg");
    EXPECT_EQ(yearColumnHeading(data, 1), "2003-04");
    EXPECT_EQ(yearColumnHeading(data, 6), "2008-09");
    EXPECT_EQ(yearColumnHeading(data, 7), "Post '09");
    // Writing the headings gives the same bytes back, including the two blanks before the last
    // year, so the stored form must keep them.
    EXPECT_EQ(yearHeadingsFileBytes(data),
              crlf({"2003-04", "2004-05", "2005-06", "2006-07", "2007-08", "2008-09", "  2009"}));
    EXPECT_THROW(readYearHeadings(data, crlf({"2003-04", "2004-05"}), "years.prg"), DataError);
}

// A fifth line is dropped without an error, unlike an entry too many in the tables above, and
// fewer than four lines are accepted.
TEST(Headings, AtMostFourLines) {
    EXPECT_EQ(readHeadings(crlf({"a", "b", "c", "d", "e"})),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(readHeadings("only\r\n"), (std::vector<std::string>{"only"}));
}

}  // namespace
}  // namespace tip
