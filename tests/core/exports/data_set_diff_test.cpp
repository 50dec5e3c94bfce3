// The amendment report on the basic fixture against an earlier copy changed in code:
// how projects are matched (TIP number, then PIN), what counts as a change, the order
// of the report, the text report to the byte, and the escaping of the CSV and HTML.
#include <gtest/gtest.h>

#include <functional>

#include "exports/data_set_diff.h"
#include "exports/diff_report.h"
#include "exports/revision_classes.h"
#include "print/page_model.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

// Searches from 1, as projects are numbered from 1, and returns the data set's own project, so an
// assignment through the result changes that data set. A number that is not found throws, which
// fails the test at once instead of letting it go on with the wrong project.
Project& numbered(DataSet& data, const std::string& tip) {
    for (int p = 1; p <= data.projectCount; ++p) {
        if (data.project(p).tipNumber() == tip) return data.project(p);
    }
    throw std::runtime_error("no project " + tip);
}

// A project's differences in short: "+N2" added, "-N8" deleted, otherwise the TIP
// number, "<N9" when renumbered from N9, ">Regional Programs" when moved from there,
// "{PIN}" per field changed, "[STP P 3 0.250:]" per funding cell (old:new).
std::string shortForm(const ProjectDiff& diff) {
    // An added or deleted project ends here, so its fields and funding cells never appear in the
    // short form.
    if (diff.kind == ProjectDiff::Kind::Added) return "+" + diff.tipNumber;
    if (diff.kind == ProjectDiff::Kind::Deleted) return "-" + diff.tipNumber;
    std::string text = diff.tipNumber;
    if (diff.renumbered) text += " <" + diff.oldTipNumber;
    if (diff.moved) text += " >" + diff.oldDivision;
    for (const FieldChange& change : diff.fields)
        text += " {" + diffFieldName(change.field) + "}";
    for (const FundingChange& cell : diff.funding) {
        // A missing amount is written as nothing, which tells it from a zero. "[STP P 2 0.250:]"
        // is money that left column 2, and "[STP P 3 :0.250]" is money that came to column 3.
        text += " [" + cell.fundSource + " " + cell.phase + " " + std::to_string(cell.column) +
                " " + (cell.oldAmount ? formatThousandths(*cell.oldAmount) : "") + ":" +
                (cell.newAmount ? formatThousandths(*cell.newAmount) : "") + "]";
    }
    return text;
}

// The comparison classed by the default rules, as the reports take it.
ClassifiedDiff classified(const DataSet& present, const DataSet& earlier) {
    // The present data set goes first and the earlier one second. Swapped, added projects would be
    // reported as deleted and the net changes would turn their sign.
    return classifyDiff(compareDataSets(present, earlier), defaultRevisionRules());
}

// Each test starts with the present data and the earlier data equal, then changes one or both, so
// the differences found are just those the test made.
class DataSetDiffTest : public test::DataDirTest {
  protected:
    // The copies must be taken after load(), or they would not hold the fixture.
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        pristine = data;
        earlier = data;
    }

    // Compares the two data sets as they stand at the call. The order of the comparison is kept,
    // so an expected list checks the order of the projects as well as their differences.
    std::vector<std::string> differences() const {
        std::vector<std::string> found;
        for (const ProjectDiff& diff : compareDataSets(data, earlier).projects)
            found.push_back(shortForm(diff));
        return found;
    }

    DataSet pristine;  // the fixture as loaded
    DataSet earlier;
};

// The empty fundSources shows that a fund source without a net change is left out, not listed with
// zeros.
TEST_F(DataSetDiffTest, TheSameDataSetHasNoDifference) {
    DataSetDiff diff = compareDataSets(data, earlier);
    EXPECT_FALSE(diff.anyDifference());
    EXPECT_TRUE(diff.fundSources.empty());
}

