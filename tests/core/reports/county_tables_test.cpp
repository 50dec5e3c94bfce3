// The tables by county (Tables 3, 5, 6 and 7) on a small data set built here, checked
// byte for byte against streams worked out from the layout rules: the columns of each
// line, the centring of the headings, the number format and the sums by hand; and the
// rounding note where it stands on the printed page.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "print/page_model.h"
#include "reports/county_tables.h"
#include "support/printed_pages.h"
#include "support/test_support.h"

namespace tip {
namespace {

const std::string Esc = "\x1b";
const std::string Pitch16 = Esc + "(0U" + Esc + "(sp16.66h9.5vsb6d" + Esc + "&l0C";
const std::string Rule24(24, '_');
const std::string Unit = "________";
const std::string Note = "NOTE: Totals may not sum due to rounding.";

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string advance(int n) {
    return Esc + "&l" + std::to_string(n) + "C\r\n" + Esc + "&l0C";
}

// One pass over a line: each text from its column, blanks before it. An empty text
// stands for nothing written there.
std::string placed(const std::vector<std::pair<int, std::string>>& texts) {
    std::string line;
    for (const auto& [column, text] : texts) {
        if (text.empty()) continue;
        auto start = static_cast<std::size_t>(column - 1);
        EXPECT_GE(start, line.size()) << "overlapping expected texts at column " << column;
        line += blanks(start - std::min(start, line.size())) + text;
    }
    return line;
}

// A label at the left margin and eight texts at the value stops.
using Values = std::array<std::string, 8>;
constexpr int Table3Margin = 25;
constexpr std::array<int, 8> Table3Stops = {55, 68, 81, 94, 107, 120, 133, 146};
constexpr int CountyMargin = 20;  // Tables 5, 6 and 7
constexpr std::array<int, 8> CountyStops = {48, 61, 74, 87, 105, 118, 131, 144};

std::string labelled(int margin, const std::array<int, 8>& stops, const std::string& label,
                     const Values& values) {
    std::vector<std::pair<int, std::string>> texts = {{margin, label}};
    for (std::size_t k = 0; k < 8; ++k)
        texts.emplace_back(stops[k], values[k]);
    return placed(texts);
}
std::string table3Line(const std::string& label, const Values& values) {
    return labelled(Table3Margin, Table3Stops, label, values);
}
std::string countyLine(const std::string& label, const Values& values) {
    return labelled(CountyMargin, CountyStops, label, values);
}

// The end of every table by county: the move to the footer, then the rounding note at
// the margin and the form feed that ends the table. `body` (the table, or its part after
// the opening) must be `expected` up to the move and the note after it; where the move
// takes the paper is seen on the printed page: the note stands 310/48 inch below the
// page's top line whatever the table printed above it, at the margin, in the sixteen-
// pitch font, the last text of the table's one page.
void expectEndingWithTheNote(const std::string& table, const std::string& body,
                             const std::string& expected, int margin) {
    std::vector<std::string> pieces = test::cutAtFooterMoves(body);
    ASSERT_EQ(pieces.size(), 2u) << "one move to the footer";
    EXPECT_TRUE(test::sameLines(pieces[0], expected));
    EXPECT_EQ(pieces[1], blanks(static_cast<std::size_t>(margin - 1)) + Note + "\f\r\n");

    PrintedDocument printed = interpretPrintStream(table);
    ASSERT_EQ(printed.pages.size(), 1u);
    std::vector<test::PlacedText> notes = test::findPrinted(printed, Note);
    ASSERT_EQ(notes.size(), 1u);
    const TextRun& note = notes[0].run;
    EXPECT_DOUBLE_EQ(note.baseline, test::FirstBaselineAtSixLines + test::fortyEighths(310));
    EXPECT_NEAR(note.x, test::LandscapeLeftEdge + (margin - 1) * test::Pitch16Cell, 1e-9);
    EXPECT_NEAR(note.font.pitch, 16.66, 1e-9);
    EXPECT_EQ(printed.pages[0].runs.back().text, note.text);
}

// decimalsAmount with 3 decimals: "###0.000", a blank before values below 100 and one
// more below 10; 0 as four blanks and "0".
const std::string Zero = "    0";

// Fund sources: 1 STP-Urb., 2 HPP, 4 CMAQ and 5 NHS are federal (a first share above
// 0); 3 SDF is not. HPP is federal but none of Table 7's five programs.
namespace source {
constexpr int stpUrban = 1;
constexpr int hpp = 2;
constexpr int sdf = 3;
constexpr int cmaq = 4;
constexpr int nhs = 5;
}  // namespace source

class CountyTablesTest : public testing::Test {
  protected:
    CountyTablesTest() {
        const char* headings[] = {"1998-99", "1999-00", "2000-01", "2001-02",
                                  "2002-03", "2003-04", "  2005"};
        for (std::size_t k = 0; k < 7; ++k)
            data.yearHeadings[k] = headings[k];
        addFundSource("STP-Urb.", 80);
        addFundSource("HPP     ", 80);
        addFundSource("SDF     ", 0);
        addFundSource("CMAQ    ", 80);
        addFundSource("NHS     ", 80);     // the code as the table holds it, blanks and all
        addDivision(1, " Albany County");  // printed without its leading blank
        addDivision(0, "Rensselaer County");
        addDivision(1, "Saratoga County");
        addDivision(2, "Regional");
        run.settings.showDate = DateShown::Yes;
        run.settings.decimalPlaces = DecimalPlaces::Three;
        run.now = {2026, 3, 4, 14, 7};
        run.headingLines = {"Lakeland Area MPO", "Transportation Improvement Program"};
    }

