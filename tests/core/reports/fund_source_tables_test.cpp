// The tables by fund source, as bytes worked out from their layouts: Table 1 on its two
// pages (federal fund sources, then the others) with the available funds it fills in,
// Modified Table 1 with construction phases only, Table 2 by project type with its
// highway and transit totals, and Table 4 of the first three program years. Where a
// move to the footer takes the paper is read from the printed page.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "print/page_model.h"
#include "reports/fund_source_tables.h"
#include "support/printed_pages.h"
#include "support/test_support.h"

namespace tip {
namespace {

using test::sameLines;

const std::string Esc = "\x1b";
const std::string Pitch12 = Esc + "(0U" + Esc + "(sp12h12vsb6T" + Esc + "&l0C";
const std::string Pitch16 = Esc + "(0U" + Esc + "(sp16.66h9.5vsb6d" + Esc + "&l0C";
const std::string FormFeed = "\f\r\n";

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string underscores(int n) {
    return std::string(static_cast<std::size_t>(n), '_');
}

std::string advance(int n) {
    return Esc + "&l" + std::to_string(n) + "C\r\n" + Esc + "&l0C";
}

// Compares a table's stream, cut at its moves to the footer, with the expected pieces.
void expectPieces(const std::string& bytes, const std::vector<std::string>& expected) {
    std::vector<std::string> pieces = test::cutAtFooterMoves(bytes);
    ASSERT_EQ(pieces.size(), expected.size()) << "pieces around the moves to the footer";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i + 1));
        EXPECT_TRUE(sameLines(pieces[i], expected[i]));
    }
}

// Where moveToFooter takes the paper, as printed: the footnotes begin 290/48 inch below
// the line verticalPosition counts from, which lies 16/48 above the title on every page
// (two advances of 8 on the first page; four on a continuation, less the 16 that
// verticalPosition gives back). So on each page the first footnote stands 274/48 below
// the title, at column 19 in the sixteen-pitch font.
void expectFootnotesUnderTheTitles(const std::string& table, std::string_view firstFootnote,
                                   const std::vector<std::string_view>& titles) {
    PrintedDocument printed = interpretPrintStream(table);
    ASSERT_EQ(printed.pages.size(), titles.size());
    std::vector<test::PlacedText> footnotes = test::findPrinted(printed, firstFootnote);
    ASSERT_EQ(footnotes.size(), titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        std::vector<test::PlacedText> title = test::findPrinted(printed, titles[i]);
        ASSERT_EQ(title.size(), 1u);
        const test::PlacedText& footnote = footnotes[i];
        EXPECT_EQ(footnote.page, title[0].page);
        EXPECT_DOUBLE_EQ(footnote.run.baseline - title[0].run.baseline, test::fortyEighths(274));
        EXPECT_NEAR(footnote.run.x, test::LandscapeLeftEdge + 18 * test::Pitch16Cell, 1e-9);
        EXPECT_NEAR(footnote.run.font.pitch, 16.66, 1e-9);
    }
}

// One pass over a printed line: each text padded with blanks to its column. The
// columns must leave room for the texts before them.
std::string placed(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string line;
    int column = 1;
    for (const auto& [at, text] : pieces) {
        EXPECT_GE(at, column) << "the text before column " << at << " reaches past it";
        line += blanks(at - column) + text;
        column = at + static_cast<int>(text.size());
    }
    return line;
}

// What follows the units line, the last line of the common frame.
std::string afterFrame(const std::string& bytes) {
    std::string units = "(In Millions of Dollars)" + advance(8);
    std::size_t at = bytes.find(units);
    EXPECT_NE(at, std::string::npos) << "no units line";
    return at == std::string::npos ? std::string() : bytes.substr(at + units.size());
}

class FundSourceTablesTest : public testing::Test {
  protected:
    FundSourceTablesTest() {
        const char* headings[] = {"1998-99", "1999-00", "2000-01", "2001-02",
                                  "2002-03", "2003-04", "  2005"};
        for (int k = 1; k <= 7; ++k)
            data.yearHeadings[static_cast<std::size_t>(k - 1)] = headings[k - 1];
        run.settings.showDate = DateShown::No;
        run.settings.decimalPlaces = DecimalPlaces::Three;
        run.headingLines = {"Metro Planning Organization", "Transportation Improvement Program"};
    }

    // Adds a fund source; a federal one has the shares 80, 20, 0, the others 0, 0, 100.
    // Returns its position.
    int addFundSource(const std::string& code, const std::string& description, int tableRow,
                      bool federal, const std::string& availableFunds = "",
                      std::array<std::string, 3> yearAvailable = {}) {
        FundSource source;
        source.code = code;
        source.description = description;
        source.tableRow = tableRow;
        source.shares = federal ? std::array<int, 3>{80, 20, 0} : std::array<int, 3>{0, 0, 100};
        source.availableFunds = availableFunds;
        source.yearAvailable = std::move(yearAvailable);
        data.fundSources.push_back(source);
        return static_cast<int>(data.fundSources.size());
    }