TEST_F(DataSetDiffTest, MatchesProjectsByTipNumberThenByPin) {
    // The change function takes the present data set first and the earlier one second, and may
    // alter either of them.
    struct Case {
        const char* name;
        std::function<void(DataSet& present, DataSet& earlier)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // N2 has no PIN: a new number is a project deleted and one added.
        {"added and deleted",
         [](DataSet&, DataSet& old) { numbered(old, "N2").field(field::tipNumber) = "N8"; },
         {"+N2", "-N8"}},
        {"renumbered by PIN",
         [](DataSet&, DataSet& old) { numbered(old, "N1").field(field::tipNumber) = "N9"; },
         {"N1 <N9"}},
        {"PIN held by two present projects",
         [](DataSet& now, DataSet& old) {
             // The earlier N9 has no partner by number, and its PIN now fits both N1 and N10, so
             // it is paired with neither. N10 still matches by number and shows only its new PIN.
             numbered(old, "N1").field(field::tipNumber) = "N9";
             numbered(now, "N10").field(field::pin) = "4123.45";
         },
         {"+N1", "N10 {PIN}", "-N9"}},
        {"PIN held by two unmatched earlier projects",
         [](DataSet&, DataSet& old) {
             // Here the doubt is on the earlier side: N9 and N11 both hold the PIN of the present
             // N1. Nothing is paired, and the four projects come out as two added and two deleted.
             numbered(old, "N1").field(field::tipNumber) = "N9";
             Project& other = numbered(old, "N10");
             other.field(field::tipNumber) = "N11";
             other.field(field::pin) = "4123.45";
         },
         {"+N1", "+N10", "-N9", "-N11"}},
        {"PIN of a project matched by TIP number",
         [](DataSet&, DataSet& old) {
             // The PIN given to N8 is that of N10, but N10 has already been matched by its number
             // and can't be taken again. N8 is therefore deleted, not renumbered to N10.
             Project& gone = numbered(old, "N2");
             gone.field(field::tipNumber) = "N8";
             gone.field(field::pin) = "538201";
         },
         {"+N2", "-N8"}},
        {"moved division",
         [](DataSet& now, DataSet&) { numbered(now, "R5").divisionIndex = 1; },
         {"R5 >Regional Programs"}},
        {"funding cell moved to another year",
         [](DataSet& now, DataSet&) {
             // Amount and phase are swapped together because the phase belongs to the cell. The
             // 0.250 in phase P then leaves column 2 and arrives in column 3 as two funding
             // changes.
             FundingRow& row = numbered(now, "N1").fundingRow(1);
             std::swap(row.amount(2), row.amount(3));
             std::swap(row.phase(2), row.phase(3));
         },
         {"N1 [STP P 2 0.250:] [STP P 3 :0.250]"}},
        {"phase change only",
         [](DataSet& now, DataSet&) { numbered(now, "N1").fundingRow(1).phase(1) = "R"; },
         {"N1 [STP C 1 1.500:] [STP R 1 :1.500]"}},
        // An empty cell and 0 move no money.
        {"empty cell made 0",
         [](DataSet& now, DataSet&) { numbered(now, "N1").fundingRow(1).amount(5).setZero(); },
         {}},
        // Two rows of one fund source and phase are one cell.
        {"row split in two",
         [](DataSet& now, DataSet&) {
             Project& project = numbered(now, "N10");
             // Rows are counted from 1, so the raised count is also the index of the new row.
             // Without raising it the row would not belong to the project.
             FundingRow& half = project.fundingRow(++project.fundingCount);
             half.fundSourceIndex = project.fundingRow(1).fundSourceIndex;
             // The other columns are emptied so that the new row adds money in column 3 alone.
             // There 1.5 and 1.6 make up the 3.1 the single row held.
             half.amounts.fill(Amount::empty());
             half.amount(3) = Amount::number(1.5f);
             half.phase(3) = "C";
             project.fundingRow(1).amount(3) = Amount::number(1.6f);
         },
         {}},
    };
    // Both data sets are reset for each case, since a case may have changed either one and its
    // edits would otherwise carry over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = pristine;
        earlier = pristine;
        c.change(data, earlier);
        EXPECT_EQ(differences(), c.expected);
    }
}