    void addFundSource(const std::string& code, int federalShare) {
        FundSource source;
        source.code = code;
        source.shares = {federalShare, 100 - federalShare, 0};
        data.fundSources.push_back(source);
    }

    void addDivision(int kind, const std::string& name) {
        Division division;
        division.kind = kind;
        division.name = name;
        data.divisions.push_back(division);
    }

    struct Row {
        int source;
        std::vector<std::pair<int, float>> amounts;  // year column, amount
    };

    Project& addProject(int division, const std::string& tip, const std::string& jurisdiction,
                        const std::string& functionalClass, const std::vector<Row>& rows,
                        const std::string& tableGroup = "") {
        Project& project = data.project(++data.projectCount);
        project.divisionIndex = division;
        project.field(field::tipNumber) = tip;
        project.field(field::jurisdiction) = jurisdiction;
        project.field(field::functionalClass) = functionalClass;
        project.field(field::tableGroup) = tableGroup;
        for (const Row& row : rows) {
            FundingRow& funding = project.fundingRow(++project.fundingCount);
            funding.fundSourceIndex = row.source;
            for (int c = 1; c <= YearColumnCount; ++c)
                funding.amount(c) = Amount::empty();
            for (auto [column, value] : row.amounts)
                funding.amount(column) = Amount::number(value);
        }
        data.resetProjectOrder();
        return project;
    }

    // The projects most tests print. Year columns: 1 committed, 2 to 6 the program
    // years, 7 post.
    void addProjects() {
        // Division 1, Town, rural class.
        addProject(1, "ALB1", "Town", "R07",
                   {{source::stpUrban, {{1, 5}, {2, 1.5f}, {4, 2.25f}, {7, 4}}},
                    {source::sdf, {{2, 10}}}});
        // Division 2 is of kind 0; State.
        addProject(2, "REN1", "State", "", {{source::hpp, {{3, 3}}}});
        // Kind 2, tableGroup 13: division 3's row. No jurisdiction; no class (urban).
        addProject(4, "REG1", "", "",
                   {{source::cmaq, {{2, 0.5f}, {6, 0.25f}}}, {source::nhs, {{3, 1}}}}, "13");
        // Kind 2, tableGroup 14: the kind-2 division itself, which Table 3 does not print.
        addProject(4, "REG2", "County", "r16", {{source::stpUrban, {{5, 2}}}}, "14");
        // Kind 2 without a tableGroup: the totals only.
        addProject(4, "REG3", "Village", "U14", {{source::hpp, {{2, 0.75f}, {7, 8}}}}, "");
        // Division 3, a jurisdiction of no column of its own: Other.
        addProject(3, "SAR1", "Thruway", "U14",
                   {{source::stpUrban, {{2, 0.5f}}}, {source::sdf, {{1, 1}, {3, 2}}}});
    }