    void addProjectType(int category, const std::string& code, int groupNumber,
                        const std::string& text1, const std::string& text2) {
        ProjectType type;
        type.category = category;
        type.code = code;
        type.groupNumber = groupNumber;
        type.groupText = {text1, text2};
        data.projectTypes.push_back(type);
    }

    // A funding row of fund source f: amounts by year column, phases by year column.
    static FundingRow funding(int f, std::map<int, float> amounts,
                              std::map<int, std::string> phases = {}) {
        FundingRow row;
        row.fundSourceIndex = f;
        for (const auto& [column, amount] : amounts)
            row.amount(column) = Amount::number(amount);
        for (const auto& [column, phase] : phases)
            row.phase(column) = phase;
        return row;
    }

    // Returns the project's slot.
    int addProject(const std::string& tipNumber, const std::string& type,
                   std::vector<FundingRow> rows) {
        Project& project = data.project(++data.projectCount);
        project.field(field::tipNumber) = tipNumber;
        project.field(field::projectType) = type;
        for (FundingRow& row : rows)
            project.fundingRow(++project.fundingCount) = std::move(row);
        data.resetProjectOrder();
        return data.projectCount;
    }

    DataSet data;
    TableRun run;
    TableMemory memory;
};

// ---------------------------------------------------------------------------------------
// Table 1

// Stops 54, 67, 79, 91, 103, 115, 127, 139, 151; left margin 19; headings centred over
// "________" (8): "Estimated" and "Available" (9) get no blank, "5-Year" (6) one, "Total"
// (5) 1.5 -> 2, the 8-character year names none, "Post" (4) two, the year headings
// "1998-99" (7) 0.5 -> 0 and "2005" (4) two.
std::string table1Headings() {
    return advance(8) + advance(8) + Pitch16 + placed({{54, "Estimated"}}) + advance(6) +
           placed({{54, "Available"},
                   {67, " 5-Year"},
                   {79, "Commit'd"},
                   {91, "1st Year"},
                   {103, "2nd Year"},
                   {115, "3rd Year"},
                   {127, "4th Year"},
                   {139, "5th Year"},
                   {151, "  Post"}}) +
           advance(6) +
           placed({{19, "Fund Source"},
                   {54, " Funds*"},
                   {67, "  Total"},
                   {79, "1998-99"},
                   {91, "1999-00"},
                   {103, "2000-01"},
                   {115, "2001-02"},
                   {127, "2002-03"},
                   {139, "2003-04"},
                   {151, "  2005"}}) +
           advance(2) +
           placed({{19, underscores(24)},
                   {54, underscores(9)},
                   {67, underscores(8)},
                   {79, underscores(8)},
                   {91, underscores(8)},
                   {103, underscores(8)},
                   {115, underscores(8)},
                   {127, underscores(8)},
                   {139, underscores(8)},
                   {151, underscores(8)}}) +
           advance(6);
}

const std::string FirstTable1Footnote =
    "All federal-aid funds include a 20% non-federal share unless otherwise noted.  The State "
    "provides the non-federal share for all projects";

// Each footnote at 19 followed by advance(6), one more before the last, none after it.
std::string table1Footnotes() {
    return placed({{19, FirstTable1Footnote}}) + advance(6) +
           placed({{19,
                    "under state jurisdiction.  For projects not under state jurisdiction, the "
                    "20% match may be required from the agency of jurisdiction.  "}}) +
           advance(6) +
           placed({{19,
                    "However, the State has traditionally supplied 3/4 of the non-federal share "
                    "for most non-state highway projects through Greystone funds"}}) +
           advance(6) +
           placed({{19,
                    "and 1/2 of the non-federal share of most transit projects.  Funding shown "
                    "as `Local' is beyond that required to match federal funds."}}) +
           advance(6) + advance(6) +
           placed({{19,
                    "* If funding availability was unknown at the TIP update, it was assumed to "
                    "be equal to the five-year total."}});
}

// A line of amounts: the label at 19, the available funds from column 52 (three blanks
// before the figure), the five-year total at 67 and the seven year columns from 79 on.
std::string table1Line(const std::string& label, const std::string& available,
                       const std::array<std::string, 8>& figures) {
    return placed({{19, label},
                   {52, "   " + available},
                   {67, figures[0]},
                   {79, figures[1]},
                   {91, figures[2]},
                   {103, figures[3]},
                   {115, figures[4]},
                   {127, figures[5]},
                   {139, figures[6]},
                   {151, figures[7]}});
}