TEST_F(DataSetDiffTest, SummarisesTheNetChangeByFundSourceAndYear) {
    // The cell held 0.25, so 1.0 adds 750 thousandths. Amount columns count from 1 and the
    // summary's from 0: column 2 here is columns[1] below.
    numbered(data, "N1").fundingRow(1).amount(2) = Amount::number(1.0f);  // STP +0.75
    numbered(data, "N2").fundingRow(1).amount(7) = Amount::empty();       // STATE -1
    numbered(earlier, "R5").field(field::tipNumber) = "R6";  // deleted and added: no net change
    DataSetDiff diff = compareDataSets(data, earlier);
    // Just two fund sources remain: the CMAQ money of R5 is taken off with R6 and put back with
    // R5, which cancels out.
    ASSERT_EQ(diff.fundSources.size(), 2u);
    EXPECT_EQ(diff.fundSources[0].fundSource, "STP");
    EXPECT_EQ(diff.fundSources[0].columns[1], 750);
    EXPECT_EQ(diff.fundSources[0].programYears(), 750);
    EXPECT_EQ(diff.fundSources[1].fundSource, "STATE");
    EXPECT_EQ(diff.fundSources[1].columns[6], -1000);
    // Column 7 lies after the five program years, so the loss of 1.000 shows in columns[6] but not
    // in the program year sum.
    EXPECT_EQ(diff.fundSources[1].programYears(), 0);
    // The total is kept by column, so the gain in one and the loss in the other are not set off
    // against each other.
    EXPECT_EQ(diff.total.columns[1], 750);
    EXPECT_EQ(diff.total.columns[6], -1000);
}

TEST_F(DataSetDiffTest, DescriptionChangesAreTheLinesRemovedAndAdded) {
    std::vector<std::string> removed, added;
    // The lines a, c and d stay in order in both texts and are not reported. That leaves b as
    // removed, and x and e as added.
    diffLines({"a", "b", "c", "d"}, {"a", "x", "c", "d", "e"}, removed, added);
    EXPECT_EQ(removed, std::vector<std::string>{"b"});
    EXPECT_EQ(added, (std::vector<std::string>{"x", "e"}));
    removed.clear();
    added.clear();
    // When two lines change places, one of them can count as kept and the other is removed and
    // added again. Either choice is accepted, so only the sum of 2 is checked.
    diffLines({"a", "b"}, {"b", "a"}, removed, added);
    EXPECT_EQ(removed.size() + added.size(), 2u);
}

