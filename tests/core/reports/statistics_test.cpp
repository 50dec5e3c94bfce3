// Miscellaneous Information, the Check Data extract and the Meridian table, as bytes
// worked out by hand from small data sets built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "reports/statistics.h"
#include "support/test_support.h"

namespace tip {
namespace {

using test::crlf;
using test::sameLines;

const std::string Esc = "\x1b";

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string advance(int n) {
    return Esc + "&l" + std::to_string(n) + "C\r\n" + Esc + "&l0C";
}

// The fund sources of the tests, by position: group, code, federal/state/local shares.
enum Source { NHS = 1, FTA, AIR, LOCAL, OTHER };

void addFundSources(DataSet& data) {
    auto source = [](int group, const char* code, std::array<int, 3> shares) {
        FundSource s;
        s.group = group;
        s.code = code;
        s.shares = shares;
        return s;
    };
    data.fundSources = {
        source(1, "NHS", {80, 15, 5}),   source(2, "FTA", {50, 25, 25}),
        source(3, "AIR", {0, 0, 100}),   source(1, "LOCAL", {0, 0, 100}),
        source(4, "OTHER", {0, 50, 50}),
    };
}

Project& addProject(DataSet& data, const std::string& tip, int division = 1) {
    Project& project = data.project(++data.projectCount);
    project.field(field::tipNumber) = tip;
    project.divisionIndex = division;
    data.orderAt(data.projectCount) = data.projectCount;
    return project;
}

// A funding row: the amounts and phases of the year columns named, every other
// column empty.
void addRow(Project& project, int source,
            std::initializer_list<std::pair<const int, std::pair<float, const char*>>> cells) {
    FundingRow& row = project.fundingRow(++project.fundingCount);
    row.fundSourceIndex = source;
    for (int c = 1; c <= YearColumnCount; ++c)
        row.amount(c) = Amount::empty();
    for (const auto& [column, cell] : cells) {
        row.amount(column) = Amount::number(cell.first);
        row.phase(column) = cell.second;
    }
}

// ---------------------------------------------------------------------------------
// Miscellaneous Information

// A line of the statistics: the label, its value at column 22.
std::string valueLine(const std::string& label, const std::string& value) {
    return label + blanks(21 - static_cast<int>(label.size())) + value;
}

class StatisticsReport : public testing::Test {
  protected:
    StatisticsReport() {
        addFundSources(data);
        run.headingLines = {"Lakeland Area MPO", "Transportation Improvement Program"};
        run.now = {2026, 3, 4, 14, 7};
    }

    // The lines after the last ESC&l8C (the title block's advances end before it).
    std::vector<std::string> bodyLines() {
        std::string bytes = printStatistics(data, run);
        std::size_t start = bytes.rfind(Esc + "&l8C");
        EXPECT_NE(start, std::string::npos);
        std::vector<std::string> lines;
        std::size_t from = start + 5;
        for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(bytes.substr(from, end - from));
        return lines;
    }

    // The value (from column 22) of `label` in the section headed `section`.
    std::string value(const std::string& section, const std::string& label) {
        std::vector<std::string> lines = bodyLines();
        auto at = std::find(lines.begin(), lines.end(), section);
        if (at == lines.end()) return "no section " + section;
        at = std::find_if(at, lines.end(),
                          [&](const std::string& line) { return line.starts_with(label); });
        if (at == lines.end()) return "no line " + label;
        return at->substr(21);
    }