class Table1Test : public FundSourceTablesTest {
  protected:
    Table1Test() {
        stp = addFundSource("STP", "Surface Transportation Program", 1, true, "12.5");
        stpMatch = addFundSource("STPL", "STP Local Match", 1, false, "1");
        cmaq = addFundSource("CMAQ", "CMAQ", 2, true, "0");
        single = addFundSource("X", "X", 3, true, "2");
        state = addFundSource("STATE", "State Funds", 4, false, "8");
        addFundSource("TOTAL", "Total", 5, false);
        unplaced = addFundSource("NOROW", "Unplaced", 0, false);
        cmaqProject = addProject("ALB001", "HWY",
                                 {funding(stp, {{1, 0.5f}, {2, 2.5f}, {3, 1.25f}, {7, 1.0f}}),
                                  funding(cmaq, {{2, 4.5f}})});
        addProject("ALB002", "HWY",
                   {funding(stpMatch, {{4, 1.5f}}), funding(single, {{2, 2.0f}}),
                    funding(unplaced, {{2, 9.0f}})});
        addProject("ALB003", "HWY", {funding(state, {{1, 3.0f}})});
    }

    int stp, stpMatch, cmaq, single, state, unplaced, cmaqProject;
};

// Gathered: row 1 (STP, federal, and STPL, not federal) 0.5 | 2.5 1.25 1.5 0 0 | 1.0, its
// five-year total s = 5.25; row 2 (CMAQ) 4.5 in the first year; row 3 (X, whose one-letter
// description is no label) 2.0; row 4 (State Funds) 3.0 committed only; row 5 is the
// grand-total row "Total". NOROW has no row: ALB002's row of it gives the error line.
// Column totals 3.5 | 9.0 1.25 1.5 0 0 | 1.0, five-year grand total 11.75.
TEST_F(Table1Test, BothPagesOfTheTable) {
    std::string frame =
        Esc + "&l1O" + Esc + "&l6D" + Pitch12 + advance(8) + advance(8) + blanks(60) + "Table 1" +
        advance(10) +  // 9 + (111 - 7) / 2 = 61
        blanks(8) +    // the empty stamp still goes to column 9
        blanks(42) + "Metro Planning Organization" + advance(8) +         // 9 + 84 / 2 = 51
        blanks(47) + "Transportation Improvement Program" + advance(8) +  // 47.5 -> 48
        // "Obligations by Fund Source By Program Year (1999-04)" (52): 38.5 -> 38
        blanks(37) + "Obligations by Fund Source By Program Year (1999-04)" + advance(8) +
        blanks(51) + "(In Millions of Dollars)" + advance(8);  // 52.5 -> 52
    // verticalPosition 58 after the frame.
    std::string errors =
        "Error: Fund source for project ALB002 is not in the list." + advance(10);  // 68

    // Page 1, the federal fund sources: row 1 by STP, row 2 by CMAQ, whose availability
    // of 0 shows as its row's five-year total 4.5; X is no label, STPL and State Funds
    // belong to page 2. Headings to 104, the two rows to 120.
    std::string federal =
        advance(8) +
        table1Line(
            "Surface Transportation Program", " 12.500",
            {"  5.250", "  0.500", "  2.500", "  1.250", "  1.500", "    0", "    0", "  1.000"}) +
        advance(8) +
        table1Line("CMAQ", "  4.500",
                   {"  4.500", "    0", "  4.500", "    0", "    0", "    0", "    0", "    0"}) +
        // Subtotal: available 12.5 + 4.5 = 17; five-year 5.25 + 4.5 = 9.75; columns
        // 0.5 | 2.5 + 4.5 = 7 1.25 1.5 0 0 | 1.0. The available funds at 54 + 1.
        advance(2) + placed({{19, underscores(24)}}) + advance(8) +
        placed({{19, "Subtotal (Federal Including Match)"},
                {55, " 17.000"},
                {67, "  9.750"},
                {79, "  0.500"},
                {91, "  7.000"},
                {103, "  1.250"},
                {115, "  1.500"},
                {127, "    0"},
                {139, "    0"},
                {151, "  1.000"}}) +
        advance(8);  // 122 + 8 + 8 = 138

    // Page 2: four advance(8) less 16 put verticalPosition at 16; "Table 1 (Continued)"
    // (19) at 9 + 92 / 2 = 55; advance(10) to 26, the headings to 62.
    std::string continuation = Pitch12 + advance(8) + advance(8) + advance(8) + advance(8) +
                               blanks(54) + "Table 1 (Continued)" + advance(10);

    // Row 1 again, in full, under STPL; row 4 with only committed funds (s = 0).
    std::string other =
        advance(8) +
        table1Line(
            "STP Local Match", "  1.000",
            {"  5.250", "  0.500", "  2.500", "  1.250", "  1.500", "    0", "    0", "  1.000"}) +
        advance(8) +
        table1Line("State Funds", "  8.000",
                   {"    0", "  3.000", "    0", "    0", "    0", "    0", "    0", "    0"}) +
        // Subtotal: available 1 + 8 = 9; five-year 5.25; columns 0.5 + 3 = 3.5 | 2.5 ...
        advance(2) + placed({{19, underscores(24)}}) + advance(8) +
        placed({{19, "Subtotal (Other State and Local)"},
                {55, "  9.000"},
                {67, "  5.250"},
                {79, "  3.500"},
                {91, "  2.500"},
                {103, "  1.250"},
                {115, "  1.500"},
                {127, "    0"},
                {139, "    0"},
                {151, "  1.000"}}) +
        advance(8) +  // 96
        // The grand total: available 17 + 9 = 26, and every gathered row, X's 2.0 in the
        // first year too, although row 1 stands on both pages.
        advance(10) +
        placed({{19, "Total"},
                {55, " 26.000"},
                {67, " 11.750"},
                {79, "  3.500"},
                {91, "  9.000"},
                {103, "  1.250"},
                {115, "  1.500"},
                {127, "    0"},
                {139, "    0"},
                {151, "  1.000"}}) +
        advance(6);  // 112

    std::string table = printTable1(data, run, memory);
    expectPieces(table, {frame + errors + table1Headings() + federal,
                         table1Footnotes() + FormFeed + continuation + table1Headings() + other,
                         table1Footnotes() + FormFeed});
    expectFootnotesUnderTheTitles(table, FirstTable1Footnote, {"Table 1", "Table 1 (Continued)"});
}