// The amendments come first whatever their division, each project with its class and
// reasons; the net change by fund source and year closes the report.
TEST_F(DataSetDiffTest, TextReport) {
    // One differing heading is enough for the report to say that the years were rolled. The
    // amounts are still compared column by column.
    earlier.yearHeadings[0] = "2025-26";
    // The PIN is left alone, so the project is paired through it once its number differs. The
    // reference stays on the same project after the number is changed.
    Project& renumbered = numbered(earlier, "N1");
    renumbered.field(field::tipNumber) = "N9";
    renumbered.field(field::lettingDate) = "";
    renumbered.descriptionLine(2) = "two lanes";
    numbered(earlier, "N10").divisionIndex = 2;
    // 0.300 to 0.800: +0.500 is 166.7 % of the total, over the 100 % of totals to $2M.
    numbered(earlier, "R5").fundingRow(1).amount(2) = Amount::number(0.3f);

    // N1 counts both as renumbered and as changed, since its letting date and description differ
    // too. The summary therefore reads 1 renumbered, 1 moved and 2 changed for three projects. R5
    // alone moves money: its 0.500 is the net change of the amendments, the 2027-28 figure and the
    // sum for years 1-5.
    const std::string expected =
        "TIP Amendment Report\r\n"
        "\r\n"
        "The years were rolled: the year headings of the earlier data set differ from the "
        "present ones. Its funding is compared column by column under the present headings.\r\n"
        "\r\n"
        "Projects: 0 added, 0 deleted, 1 renumbered, 1 moved to another division, 2 changed\r\n"
        "Amendments: 1, net change +0.500\r\n"
        "Administrative modifications: 2, net change 0.000\r\n"
        "Classed by the default rules\r\n"
        "\r\n"
        "Amendments\r\n"
        "\r\n"
        "Regional Programs\r\n"
        "R5      changed\r\n"
        "    Class: Amendment\r\n"
        "    Reason: cost change +0.500 of 0.300 (166.7 %) over 100 % for totals up to $2M\r\n"
        "    Fund     Phase Year             Old       New    Change\r\n"
        "    CMAQ     P     2027-28        0.300     0.800     0.500\r\n"
        "\r\n"
        "Administrative modifications\r\n"
        "\r\n"
        "North County\r\n"
        "N1      renumbered from N9\r\n"
        "    Class: Administrative modification\r\n"
        "    Reason: scope: review\r\n"
        "    Letting Date: (empty) -> 06/2027\r\n"
        "    Description:\r\n"
        "      - two lanes\r\n"
        "      + two lanes to four lanes\r\n"
        "N10     moved from Regional Programs\r\n"
        "    Class: Administrative modification\r\n"
        "    Reason: no amendment rule applies\r\n"
        "\r\n"
        "Net change in funding (millions of dollars)\r\n"
        "Fund Source   Committed    2027-28    2028-29    2029-30    2030-31    2031-32"
        "  Years 1-5       Post\r\n"
        "CMAQ              0.000      0.500      0.000      0.000      0.000      0.000"
        "      0.500      0.000\r\n"
        "Total             0.000      0.500      0.000      0.000      0.000      0.000"
        "      0.500      0.000\r\n";
    EXPECT_EQ(diffReportText(classified(data, earlier)), expected);
}

// The printed report reads, page by page as a printer lays it out, as the text report's
// lines, each at its own column of the sixteen-pitch font, eight lines an inch.
TEST_F(DataSetDiffTest, ThePrintedReportIsTheTextReportOnPortraitPages) {
    // A changed PIN and a removed amount give the report both a field line and a funding table
    // while it still fits on one page.
    numbered(earlier, "N1").field(field::pin) = "111";
    numbered(data, "N2").fundingRow(1).amount(7) = Amount::empty();
    ClassifiedDiff diff = classified(data, earlier);
    std::string text = diffReportText(diff);
    PrintedDocument printed = interpretPrintStream(diffReportPrinted(diff));
    ASSERT_EQ(printed.pages.size(), 1u);
    const PrintedPage& page = printed.pages.front();
    EXPECT_EQ(page.orientation, PageOrientation::Portrait);

    std::vector<std::string> lines;
    // Each line of the text, the last included, ends in CR LF. The final step thus lands exactly
    // on text.size() and ends the loop.
    for (std::size_t from = 0; from < text.size(); from = text.find("\r\n", from) + 2)
        lines.push_back(text.substr(from, text.find("\r\n", from) - from));
    // The width of one character in points: 72 points an inch over 16.66 characters an inch, about
    // 4.32.
    constexpr double Cell = 72 / 16.66;
    // Counts the printed runs apart from the lines. An empty line has no run but still takes up
    // its height, so the two indexes drift apart.
    std::size_t run = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t first = lines[i].find_first_not_of(' ');
        if (first == std::string::npos) continue;  // an empty line prints nothing
        SCOPED_TRACE(lines[i]);
        ASSERT_LT(run, page.runs.size());
        const TextRun& placed = page.runs[run++];
        // The printed run leaves out the leading blanks, which show in its position instead, and
        // any trailing blanks are cut off before comparing.
        std::string trimmed = lines[i].substr(first, lines[i].find_last_not_of(' ') + 1 - first);
        EXPECT_EQ(std::string(placed.text.begin(), placed.text.end()), trimmed);
        // The left margin is 18 points. A line indented by four blanks starts at 18 + 4 * 4.32,
        // about 35.3.
        EXPECT_NEAR(placed.x, 18 + static_cast<double>(first) * Cell, 1e-6);
        EXPECT_NEAR(placed.baseline - page.runs.front().baseline, 9.0 * static_cast<double>(i),
                    1e-6);
    }
    // Checks the other direction: the page holds no text beyond the lines of the text report.
    EXPECT_EQ(run, page.runs.size());
}