    DataSet data;
    TableRun run;
};

TEST_F(StatisticsReport, WholePage) {
    run.settings.showDate = DateShown::Yes;
    // H-1, a highway project: committed 1.5 (P), first year 2.0 (R) and 0.5 (C, a
    // local row), year 3 3.0 (C).
    Project& h = addProject(data, "H-1");
    addRow(h, NHS, {{1, {1.5f, "P"}}, {2, {2.0f, "R"}}, {4, {3.0f, "C"}}});
    addRow(h, LOCAL, {{2, {0.5f, "C"}}});
    // T-1: its first row is transit, so its highway row's 1.0 (D, year 2) is transit.
    Project& t = addProject(data, "T-1");
    addRow(t, FTA, {{2, {4.0f, "C"}}});
    addRow(t, NHS, {{3, {1.0f, "D"}}});
    // A-1, an airport project: year 5 2.5 (I); its post 9.0 counts nowhere.
    addRow(addProject(data, "A-1"), AIR, {{6, {2.5f, "I"}}, {7, {9.0f, "C"}}});
    // X-1: group 4 has no class; its 1.0 (C, first year) is in the totals only.
    addRow(addProject(data, "X-1"), OTHER, {{2, {1.0f, "C"}}});
    // P-1: funded in the post column only.
    addRow(addProject(data, "P-1"), NHS, {{7, {5.0f, "C"}}});

    // Committed: all 1.5, highway 1.5, engineering 1.5.
    // First year: all 2.0 + 0.5 + 4.0 + 1.0 = 7.5; highway 2.5, transit 4.0, airport 0;
    //   ROW 2.0, construction 0.5 + 4.0 + 1.0 = 5.5.
    // Years 2 to 5: all 3.0 + 1.0 + 2.5 = 6.5; highway 3.0, transit 1.0, airport 2.5;
    //   construction 3.0, engineering 1.0, ROW 2.5.
    // Five years: all 14.0, highway 5.5, transit 5.0, airport 2.5.
    // Counts: committed 1 (H-1); first year 3 (H-1, T-1, X-1); five years 4; six 4.
    // Percent of five years: 0.5 + 100 x 5.5 / 14 = 39.79 -> 39; 5.0: 36.21 -> 36;
    //   2.5: 18.36 -> 18. Of the first year: 2.5 / 7.5: 33.83 -> 33; 4.0: 53.83 -> 53;
    //   airport 0 -> 0, written as a number after three blanks.
    // Splits of the federal first-year rows: NHS 2.0 at 80/15/5 and FTA 4.0 at
    //   50/25/25: federal 1.6 + 2.0, state 0.3 + 1.0, local 0.1 + 1.0.
    std::string title =
        // "Miscellaneous Information" (25) between 9 and 61: 9 + 13.5 -> 22.
        advance(8) + advance(8) + blanks(21) + "Miscellaneous Information" + advance(10) +
        // The stamp (10): 9 + 21 = 30. "Lakeland Area MPO" (17): 9 + 17.5 -> 26.
        // "Transportation Improvement Program" (34): 9 + 9 = 18.
        blanks(29) + "03-04-2026" + advance(10) + blanks(25) + "Lakeland Area MPO" + advance(8) +
        blanks(17) + "Transportation Improvement Program" + advance(8);
    std::string lines = crlf({
        "",
        "",
        "Number of Projects in Listings: 5 ",
        "",
        "",
        "Six-Year TIP:",
        "",
        valueLine("Number of Projects:", "   4"),
        valueLine("Total Dollars:", " 15.500 M"),
        "",
        "",
        "Five-Year TIP:",
        "",
        valueLine("Number of Projects:", "   4"),
        valueLine("Total Dollars:", " 14.000 M"),
        valueLine("Highway Dollars:", "  5.500 M"),
        valueLine("Transit Dollars:", "  5.000 M"),
        valueLine("Airport Dollars:", "  2.500 M"),
        valueLine("Dollars % Highway:", "  39"),
        valueLine("Dollars % Transit:", "  36"),
        valueLine("Dollars % Airport:", "  18"),
        valueLine("Con. & Sup. Dollars:", "  8.500 M"),  // 3.0 + 5.5
        valueLine("Engineering Dollars:", "  1.000 M"),  // 1.0 + 0
        valueLine("ROW Dollars:", "  4.500 M"),          // 2.5 + 2.0
        "",
        "",
        "First Year:",
        "",
        valueLine("Number of Projects:", "   3"),
        valueLine("Total Dollars:", "  7.500 M"),
        valueLine("Highway Dollars:", "  2.500 M"),
        valueLine("Transit Dollars:", "  4.000 M"),
        valueLine("Airport Dollars:", "  0.000 M"),
        valueLine("Dollars % Highway:", "  33"),
        valueLine("Dollars % Transit:", "  53"),
        valueLine("Dollars % Airport:", "    0 "),
        "",
        "",
        "Committed:",
        "",
        valueLine("Number of Projects:", "   1"),
        valueLine("Total Dollars:", "  1.500 M"),
        "",
        "",
        "",
        "First Year Splits For Federal Sources (Assumes No Exceptions):",
        "",
        valueLine("Federal Funds:", "  3.600 M"),
        valueLine("State Funds:", "  1.300 M"),
        valueLine("Local Funds:", "  1.100 M"),
        valueLine("Total Funds:", "  6.000 M"),
    });
    std::string expected = Esc + "&l0O" + Esc + "&a10L" + title + Esc + "&l8C" + lines + "\f\r\n";
    std::string actual = printStatistics(data, run);
    EXPECT_TRUE(sameLines(actual, expected));
}

TEST_F(StatisticsReport, ProjectCountsFollowTheColumnsFunded) {
    struct Case {
        const char* name;
        std::vector<int> columns;  // each funded with 1.0
        const char* sixYears;
        const char* fiveYears;
        const char* firstYear;
        const char* committed;
    } cases[] = {
        {"committed and year 3", {1, 4}, "   1", "   1", "    0 ", "   1"},
        {"post only", {7}, "    0 ", "    0 ", "    0 ", "    0 "},
        {"first year twice", {2, 3}, "   1", "   1", "   1", "    0 "},
        {"zero amounts", {}, "    0 ", "    0 ", "    0 ", "    0 "},
    };
    for (const Case& c : cases) {
        data = DataSet();
        addFundSources(data);
        Project& project = addProject(data, "P-1");
        addRow(project, NHS, {});
        for (int column : c.columns)
            project.fundingRow(1).amount(column) = Amount::number(1.0f);
        // A second row of zeros in every column counts for nothing.
        addRow(project, NHS, {});
        for (int column = 1; column <= 7; ++column)
            project.fundingRow(2).amount(column) = Amount::number(0.0f);
        EXPECT_EQ(value("Six-Year TIP:", "Number of Projects:"), c.sixYears) << c.name;
        EXPECT_EQ(value("Five-Year TIP:", "Number of Projects:"), c.fiveYears) << c.name;
        EXPECT_EQ(value("First Year:", "Number of Projects:"), c.firstYear) << c.name;
        EXPECT_EQ(value("Committed:", "Number of Projects:"), c.committed) << c.name;
        EXPECT_EQ(bodyLines().at(2), "Number of Projects in Listings: 1 ") << c.name;
    }
}

TEST_F(StatisticsReport, AProjectIsOfTheClassOfItsFirstRow) {
    Project& project = addProject(data, "T-2");
    addRow(project, FTA, {{3, {2.0f, "C"}}});
    addRow(project, NHS, {{3, {3.0f, "C"}}, {2, {1.0f, "D"}}});
    EXPECT_EQ(value("Five-Year TIP:", "Transit Dollars:"), "  6.000 M");
    EXPECT_EQ(value("Five-Year TIP:", "Highway Dollars:"), "  0.000 M");
    EXPECT_EQ(value("Five-Year TIP:", "Dollars % Transit:"), " 100");
    EXPECT_EQ(value("Five-Year TIP:", "Dollars % Highway:"), "    0 ");
    EXPECT_EQ(value("First Year:", "Transit Dollars:"), "  1.000 M");
}

TEST_F(StatisticsReport, LargeFiguresAndNegativeTotalsKeepTheirPlaces) {
    // 123.456 in year 2 of a highway project and -123.456 in year 2 of a transit one:
    // the five-year total is 0, so the highway share (positive) cannot be divided
    // by it and is shown as 0, as is the transit share, which is not positive.
    addRow(addProject(data, "H-1"), NHS, {{3, {123.456f, "C"}}});
    addRow(addProject(data, "T-1"), FTA, {{3, {-123.456f, "C"}}});
    EXPECT_EQ(value("Five-Year TIP:", "Highway Dollars:"), "123.456 M");
    // A negative figure is below 100 and below 10: two blanks.
    EXPECT_EQ(value("Five-Year TIP:", "Transit Dollars:"), "  -123.456 M");
    EXPECT_EQ(value("Five-Year TIP:", "Total Dollars:"), "  0.000 M");
    EXPECT_EQ(value("Five-Year TIP:", "Dollars % Highway:"), "    0 ");
    EXPECT_EQ(value("Five-Year TIP:", "Dollars % Transit:"), "    0 ");
}

TEST_F(StatisticsReport, FiguresFromTenThousandUpKeepTheirThousandths) {
    // 12345.678 is held as 12345.677734375 and, with 1.5 committed, adds up to
    // 12347.177734375: they read back from 12345.678 and 12347.178 (seven digits gave
    // 12345.680 and 12347.180).
    addRow(addProject(data, "H-1"), NHS, {{1, {1.5f, "C"}}, {3, {12345.678f, "C"}}});
    EXPECT_EQ(value("Five-Year TIP:", "Total Dollars:"), "12345.678 M");
    EXPECT_EQ(value("Six-Year TIP:", "Total Dollars:"), "12347.178 M");
}

TEST_F(StatisticsReport, FirstYearSplitsTakeFederalSourcesOnly) {
    // Federal rows in the first year: NHS 10 at 80/15/5 and FTA 2 at 50/25/25; the
    // LOCAL and OTHER rows and the NHS amount of year 2 are left out.
    Project& project = addProject(data, "S-1");
    addRow(project, NHS, {{2, {10.0f, "C"}}, {3, {7.0f, "C"}}});
    addRow(project, FTA, {{2, {2.0f, "C"}}});
    addRow(project, LOCAL, {{2, {4.0f, "C"}}});
    addRow(project, OTHER, {{2, {6.0f, "C"}}});
    EXPECT_EQ(
        value("First Year Splits For Federal Sources (Assumes No Exceptions):", "Federal Funds:"),
        "  9.000 M");  // 8 + 1
    EXPECT_EQ(
        value("First Year Splits For Federal Sources (Assumes No Exceptions):", "State Funds:"),
        "  2.000 M");  // 1.5 + 0.5
    EXPECT_EQ(
        value("First Year Splits For Federal Sources (Assumes No Exceptions):", "Local Funds:"),
        "  1.000 M");  // 0.5 + 0.5
    EXPECT_EQ(
        value("First Year Splits For Federal Sources (Assumes No Exceptions):", "Total Funds:"),
        " 12.000 M");
}

// ---------------------------------------------------------------------------------
// Check Data

TEST(CheckDataExtract, OneLinePerFundedCellByDivisionAndListingOrder) {
    DataSet data;
    data.divisions.resize(2);
    addFundSources(data);
    const char* headings[] = {" 1998-99", "1999-00", "2000-01", "2001-02",
                              "2002-03",  "2003-04", "2004-05"};
    for (int k = 1; k <= 7; ++k)
        data.yearHeadings[static_cast<std::size_t>(k - 1)] = headings[k - 1];
    Project& other = addProject(data, "R-1", 2);
    addRow(other, FTA, {{2, {0.75f, "C"}}});
    Project& funded = addProject(data, "HW-101", 1);
    funded.field(field::pin) = "123456";
    funded.field(field::lettingDate) = "06/99";
    funded.field(field::projectType) = "BRIDGE";
    funded.field(field::jurisdiction) = "Lake County";
    funded.field(field::municipality) = "Lakeside";
    // Funded in three years; a zero in year 1 and an empty year 2 give no line.
    addRow(funded, NHS,
           {{1, {1.25f, "P"}}, {2, {0.0f, "R"}}, {4, {12.5f, "C"}}, {7, {100.0f, "C"}}});
    addProject(data, "HW-7", 1);
    data.orderAt(1) = 3;  // HW-7, HW-101, R-1
    data.orderAt(2) = 2;
    data.orderAt(3) = 1;

    // Columns: TIP number 1, PIN 11, heading 21 (trimmed), code 30, amount 39 (7
    // wide, to 45), phase 47, letting date 50, project type 60, jurisdiction 71,
    // municipality 87.
    auto cell = [](const std::string& heading, const std::string& amount, const char* phase) {
        return "HW-101" + blanks(4) + "123456" + blanks(4) + heading + blanks(2) + "NHS" +
               blanks(6) + amount + blanks(1) + phase + blanks(2) + "06/99" + blanks(5) + "BRIDGE" +
               blanks(5) + "Lake County" + blanks(5) + "Lakeside";
    };
    // R-1 has no PIN, letting date, type or places: the empty texts still move the
    // carriage to their columns, the last to 87.
    std::string r1 = "R-1" + blanks(17) + "1999-00" + blanks(2) + "FTA" + blanks(6) + "  0.750" +
                     blanks(1) + "C" + blanks(39);
    EXPECT_TRUE(sameLines(checkDataLines(data),
                          crlf({
                              "   ",  // HW-7: no funding, only its line of three blanks
                              "   ",
                              cell("1998-99", "  1.250", "P"),
                              cell("2001-02", " 12.500", "C"),
                              cell("2004-05", "100.000", "C"),
                              "   ",
                              r1,
                          })));
}

TEST(CheckDataExtract, AFieldPastTheNextColumnGoesOnAPassOfItsOwn) {
    DataSet data;
    data.divisions.resize(1);
    addFundSources(data);
    data.yearHeadings[0] = "1998-99";
    Project& project = addProject(data, "LONG-TIP-123");  // 12 characters: past column 11
    project.field(field::pin) = "9";
    addRow(project, NHS, {{1, {12345.0f, "C"}}});  // "12345.000" runs to column 47
    // The TIP number ends at 12, so the PIN's pass starts a line end and 10 blanks; the
    // amount fills 39 to 47 and the phase, due at 47, takes a pass of its own; the empty
    // fields then move the carriage to 50, 60, 71 and 87.
    std::string expected = "   \r\nLONG-TIP-123\r\n" + blanks(10) + "9" + blanks(9) + "1998-99" +
                           blanks(2) + "NHS" + blanks(6) + "12345.000\r\n" + blanks(46) + "C" +
                           blanks(39) + "\r\n";
    EXPECT_EQ(checkDataLines(data), expected);
}

// ---------------------------------------------------------------------------------
// Meridian

class MeridianTable : public testing::Test {
  protected:
    MeridianTable() {
        addFundSources(data);
        for (const char* name : {"Highway", "Transit", "Bicycle", "Freight", "Other"}) {
            int n = ++data.planProjectTypeCount;
            data.planProjectTypes[static_cast<std::size_t>(n - 1)] = {n, name};
        }
    }