TEST_F(Table1Test, AnAvailabilityOfZeroKeepsTheFiveYearTotalOfTheFirstPrinting) {
    printTable1(data, run, memory);
    EXPECT_EQ(memory.availableFunds, (std::map<int, std::string>{{cmaq, "4.5"}}));

    // CMAQ's funding grows to 6 in the first year: the five-year total shows it, the
    // available funds stay 4.5, and so does the federal subtotal of them (12.5 + 4.5).
    data.project(cmaqProject).fundingRow(2).amount(2) = Amount::number(6.0f);
    std::string second = printTable1(data, run, memory);
    std::string cmaqLine =
        table1Line("CMAQ", "  4.500",
                   {"  6.000", "    0", "  6.000", "    0", "    0", "    0", "    0", "    0"});
    EXPECT_NE(second.find(advance(8) + cmaqLine + advance(2)), std::string::npos);
    EXPECT_NE(second.find(placed({{19, "Subtotal (Federal Including Match)"}, {55, " 17.000"}})),
              std::string::npos);
    EXPECT_EQ(memory.availableFunds.at(cmaq), "4.5");
}

TEST_F(Table1Test, AvailableFundsStandOneColumnFurtherRightForEachBlankOfTheirText) {
    struct Case {
        std::string text;
        std::string written;  // from column 52
    } cases[] = {
        {"12.5", "    12.500"},      // three blanks
        {"7 5", "      7.000"},      // one blank in the first six characters: four
        {"7 5 5", "       7.000"},   // two blanks: five
        {"7 5 5 5", "     7.000"},   // three blanks: three again
        {"7.5000 1", "     7.500"},  // the blank is the seventh character
    };
    for (const Case& c : cases) {
        data.fundSources[static_cast<std::size_t>(stp - 1)].availableFunds = c.text;
        std::string table = printTable1(data, run, memory);
        std::string line =
            placed({{19, "Surface Transportation Program"}, {52, c.written}, {67, "  5.250"}});
        EXPECT_NE(table.find(line), std::string::npos) << c.text;
    }
}

// Only the phases C, S, F and V count: STP's row keeps 1 + 0.5 + 0.25 + 0.125 = 1.875 of
// its years 1 to 4, nothing committed (phase P) and not its 2.0 of design in year 5;
// CMAQ's row, funded in design only, is not printed.
TEST_F(FundSourceTablesTest, ModifiedTable1CountsConstructionPhasesOnly) {
    int stp = addFundSource("STP", "Surface Transportation Program", 1, true, "12.5");
    int cmaq = addFundSource("CMAQ", "CMAQ", 2, true, "3");
    addFundSource("TOTAL", "Total", 3, false);
    addProject("ALB001", "HWY",
               {funding(stp, {{1, 4.0f}, {2, 1.0f}, {3, 0.5f}, {4, 0.25f}, {5, 0.125f}, {6, 2.0f}},
                        {{1, "P"}, {2, "C"}, {3, "S"}, {4, "F"}, {5, "V"}, {6, "D"}}),
                funding(cmaq, {{2, 5.0f}}, {{2, "D"}})});
    std::string table = printTable1(data, run, memory, Table1Form::Construction);

    // "Modified Table 1" (16): 9 + 47.5 = 56.5 -> 56; the subtitle (65): 9 + 23 = 32.
    EXPECT_NE(table.find(advance(8) + blanks(55) + "Modified Table 1" + advance(10)),
              std::string::npos);
    EXPECT_NE(table.find(advance(8) + blanks(31) +
                         "Construction Obligations by Fund Source By Program Year (1999-04)" +
                         advance(8)),
              std::string::npos);
    EXPECT_NE(table.find(blanks(54) + "Table 1 (Continued)" + advance(10)), std::string::npos);

    std::string stpLine = table1Line(
        "Surface Transportation Program", " 12.500",
        {"  1.875", "    0", "  1.000", "  0.500", "  0.250", "  0.125", "    0", "    0"});
    EXPECT_NE(table.find(table1Headings() + advance(8) + stpLine + advance(2)), std::string::npos);
    EXPECT_EQ(table.find("CMAQ"), std::string::npos);
    EXPECT_NE(table.find(placed({{19, "Total"},
                                 {55, " 12.500"},
                                 {67, "  1.875"},
                                 {79, "    0"},
                                 {91, "  1.000"},
                                 {103, "  0.500"},
                                 {115, "  0.250"},
                                 {127, "  0.125"},
                                 {139, "    0"},
                                 {151, "    0"}})),
              std::string::npos);
}