    // What follows the opening of the table (title block and subtitle block, whose
    // bytes the frame's own tests work out), after checking that the opening is the
    // one this frame gives.
    std::string afterOpening(const std::string& bytes, const TableFrame& frame) const {
        ReportStream opening;
        beginLandscapeTable(opening, run, frame);
        const std::string& expected = opening.bytes();
        EXPECT_EQ(bytes.substr(0, expected.size()), expected) << frame.title;
        return bytes.substr(std::min(expected.size(), bytes.size()));
    }

    DataSet data;
    TableRun run;
};

TEST_F(CountyTablesTest, CountyRowOfAProject) {
    struct Case {
        int division;
        const char* tableGroup;
        int row;
    } cases[] = {
        {4, "13", 3},    // kind 2: tableGroup - 10
        {4, "11", 1},    //
        {4, "14", 4},    // the kind-2 division itself
        {4, "", 0},      // no tableGroup: no division
        {4, "abc", 0},   // no digits
        {4, "10", 0},    // row 0
        {4, "15", 0},    // beyond the four divisions
        {4, "13.5", 0},  // a fraction names no division
        {1, "13", 1},    // other kinds keep their own division whatever field 17 holds
        {2, "", 2},
    };
    for (const Case& c : cases) {
        Project project;
        project.divisionIndex = c.division;
        project.field(field::tableGroup) = c.tableGroup;
        EXPECT_EQ(countyRow(data, project), c.row)
            << "division " << c.division << ", tableGroup '" << c.tableGroup << "'";
    }
}

// Table 3, whole. Sums (the Total column is years 1 to 5, columns 2 to 6):
// Federal: Albany (ALB1's STP-Urb.) 5, 1.5, 0, 2.25, 0, 0, 4, total 1.5 + 2.25 = 3.75.
//   Rensselaer (REN1) 0, 0, 3, ..., total 3.
//   Saratoga: REG1 by its tableGroup 13 (0.5 + 1 + 0.25) and SAR1's STP-Urb. (0.5):
//   0, 1, 1, 0, 0, 0.25, 0, total 2.25.
//   Regional (kind 2) has no row; REG2 (row 4) and REG3 (no row) count in the totals:
//   committed 5; year 1 1.5 + 0.5 + 0.75 + 0.5 = 3.25; year 2 3 + 1 = 4; year 3 2.25;
//   year 4 2; year 5 0.25; post 4 + 8 = 12; total 3.25 + 4 + 2.25 + 2 + 0.25 = 11.75.
// All fund sources add the SDF rows: ALB1 10 in year 1 (Albany 11.5, total 13.75);
//   SAR1 1 committed and 2 in year 2 (Saratoga 1, 1, 3, 0, 0, 0.25, 0, total 4.25);
//   totals 6, 13.25, 6, 2.25, 2, 0.25, 12, 23.75.
TEST_F(CountyTablesTest, Table3Whole) {
    addProjects();
    // The frame, centred between 9 and 120 at 9 + (111 - length) / 2, halves to even:
    // "Table 3" (7) at 61; the stamp at 9 ends at 19; "Lakeland Area MPO" (17) at 56;
    // "Transportation Improvement Program" (34) at 47.5 -> 48; "Cost Summaries by
    // County (1999-04)" (34) at 48; "(In Millions of Dollars)" (24) at 52.5 -> 52.
    std::string expected = Esc + "&l1O" + Esc + "&l6D" + advance(10) + Esc + "(0U" + Esc +
                           "(sp12h12vsb6T" + Esc + "&l0C" + advance(8) + advance(8) + blanks(60) +
                           "Table 3" + advance(10) + blanks(8) + "03-04-2026" + blanks(37) +
                           "Lakeland Area MPO" + advance(8) + blanks(47) +
                           "Transportation Improvement Program" + advance(8) + blanks(47) +
                           "Cost Summaries by County (1999-04)" + advance(8) + blanks(51) +
                           "(In Millions of Dollars)" + advance(8) + Pitch16 + advance(8);
    // Headings centred over "________": (8 - length) / 2 blanks, halves to even:
    // "Post" 2, "Total" 1.5 -> 2, "2005" (the heading trimmed) 2, "1998-99" 0.5 -> 0.
    auto heading = [&](const std::string& title) {
        return advance(8) + advance(8) + advance(6) +
               table3Line("", {"Commit'd", "1st Year", "2nd Year", "3rd Year", "4th Year",
                               "5th Year", "  Post", "  Total"}) +
               advance(6) +
               table3Line(title, {"1998-99", "1999-00", "2000-01", "2001-02", "2002-03", "2003-04",
                                  "  2005", "1999-04"}) +
               advance(2) + table3Line(Rule24, {Unit, Unit, Unit, Unit, Unit, Unit, Unit, Unit});
    };
    auto line = [&](const std::string& label, const Values& values) {
        return advance(8) + table3Line(label, values);
    };
    auto totals = [&](const Values& values) {
        return advance(6) + advance(6) + advance(6) + table3Line("Totals", values);
    };
    expected +=
        heading("Federally Funded Projects") +
        line("Albany County",
             {"  5.000", "  1.500", Zero, "  2.250", Zero, Zero, "  4.000", "  3.750"}) +
        line("Rensselaer County", {Zero, Zero, "  3.000", Zero, Zero, Zero, Zero, "  3.000"}) +
        line("Saratoga County",
             {Zero, "  1.000", "  1.000", Zero, Zero, "  0.250", Zero, "  2.250"}) +
        totals({"  5.000", "  3.250", "  4.000", "  2.250", "  2.000", "  0.250", " 12.000",
                " 11.750"});
    expected += advance(8) + advance(8);
    expected +=
        heading("All Fund Sources") +
        line("Albany County",
             {"  5.000", " 11.500", Zero, "  2.250", Zero, Zero, "  4.000", " 13.750"}) +
        line("Rensselaer County", {Zero, Zero, "  3.000", Zero, Zero, Zero, Zero, "  3.000"}) +
        line("Saratoga County",
             {"  1.000", "  1.000", "  3.000", Zero, Zero, "  0.250", Zero, "  4.250"}) +
        totals({"  6.000", " 13.250", "  6.000", "  2.250", "  2.000", "  0.250", " 12.000",
                " 23.750"});
    std::string table = printTable3(data, run);
    expectEndingWithTheNote(table, table, expected, Table3Margin);
}

TEST_F(CountyTablesTest, Table3WithoutDecimals) {
    addProjects();
    run.settings.decimalPlaces = DecimalPlaces::None;
    std::string table = printTable3(data, run);
    // "####0" after three blanks, a blank more below 100 and below 10: 5 is "     5",
    // 1.5 rounds to 2, 3.75 to 4, 13.25 to 13 ("    13"); 0.25 rounds to 0 and takes
    // the blanks of a value below 1: "     0", as 0 itself does.
    std::string albanyFederal = table3Line(
        "Albany County",
        {"     5", "     2", "     0", "     2", "     0", "     0", "     4", "     4"});
    std::string allTotals = table3Line(
        "Totals", {"     6", "    13", "     6", "     2", "     2", "     0", "    12", "    24"});
    EXPECT_NE(table.find(advance(8) + albanyFederal + advance(8)), std::string::npos) << table;
    EXPECT_NE(table.find(advance(6) + allTotals + Esc + "&l "), std::string::npos) << table;
}

TEST_F(CountyTablesTest, Table3SumsInSinglePrecision) {
    // 65536 + 0.003 is 65536 again in single precision (its spacing there is 1/128):
    // the two small amounts are lost, in the federal section as in the other.
    addProject(1, "ALB1", "Town", "",
               {{source::stpUrban, {{2, 65536}}},
                {source::hpp, {{2, 0.003f}}},
                {source::sdf, {{2, 0.003f}}}});
    std::string table = printTable3(data, run);
    std::string albany =
        table3Line("Albany County", {Zero, "65536.000", Zero, Zero, Zero, Zero, Zero, "65536.000"});
    auto first = table.find(albany);
    ASSERT_NE(first, std::string::npos) << table;
    EXPECT_NE(table.find(albany, first + 1), std::string::npos) << table;
}

// The heading of Tables 5, 6 and 7 over "________": "NYSDOT" 1 blank, "Local" 1.5 -> 2,
// "County" 1, "City" and "Town" 2, "Village" 0.5 -> 0; "Urban" and "Rural" 2.
std::string countyHeading(const Values& headings) {
    return advance(8) + advance(8) + advance(6) + countyLine("County", headings) + advance(2) +
           countyLine(Rule24, {Unit, Unit, Unit, Unit, Unit, Unit, Unit, Unit});
}
const Values OwnerHeadings = {" NYSDOT", "  Local", "  Other", "  Total",
                              " County", "  City",  "  Town",  "Village"};

// The body rows: advance(8) and the line; then the totals after three advance(6).
std::string countyRows(const std::vector<std::pair<std::string, Values>>& rows,
                       const Values& totals) {
    std::string bytes;
    for (const auto& [label, values] : rows)
        bytes += advance(8) + countyLine(label, values);
    return bytes + advance(6) + advance(6) + advance(6) + countyLine("Totals", totals);
}

// Federal funding of program years 2 to 6 (columns 2 to 6):
// Urban: REG1 (class empty, row 3) 0.5 + 0.25 + 1 and SAR1 (U14, row 3) 0.5: Saratoga
//   2.25; REG3 (U14, no row) 0.75 in the total only: 3.
// Rural: ALB1 (R07) 1.5 + 2.25 = 3.75; REG2 (r16, row 4) 2: 5.75.
// Other: REN1, whose division is of kind 0 (its empty class would be urban): 3.
// Total 3 + 5.75 + 3 = 11.75. The SDF rows are not federal.
TEST_F(CountyTablesTest, Table5UrbanRuralAndOther) {
    addProjects();
    std::string table = printTable5(data, run);
    std::string body = afterOpening(
        table, {"Table 5", "Urban/Rural Federal-Aid Distribution by County (1999-04)", true, true});
    std::string expected =
        Pitch16 + advance(8) +
        countyHeading({"  Urban", "  Rural", "  Other", "  Total", "", "", "", ""}) +
        countyRows(
            {{"Albany County", {Zero, "  3.750", Zero, "  3.750", Zero, Zero, Zero, Zero}},
             {"Rensselaer County", {Zero, Zero, "  3.000", "  3.000", Zero, Zero, Zero, Zero}},
             {"Saratoga County", {"  2.250", Zero, Zero, "  2.250", Zero, Zero, Zero, Zero}},
             {"Regional", {Zero, "  2.000", Zero, "  2.000", Zero, Zero, Zero, Zero}}},
            {"  3.000", "  5.750", "  3.000", " 11.750", Zero, Zero, Zero, Zero});
    expectEndingWithTheNote(table, body, expected, CountyMargin);
}

// Federal funding of program years 2 to 6 by jurisdiction:
// Town: ALB1 3.75, also in Local and Total. State: REN1 3 in NYSDOT and Total.
// No jurisdiction: REG1 (row 3) 1.75 in Other, one error line for each of its two
// federal rows. Thruway: SAR1 0.5 in Other. County: REG2 2 in Regional's row (and
// Local). Village: REG3 0.75, no row: the totals only.
// Totals: NYSDOT 3; Local 3.75 + 2 + 0.75 = 6.5; Other 2.25; Total 11.75; County 2;
// Town 3.75; Village 0.75.
TEST_F(CountyTablesTest, Table6ByJurisdiction) {
    addProjects();
    std::string table = printTable6(data, run);
    std::string body = afterOpening(
        table,
        {"Table 6", "Federal-Aid Distribution by County and Jurisdiction (1999-04)", true, true});
    std::string expected =
        Pitch16 + advance(8) + "No jurisdiction for project REG1" + advance(6) +
        "No jurisdiction for project REG1" + advance(6) + countyHeading(OwnerHeadings) +
        countyRows(
            {{"Albany County", {Zero, "  3.750", Zero, "  3.750", Zero, Zero, "  3.750", Zero}},
             {"Rensselaer County", {"  3.000", Zero, Zero, "  3.000", Zero, Zero, Zero, Zero}},
             {"Saratoga County", {Zero, Zero, "  2.250", "  2.250", Zero, Zero, Zero, Zero}},
             {"Regional", {Zero, "  2.000", Zero, "  2.000", "  2.000", Zero, Zero, Zero}}},
            {"  3.000", "  6.500", "  2.250", " 11.750", "  2.000", Zero, "  3.750", "  0.750"});
    expectEndingWithTheNote(table, body, expected, CountyMargin);
}

TEST_F(CountyTablesTest, Table6LocalAndCityCountUnderLocalOtherTextUnderOther) {
    addProject(1, "ALB1", "Local", "", {{source::stpUrban, {{2, 1}}}});
    addProject(1, "ALB2", "City", "", {{source::stpUrban, {{3, 2}}}});
    addProject(1, "ALB3", "state", "", {{source::stpUrban, {{4, 4}}}});  // names are exact
    std::string table = printTable6(data, run);
    // Local 1 + City 2 = 3; Other 4; Total 7.
    std::string albany = countyLine(
        "Albany County", {Zero, "  3.000", "  4.000", "  7.000", Zero, "  2.000", Zero, Zero});
    EXPECT_NE(table.find(advance(8) + albany + advance(8)), std::string::npos) << table;
    EXPECT_EQ(table.find("No jurisdiction"), std::string::npos);
}

// Only STP-Urb., CMAQ and NHS rows count (HPP is federal but not one of the five):
// Town: ALB1 3.75. No jurisdiction: REG1's CMAQ 0.75 and NHS 1 (its code stands with
// trailing blanks in the table), Other in row 3, an error line each. Thruway: SAR1
// 0.5. County: REG2 2 in Regional's row. REN1 and REG3 have HPP only.
// Totals: Local 3.75 + 2 = 5.75; Other 2.25; Total 8; County 2; Town 3.75.
TEST_F(CountyTablesTest, Table7OnlyTheFivePrograms) {
    addProjects();
    std::string table = printTable7(data, run);
    std::string body = afterOpening(
        table,
        {"Table 7",
         "STP-Urb, -Flex, -Safe, NHS and CMAQ Distribution by County and Jurisdiction (1999-04)",
         true, false});
    std::string expected =
        Pitch16 + advance(8) + "No jurisdiction for project REG1" + advance(6) +
        "No jurisdiction for project REG1" + advance(6) + countyHeading(OwnerHeadings) +
        countyRows(
            {{"Albany County", {Zero, "  3.750", Zero, "  3.750", Zero, Zero, "  3.750", Zero}},
             {"Rensselaer County", {Zero, Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
             {"Saratoga County", {Zero, Zero, "  2.250", "  2.250", Zero, Zero, Zero, Zero}},
             {"Regional", {Zero, "  2.000", Zero, "  2.000", "  2.000", Zero, Zero, Zero}}},
            {Zero, "  5.750", "  2.250", "  8.000", "  2.000", Zero, "  3.750", Zero});
    expectEndingWithTheNote(table, body, expected, CountyMargin);
}

TEST_F(CountyTablesTest, Table7LeavesOutAListedCodeThatIsNotFederal) {
    addFundSource("STP-Flex", 0);  // position 6
    addProject(1, "ALB1", "Town", "", {{6, {{2, 1}}}, {source::cmaq, {{2, 2}}}});
    std::string table = printTable7(data, run);
    std::string albany = countyLine(
        "Albany County", {Zero, "  2.000", Zero, "  2.000", Zero, Zero, "  2.000", Zero});
    EXPECT_NE(table.find(advance(8) + albany + advance(8)), std::string::npos) << table;
}

}  // namespace
}  // namespace tip