TEST_F(DataSetDiffTest, CsvQuotesAndHtmlEscapesTheDataTexts) {
    // Only the present name changes, yet the CSV below lists N10 as moved: divisions are compared
    // by name, not by index.
    data.division(1).name = "Roads & <Bridges>";
    Project& project = numbered(data, "N1");
    // The byte e9 is an accented e in the one-byte character set of the data. Both reports must
    // write it as the two UTF-8 bytes c3 a9.
    project.descriptionLine(2) = "say \"caf\xe9\" <script>alert(1)</script>";
    ClassifiedDiff diff = classified(data, earlier);

    std::string csv = diffReportCsv(diff);
    // Quotes are doubled inside a quoted field, while the ampersand and angle brackets stay as
    // they are, since they mean nothing in CSV.
    EXPECT_NE(
        csv.find(
            "Project,Roads & <Bridges>,N1,Administrative modification,Description line added,,,,,"
            "\"say \"\"caf\xc3\xa9\"\" <script>alert(1)</script>\",\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(csv.find("Project,Roads & <Bridges>,N10,Administrative "
                       "modification,Moved,Division,,,North County,"
                       "Roads & <Bridges>,\r\n"),
              std::string::npos)
        << csv;

    std::string html = diffReportHtml(diff);
    EXPECT_NE(html.find("<h3>Roads &amp; &lt;Bridges&gt;</h3>"), std::string::npos) << html;
    EXPECT_NE(html.find("<li><ins>say &quot;caf\xc3\xa9&quot; &lt;script&gt;alert(1)&lt;/script&gt;"
                        "</ins></li>"),
              std::string::npos)
        << html;
    // Looks through the whole page, not just the description, for a tag that came through
    // unescaped.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // With position 0, rfind can match only at the start, so this tests that the page begins with
    // the doctype.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
}

// A value a spreadsheet would run as a formula, in a field or a description line,
// opens as text: the CSV report guards it as the spreadsheet export does.
TEST_F(DataSetDiffTest, CsvWritesFormulaLikeValuesAsText) {
    struct Case {
        const char* value;
        const char* field;  // as the CSV holds it
    };
    // An apostrophe goes before a leading =, @, tab or minus sign, and the guarded value is put in
    // quotes even without a comma, as "-x" shows. The value -1.5 also starts with a minus sign but
    // is a number, so it stays bare and can still be calculated with.
    const Case cases[] = {
        {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"@SUM(1+1)", "\"'@SUM(1+1)\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"\tx", "\"'\tx\""},
        {"-x", "\"'-x\""},
        {"-1.5", "-1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Only the present data is reset, because this test never changes the earlier data.
        data = pristine;
        Project& project = numbered(data, "N1");
        // The same value goes into a field and a description line, since the report writes these
        // as different kinds of rows and both must be guarded.
        project.field(field::lettingDate) = c.value;
        project.descriptionLine(2) = c.value;
        std::string csv = diffReportCsv(classified(data, earlier));
        // The old value 06/2027 stands before the new one, so this row also shows that an ordinary
        // date is written without an apostrophe.
        EXPECT_NE(csv.find("Project,North County,N1,Administrative modification,Field,"
                           "Letting Date,,,06/2027," +
                           std::string(c.field) + ",\r\n"),
                  std::string::npos)
            << csv;
        // An added line has no old value, so the columns before the new text stay empty.
        EXPECT_NE(csv.find("Project,North County,N1,Administrative modification,"
                           "Description line added,,,,," +
                           std::string(c.field) + ",\r\n"),
                  std::string::npos)
            << csv;
    }
}

}  // namespace
}  // namespace tip