// A row whose fund source has no row, a row number below 1 or no entry of the table at
// all cannot be placed: each gives the error line and counts nowhere.
TEST_F(FundSourceTablesTest, FundingRowsThatNoRowTakesGiveErrorLines) {
    int stp = addFundSource("STP", "Surface Transportation Program", 1, true, "12.5");
    int negative = addFundSource("NEG", "Negative Row", -1, true, "1");
    addFundSource("TOTAL", "Total", 2, false);
    addProject("ALB001", "HWY", {funding(stp, {{2, 1.0f}}), funding(negative, {{2, 2.0f}})});
    addProject("ALB002", "HWY", {funding(99, {{2, 4.0f}}), funding(0, {{2, 8.0f}})});
    std::string body = afterFrame(printTable1(data, run, memory));

    std::string errors = "Error: Fund source for project ALB001 is not in the list." + advance(10) +
                         "Error: Fund source for project ALB002 is not in the list." + advance(10) +
                         "Error: Fund source for project ALB002 is not in the list." + advance(10);
    EXPECT_EQ(body.substr(0, errors.size()), errors);
    EXPECT_NE(body.find(placed({{19, "Total"}, {55, " 12.500"}, {67, "  1.000"}})),
              std::string::npos);
}

// A code that stands twice names its later entry, as when the division files are read:
// a row that names the earlier one counts in the later one's row.
TEST_F(FundSourceTablesTest, AFundingRowCountsInTheRowOfTheLaterEntryOfItsCode) {
    int earlier = addFundSource("DUP", "Earlier Entry", 1, true, "1");
    addFundSource("DUP", "Later Entry", 2, true, "2");
    addFundSource("TOTAL", "Total", 3, false);
    addProject("ALB001", "HWY", {funding(earlier, {{2, 1.0f}})});
    std::string table = printTable1(data, run, memory);
    EXPECT_EQ(table.find("Earlier Entry"), std::string::npos);
    EXPECT_NE(table.find(placed({{19, "Later Entry"}, {52, "     2.000"}, {67, "  1.000"}})),
              std::string::npos);
}

// Figures from 10 000 up keep their third decimal: 14230.133 and 9124.125 in the first
// year add up, in single precision, to 23354.2578125, shown as 23354.258 (seven digits
// gave 23354.260). NHS's availability of 0 takes its row's five-year total as the number
// itself, 14230.133; with STP's 1.5 the available funds add up to 14231.6328125.
TEST_F(FundSourceTablesTest, FiguresFromTenThousandUpKeepTheirThousandths) {
    int nhs = addFundSource("NHS", "National Highway System", 1, true, "0");
    int stp = addFundSource("STP", "Surface Transportation Program", 2, true, "1.5");
    addFundSource("TOTAL", "Total", 3, false);
    addProject("ALB001", "HWY", {funding(nhs, {{2, 14230.133f}}), funding(stp, {{2, 9124.125f}})});
    std::string table = printTable1(data, run, memory);
    EXPECT_NE(table.find(table1Line("National Highway System", "14230.133",
                                    {"14230.133", "    0", "14230.133", "    0", "    0", "    0",
                                     "    0", "    0"})),
              std::string::npos);
    EXPECT_NE(table.find(placed({{19, "Subtotal (Federal Including Match)"},
                                 {55, "14231.633"},
                                 {67, "23354.258"},
                                 {79, "    0"},
                                 {91, "23354.258"}})),
              std::string::npos);
    EXPECT_EQ(memory.availableFunds.at(nhs), "14230.133");
}

// ---------------------------------------------------------------------------------------
// Table 2

class Table2Test : public FundSourceTablesTest {
  protected:
    Table2Test() {
        // Columns 1 and 2 highway types, 3 the highway total, 4 and 5 transit types, 6 the
        // transit total, 7 the total. The first transit type (BUS, column 4) follows a
        // type of category 1: h = 4 - 1 = 3, N = 7.
        addProjectType(1, "HWY", 1, "Highway", "Capacity");
        addProjectType(1, "BR", 2, "Bridge", "Repair");
        addProjectType(1, "HTOT", 3, "Highway", "Total");
        addProjectType(2, "BUS", 4, "Transit", "Vehicles");
        addProjectType(2, "RAIL", 5, "Rail", "Service");
        addProjectType(4, "TTOT", 6, "Transit", "Total");
        addProjectType(4, "ALL", 7, "", "Total");
        stp = addFundSource("STP", "Surface Transportation Program", 1, true);
        fta = addFundSource("FTA", "Federal Transit", 2, true);
        local = addFundSource("LOCAL", "Local", 2, false);
        addFundSource("TOTAL", "Total", 3, false);
        unplaced = addFundSource("NOROW", "Unplaced", 0, false);
    }