    // The amount of each type's line, from column 35.
    std::vector<std::string> typeAmounts() {
        std::string bytes = printPlanTypeTable(data);
        std::vector<std::string> amounts;
        std::size_t from = 0;
        for (int k = 1; k <= data.planProjectTypeCount; ++k) {
            std::size_t end = bytes.find("\r\n", from);
            amounts.push_back(bytes.substr(from + 34, end - from - 34));
            from = end + 2;
        }
        return amounts;
    }

    DataSet data;
};

TEST_F(MeridianTable, SharesOfThePlanTypes) {
    struct Case {
        std::vector<std::string> fields;
        std::vector<std::string> amounts;  // types 1 to 5; 10 million in year 1
    } cases[] = {
        {{"2.60", "4.40"}, {"  0.000", "  6.000", "  0.000", "  4.000", "  0.000"}},
        {{"1.00"}, {" 10.000", "  0.000", "  0.000", "  0.000", "  0.000"}},
        {{}, {"  0.000", "  0.000", "  0.000", "  0.000", " 10.000"}},  // the last type
        {{"0.50"}, {"  0.000", "  0.000", "  0.000", "  0.000", " 10.000"}},
        {{"0", "0", "0", "0"}, {"  0.000", "  0.000", "  0.000", "  0.000", " 10.000"}},
        {{" 3.45", "", "1.55"}, {"  5.500", "  0.000", "  4.500", "  0.000", "  0.000"}},
        // A digit beyond the five types has no line to go to: not counted.
        {{"7.00"}, {"  0.000", "  0.000", "  0.000", "  0.000", " 10.000"}},
        {{"2.60", "7.40"}, {"  0.000", "  6.000", "  0.000", "  0.000", "  0.000"}},
    };
    for (const Case& c : cases) {
        data.projectCount = 0;
        data.project(1) = Project();
        Project& project = addProject(data, "M-1");
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            project.field(field::planType1 + static_cast<int>(i)) = c.fields[i];
        // Year 1 counts; the committed and post columns do not.
        addRow(project, NHS, {{1, {3.0f, "C"}}, {2, {10.0f, "C"}}, {7, {8.0f, "C"}}});
        EXPECT_EQ(typeAmounts(), c.amounts) << testing::PrintToString(c.fields);
    }
}

TEST_F(MeridianTable, AShareIsRoundedOnceFromTheSingleItIsHeldAs) {
    // 12 % of 833.354 is 100.00248, held as the single 100.00247955, which reads back
    // from 100.00248: 100.002. Its seven digits, 100.0025, would round up to 100.003.
    Project& project = addProject(data, "M-1");
    project.field(field::planType1) = "1.12";
    addRow(project, NHS, {{2, {833.354f, "C"}}});
    EXPECT_EQ(typeAmounts(),
              (std::vector<std::string>{"100.002", "  0.000", "  0.000", "  0.000", "  0.000"}));
}

TEST_F(MeridianTable, WholeTable) {
    data = DataSet();
    for (std::string name : {"Highway Preservation", "Transit", "Other"}) {
        int n = ++data.planProjectTypeCount;
        data.planProjectTypes[static_cast<std::size_t>(n - 1)] = {n, name};
    }
    addFundSources(data);
    // M-1: 75 % type 1, 25 % type 2 of 8 + 4: 9 and 3.
    Project& shared = addProject(data, "M-1");
    shared.field(field::planType1) = "1.75";
    shared.field(field::planType1 + 1) = "2.25";
    addRow(shared, NHS, {{2, {8.0f, "C"}}, {3, {4.0f, "C"}}});
    // M-2 names no type: its 105.5 of year 3 goes to the last type.
    addRow(addProject(data, "M-2"), FTA, {{1, {7.0f, "C"}}, {4, {105.5f, "C"}}, {7, {9.0f, "C"}}});

    // Total 117.5. Percents: 900 / 117.5 = 7.66 -> " 8%"; 300 / 117.5 = 2.55 -> " 3%";
    // 10550 / 117.5 = 89.79 -> "90%", at column 30. Amounts at column 35.
    EXPECT_TRUE(sameLines(printPlanTypeTable(data),
                          crlf({
                              "Highway Preservation" + blanks(9) + " 8%" + blanks(2) + "  9.000",
                              "Transit" + blanks(22) + " 3%" + blanks(2) + "  3.000",
                              "Other" + blanks(24) + "90%" + blanks(2) + "105.500",
                              // "Total", the next print zone (15), then column 35.
                              "Total" + blanks(29) + "117.500",
                          }) + "\f\r\n"));
}

TEST_F(MeridianTable, NoFundingGivesZeroPercentages) {
    addRow(addProject(data, "M-1"), NHS, {{1, {3.0f, "C"}}});
    // With a total of 0 every percentage is 0: a blank (below 10), "0" and "%".
    auto zero = [](const std::string& name) {
        return name + blanks(29 - static_cast<int>(name.size())) + " 0%" + blanks(2) + "  0.000";
    };
    EXPECT_TRUE(sameLines(printPlanTypeTable(data),
                          crlf({zero("Highway"), zero("Transit"), zero("Bicycle"), zero("Freight"),
                                zero("Other"), "Total" + blanks(29) + "0.000"}) +
                              "\f\r\n"));
}

}  // namespace
}  // namespace tip