    int stp, fta, local, unplaced;
};

// Stops 44 + 10 (k - 1), those right of h = 3 three further: 44 54 64 | 77 87 97 107.
std::string table2Headings() {
    // Banners: width 77 - 44 - 4 = 29 and 107 - 77 - 1 = 29; " Highway Projects " (18):
    // (29 - 2 - 18) / 2 = 4.5 -> 4 dashes before, 28 - 23 = 5 after, then "|".
    std::string banners =
        placed({{44, "|---- Highway Projects -----|"}, {77, "|---- Transit Projects -----|"}});
    // The k-th heading at the k-th stop, centred over 9 and followed by two blanks:
    // 7 letters 1, 6 letters 1.5 -> 2, 4 letters 2.5 -> 2, 5 letters 2, 8 letters 0.5 -> 0,
    // none 4.5 -> 4.
    std::string line1 = placed({{44, " Highway  "},
                                {54, "  Bridge  "},
                                {64, " Highway  "},
                                {77, " Transit  "},
                                {87, "  Rail  "},
                                {97, " Transit  "},
                                {107, "    " + blanks(2)}});
    std::string line2 = placed({{9, "Fund Source"},
                                {44, "Capacity  "},
                                {54, "  Repair  "},
                                {64, "  Total  "},
                                {77, "Vehicles  "},
                                {87, " Service  "},
                                {97, "  Total  "},
                                {107, "  Total  "}});
    std::string rule = placed({{9, underscores(27)},
                               {44, underscores(9)},
                               {54, underscores(9)},
                               {64, underscores(9)},
                               {77, underscores(9)},
                               {87, underscores(9)},
                               {97, underscores(9)},
                               {107, underscores(9)}});
    return advance(8) + advance(8) + Pitch16 + banners + advance(8) + line1 + advance(6) + line2 +
           advance(2) + rule + advance(8) + advance(8);
}

std::string table2Figures(const std::string& label, const std::array<std::string, 7>& figures) {
    return placed({{9, label},
                   {44, figures[0]},
                   {54, figures[1]},
                   {64, figures[2]},
                   {77, figures[3]},
                   {87, figures[4]},
                   {97, figures[5]},
                   {107, figures[6]}});
}

// Years 1 to 5 only. Row 1 (STP): HWY 1 + 2 = 3 in column 1, BR 0.25 in column 2, and
// 0.5 of a project typed HTOT in column 3; all highway: G = 3.75. Row 2 (FTA and Local):
// BUS 4 + 1 = 5 in column 4, transit. Column totals 3, 0.25, 0.5, 5; grand total 8.75.
TEST_F(Table2Test, HighwayAndTransitTotalsAndTheTotalLine) {
    addProject("T1", "HWY", {funding(stp, {{1, 5.0f}, {2, 1.0f}, {3, 2.0f}, {7, 3.0f}})});
    addProject("T2", "BUS", {funding(fta, {{2, 4.0f}}), funding(local, {{2, 1.0f}})});
    addProject("T3", "HTOT", {funding(stp, {{4, 0.5f}})});
    addProject("T4", "FERRY", {funding(stp, {{2, 16.0f}})});
    addProject("T5", "BR", {funding(unplaced, {{2, 7.0f}}), funding(stp, {{5, 0.25f}})});
    std::string table = printTable2(data, run);

    // "Five-Year Obligations By Fund Source By Project Type (1999-04)" (62): 9 + 24.5 =
    // 33.5 -> 34.
    EXPECT_NE(
        table.find(advance(8) + blanks(33) +
                   "Five-Year Obligations By Fund Source By Project Type (1999-04)" + advance(8)),
        std::string::npos);
    std::string errors = "Error: Project type `FERRY' for project T4 is not in the list." +
                         advance(8) + "Error: Fund source for project T5 is not in the list." +
                         advance(8);
    std::string rows =
        table2Figures("Surface Transportation Program",
                      {"  3.000", "  0.250", "  3.750", "    0", "    0", "    0", "  3.750"}) +
        advance(8) +
        // The row's two labels each on a line of their own, its figures on the last.
        placed({{9, "Federal Transit"}}) + advance(8) +
        table2Figures("Local",
                      {"    0", "    0", "    0", "  5.000", "    0", "  5.000", "  5.000"}) +
        advance(8);
    // The highway total sums columns 1 and 2 only (3.25, not the rows' 3.75), the transit
    // total columns 4 and 5; the total is the grand total.
    std::string total =
        advance(8) + table2Figures("Total", {"  3.000", "  0.250", "  3.250", "  5.000", "    0",
                                             "  5.000", "  8.750"});
    EXPECT_TRUE(sameLines(afterFrame(table), errors + table2Headings() + rows + total + FormFeed));
}

// Rows 1 to 31 stand one a line from 106 (the frame's 58 and the headings' 48) to 346.
// Row 32 has two labels, at 354 and 362: the second would pass the page's last line
// (360), so the row begins the next page, under "Table 2 (Continued)" and the headings.
// The total line has two labels as well, each on its own line.
TEST_F(Table2Test, ARowThatWouldPassThePagesLastLineBeginsTheNextPage) {
    data.fundSources.clear();
    std::vector<FundingRow> rows;
    for (int r = 1; r <= 31; ++r) {
        int f = addFundSource("R" + std::to_string(r), "Row " + std::to_string(r), r, true);
        rows.push_back(funding(f, {{2, 1.0f}}));
    }
    rows.push_back(funding(addFundSource("SA", "Shared A", 32, true), {{2, 1.5f}}));
    rows.push_back(funding(addFundSource("SB", "Shared B", 32, false), {{3, 0.5f}}));
    addFundSource("TOTAL", "Total, All Fund Sources", 33, false);
    addFundSource("GRAND", "Grand Total", 33, false);
    for (std::size_t first = 0; first < rows.size(); first += MaxFundingRows) {
        std::size_t end = std::min(rows.size(), first + MaxFundingRows);
        addProject("T" + std::to_string(first), "HWY",
                   std::vector<FundingRow>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                           rows.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    std::string table = printTable2(data, run);

    std::string continuation = Pitch12 + advance(8) + advance(8) + advance(8) + advance(8) +
                               blanks(54) + "Table 2 (Continued)" + advance(10);
    std::string expected =
        table2Figures("Row 31",
                      {"  1.000", "    0", "  1.000", "    0", "    0", "    0", "  1.000"}) +
        advance(8) + FormFeed + continuation + table2Headings() + placed({{9, "Shared A"}}) +
        advance(8) +
        table2Figures("Shared B",
                      {"  2.000", "    0", "  2.000", "    0", "    0", "    0", "  2.000"}) +
        advance(8) + advance(8) + placed({{9, "Total, All Fund Sources"}}) + advance(8) +
        table2Figures("Grand Total",
                      {" 33.000", "    0", " 33.000", "    0", "    0", "    0", " 33.000"}) +
        FormFeed;
    std::size_t at = table.find(placed({{9, "Row 31"}, {44, "  1.000"}}));
    ASSERT_NE(at, std::string::npos);
    EXPECT_TRUE(sameLines(table.substr(at), expected));

    // As the printer lays the stream out: two sheets, the second beginning with its
    // title, so no line went past the foot of the first.
    PrintedDocument printed = interpretPrintStream(table);
    ASSERT_EQ(printed.pages.size(), 2U);
    ASSERT_FALSE(printed.pages[1].runs.empty());
    EXPECT_EQ(printed.pages[1].runs.front().text, U"Table 2 (Continued)");
}

// Types whose group is 0 or beyond the 14 columns of the table have no column: their
// projects are reported and left out, and the columns stay those of groups 1 to 7.
TEST_F(Table2Test, ProjectTypesWithoutAColumnOfTheTable) {
    addProjectType(1, "NONE", 0, "", "");
    addProjectType(1, "WIDE", 15, "Wide", "Group");
    addProject("T1", "NONE", {funding(stp, {{2, 1.0f}})});
    addProject("T2", "WIDE", {funding(stp, {{2, 2.0f}})});
    addProject("T3", "HWY", {funding(stp, {{2, 0.5f}})});
    std::string expected =
        "Error: Project type `NONE' for project T1 is not in the list." + advance(8) +
        "Error: Project type `WIDE' for project T2 is not in the list." + advance(8) +
        table2Headings() +
        table2Figures("Surface Transportation Program",
                      {"  0.500", "    0", "  0.500", "    0", "    0", "    0", "  0.500"}) +
        advance(8) + advance(8) +
        table2Figures("Total",
                      {"  0.500", "    0", "  0.500", "    0", "    0", "    0", "  0.500"}) +
        FormFeed;
    EXPECT_TRUE(sameLines(afterFrame(printTable2(data, run)), expected));
}

// ---------------------------------------------------------------------------------------
// Table 4

// STP has 4.5 and 2 available in years 1 and 2 and is programmed 5 and 1.5 (its 9 in
// year 4 lies beyond the three years); CMAQ has 1 a year and nothing programmed; State
// Funds give no availability, so neither they nor their funding appear; X's description
// is one letter, so it is no line and counts in no total.
TEST_F(FundSourceTablesTest, Table4ComparesAvailableWithProgrammedAmounts) {
    int stp = addFundSource("STP", "Surface Transportation Program", 1, true, "", {"4.5", "2", ""});
    addFundSource("CMAQ", "CMAQ", 2, true, "", {"1", "1", "1"});
    int state = addFundSource("STATE", "State Funds", 3, false);
    int single = addFundSource("X", "X", 4, true, "", {"3", "", ""});
    addProject("ALB001", "HWY",
               {funding(stp, {{2, 5.0f}, {3, 1.5f}, {5, 9.0f}}), funding(state, {{2, 7.0f}}),
                funding(single, {{2, 1.0f}})});
    std::string table = printTable4(data, run);

    // "Fiscal Constraint By Fund Source By Program Year (1999-02)" (58): 9 + 26.5 = 35.5
    // -> 36.
    EXPECT_NE(table.find(advance(8) + blanks(35) +
                         "Fiscal Constraint By Fund Source By Program Year (1999-02)" + advance(8)),
              std::string::npos);

    // Stops 54 66 81 93 108 120 135 147; the headings of line 1 and 2 and "Amount" one
    // column right of theirs, "Over-" (5) centred over "_______" (7) with one blank.
    std::string headings = advance(8) + advance(8) + advance(8) + advance(8) + advance(8) +
                           Pitch16 +
                           placed({{55, "1st Year: 1999-00"},
                                   {82, "2nd Year: 2000-01"},
                                   {109, "3rd Year: 2001-02"},
                                   {136, " Total: 1999-02"}}) +
                           advance(2) +
                           placed({{55, underscores(17)},
                                   {82, underscores(17)},
                                   {109, underscores(17)},
                                   {136, underscores(17)}}) +
                           advance(8) +
                           placed({{55, "Amount"},
                                   {66, " Over-"},
                                   {82, "Amount"},
                                   {93, " Over-"},
                                   {109, "Amount"},
                                   {120, " Over-"},
                                   {136, "Amount"},
                                   {147, " Over-"}}) +
                           advance(6) +
                           placed({{19, "Fund Source"},
                                   {54, "Available"},
                                   {66, "Program"},
                                   {81, "Available"},
                                   {93, "Program"},
                                   {108, "Available"},
                                   {120, "Program"},
                                   {135, "Available"},
                                   {147, "Program"}}) +
                           advance(2) +
                           placed({{19, underscores(24)},
                                   {54, underscores(9)},
                                   {66, underscores(7)},
                                   {81, underscores(9)},
                                   {93, underscores(7)},
                                   {108, underscores(9)},
                                   {120, underscores(7)},
                                   {135, underscores(9)},
                                   {147, underscores(7)}}) +
                           advance(6);  // 58 + 40 + 24 = 122
    // The amount available at stops 54, 81, 108, 135, the over-program figure one column
    // left of 66, 93, 120, 147. STP: 5 - 4.5 = 0.5, 1.5 - 2 = -0.5, 0 - 0 = 0; in total
    // 6.5 available and 0 over. CMAQ: -1 each year, -3 in total.
    auto figures = [](const std::string& label, const std::array<std::string, 8>& values) {
        return placed({{19, label},
                       {54, values[0]},
                       {65, values[1]},
                       {81, values[2]},
                       {92, values[3]},
                       {108, values[4]},
                       {119, values[5]},
                       {135, values[6]},
                       {146, values[7]}});
    };
    std::string body =
        advance(8) +
        figures("Surface Transportation Program", {"  4.500", "  0.500", "  2.000", " -0.500",
                                                   "    0", "    0", "  6.500", "    0"}) +
        advance(8) +
        figures("CMAQ", {"  1.000", " -1.000", "  1.000", " -1.000", "  1.000", " -1.000",
                         "  3.000", " -3.000"}) +
        // Totals: 5.5 and -0.5, 3 and -1.5, 1 and -1, 9.5 and -3.
        advance(2) + placed({{19, underscores(24)}}) + advance(8) +
        figures("Total ", {"  5.500", " -0.500", "  3.000", " -1.500", "  1.000", " -1.000",
                           "  9.500", " -3.000"}) +
        advance(8);  // 122 + 16 + 18 = 156
    std::string footnotes =
        placed({{19,
                 "The `Amount Available' is the amount of authorized federal funds (including "
                 "match), including carryover funds from the period prior to 1999-00."}}) +
        advance(6) +
        placed({{19,
                 "`Overprogram' is the difference between the amount available and the amount "
                 "programmed.  Negative numbers indicate underprogramming.  The fiscal"}}) +
        advance(6) +
        placed({{19,
                 "constraint data above is shown only for the years and federal fund sources "
                 "for which it applies.  Amounts available are based upon the historic"}}) +
        advance(6) + placed({{19, "Lakeland shares of amounts allocated to NYSDOT Region 1."}});
    expectPieces(afterFrame(table), {headings + body, footnotes + FormFeed});
    expectFootnotesUnderTheTitles(
        table,
        "The `Amount Available' is the amount of authorized federal funds (including match), "
        "including carryover funds from the period prior to 1999-00.",
        {"Table 4"});
}

}  // namespace
}  // namespace tip
