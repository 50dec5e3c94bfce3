// The project listing, read back as the printer lays it out: pages of lines, each the
// characters placed on it with the escape sequences taken out.
#include <gtest/gtest.h>

#include "reports/project_listing.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

struct Printed {
    std::vector<std::vector<std::string>> pages;
    // The same pages with every mark of each column, in the order printed: where two
    // passes put a character in one column, both are there.
    std::vector<std::vector<std::vector<std::string>>> marks;
    int resets = 0;
};

// Reads the stream: ESC E counts a reset; ESC&l<n>C with n > 0 makes the next line end
// move the paper, any other line end returns the carriage to column 1 of the same line;
// a blank places nothing over what a pass put there; other escape sequences place
// nothing; a form feed ends a page.
Printed decode(const std::string& bytes) {
    Printed printed;
    printed.pages.emplace_back();
    printed.marks.emplace_back();
    std::string line;
    std::vector<std::string> lineMarks;
    std::size_t column = 0;
    bool advancing = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\x1b') {
            if (bytes[i + 1] == 'E') {
                ++printed.resets;
                ++i;
                continue;
            }
            std::size_t end = bytes.find_first_of("CODTUd", i + 2);
            std::string code = bytes.substr(i + 1, end - i);
            if (code.starts_with("&l") && code.back() == 'C')
                advancing = std::stoi(code.substr(2)) > 0;
            i = end;
        } else if (c == '\f') {
            if (!line.empty()) {
                printed.pages.back().push_back(line);
                printed.marks.back().push_back(lineMarks);
            }
            line.clear();
            lineMarks.clear();
            column = 0;
            printed.pages.emplace_back();
            printed.marks.emplace_back();
        } else if (c == '\n') {
            if (advancing) {
                printed.pages.back().push_back(line);
                printed.marks.back().push_back(lineMarks);
                line.clear();
                lineMarks.clear();
                advancing = false;
            }
            column = 0;
        } else if (c != '\r') {
            if (line.size() <= column) {
                line.resize(column + 1, ' ');
                lineMarks.resize(column + 1);
            }
            if (c != ' ') {
                line[column] = c;
                lineMarks[column] += c;
            }
            ++column;
        }
    }
    // A page on which nothing was placed is no printed page.
    std::erase_if(printed.pages, [](const std::vector<std::string>& page) { return page.empty(); });
    std::erase_if(printed.marks, [](const auto& page) { return page.empty(); });
    return printed;
}

std::string at(const std::string& line, int column, std::size_t length) {
    return column - 1 < static_cast<int>(line.size())
               ? line.substr(static_cast<std::size_t>(column - 1), length)
               : "";
}

const char V = static_cast<char>(179);  // │

class ProjectListing : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        Project& n1 = data.project(1);
        n1.descriptionCount = 3;
        n1.descriptionLine(1) = "Widen road";
        n1.descriptionLine(2) = "from A to B";
        n1.descriptionLine(3) = "Phase two";
        n1.fundingCount = 1;
        n1.fundingRow(1) = FundingRow{};
        n1.fundingRow(1).fundSourceIndex = 1;
        n1.fundingRow(1).amount(2) = Amount::number(0.5f);
        n1.fundingRow(1).phase(2) = "r";
        headings.lines = {"Northland Regional Planning Council",
                          "Transportation Improvement Program"};
    }

    // The lines of the block whose TIP number stands at column 9 of its first line.
    std::vector<std::string> blockOf(const std::vector<std::string>& page, const std::string& tip,
                                     int lines) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (at(page[i], 9, tip.size() + 1) == tip + " ") {
                return {page.begin() + static_cast<long>(i),
                        page.begin() + static_cast<long>(i) + lines};
            }
        }
        ADD_FAILURE() << "no block " << tip;
        return {};
    }

    ListingJob job;
    ListingHeadings headings;
};

TEST_F(ProjectListing, ABlockOfSevenLinesIsLaidOutColumnByColumn) {
    Printed printed = decode(printListing(data, job, headings).bytes);
    ASSERT_EQ(printed.pages.size(), 2u);  // one page a division
    EXPECT_EQ(printed.resets, 1);
    std::vector<std::string> b = blockOf(printed.pages[0], "N1", 7);
    ASSERT_EQ(b.size(), 7u);
    // Line 1: the TIP number, the first description line, the row, its 5-year sum and cell.
    EXPECT_EQ(b[0][7], V);
    EXPECT_EQ(at(b[0], 20, 10), "Widen road");
    EXPECT_EQ(at(b[0], 61, 3), "STP");
    EXPECT_EQ(at(b[0], 74, 6), " 0.500");
    EXPECT_EQ(at(b[0], 91, 8), "  .500 R");
    EXPECT_EQ(at(b[0], 145, 23), "Res. Agency: County DPW");
    EXPECT_EQ(b[0][169], V);
    // Line 2: the TIP column's first rule and the funding rule.
    EXPECT_EQ(at(b[1], 8, 12), "\xC3" + std::string(10, '\xC4') + "\xB4");
    EXPECT_EQ(at(b[1], 60, 2), "\xC3\xC4");
    EXPECT_EQ(b[1][72], '\xC5');
    EXPECT_EQ(b[1][143], '\xB4');
    EXPECT_EQ(at(b[1], 145, 16), "Func. Class.: U3");
    // Line 3: the PIN and the totals.
    EXPECT_EQ(at(b[2], 9, 7), "4123.45");
    EXPECT_EQ(at(b[2], 61, 5), "Total");
    EXPECT_EQ(at(b[2], 74, 6), " 0.500");
    EXPECT_EQ(at(b[2], 91, 6), "  .500");
    // Line 5: the type and the phase line.
    EXPECT_EQ(at(b[4], 9, 3), "HWY");
    EXPECT_EQ(at(b[4], 61, 3), "ROW");
    EXPECT_EQ(at(b[4], 91, 6), "  .500");
    EXPECT_EQ(at(b[4], 145, 17), "AQ Status: Exempt");
    // Line 6: the rule under the TIP column running on under the description.
    EXPECT_EQ(at(b[5], 19, 1), "\xC5");
    EXPECT_EQ(at(b[5], 20, 40), std::string(40, '\xC4'));
    EXPECT_EQ(at(b[5], 60, 1), "\xB4");
    // Line 7: the letting date and the place.
    EXPECT_EQ(at(b[6], 9, 7), "06/2027");
    EXPECT_EQ(at(b[6], 20, 27), "Northtown, County Road, 2.5");
    // The lower-case phase printed as its capital; the data is only read.
    EXPECT_EQ(data.project(1).fundingRow(1).phase(2), "r");
}

TEST_F(ProjectListing, APageEndsBeforeABlockWouldPassLine58) {
    // North County gets five more blocks of seven lines (nine in all). The header takes
    // 20 lines on page 1 and each block 8, so the fifth block (20 + 5 x 8 = 60 > 58)
    // starts page 2.
    for (int i = 1; i <= 5; ++i) {
        int p = ++data.projectCount;
        data.project(p) = data.project(1);
        data.project(p).field(field::tipNumber) = "N" + std::to_string(100 + i);
    }
    data.project(4).divisionIndex = 1;  // R5 joins North County as its fourth block
    data.division(1).projectCount = 9;
    data.division(2).projectCount = 0;
    data.resetProjectOrder();
    Printed printed = decode(printListing(data, job, headings).bytes);
    ASSERT_EQ(printed.pages.size(), 2u);
    blockOf(printed.pages[0], "R5", 7);
    blockOf(printed.pages[1], "N101", 7);
}

TEST_F(ProjectListing, OnlyTheListedPagesReachTheOutput) {
    job.settings.individualPages = true;
    job.pages = parsePageList("2");
    ListingOutput output = printListing(data, job, headings);
    Printed printed = decode(output.bytes);
    ASSERT_EQ(printed.pages.size(), 1u);
    blockOf(printed.pages[0], "R5", 7);
    EXPECT_EQ(printed.resets, 1);
    EXPECT_EQ(output.bytes.find('\f'), output.bytes.size() - 3);  // one form feed, at the end
}

TEST_F(ProjectListing, EachPageIsToldAsItBegins) {
    job.settings.individualPages = true;
    job.pages = parsePageList("2");
    std::vector<std::pair<int, bool>> told;
    job.pageStarted = [&](int page, bool printed) { told.emplace_back(page, printed); };
    printListing(data, job, headings);
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
}

TEST_F(ProjectListing, AnEmptyPageListPrintsNothingOfTheListing) {
    job.settings.individualPages = true;
    job.pages = parsePageList("");
    Printed printed = decode(printListing(data, job, headings).bytes);
    EXPECT_TRUE(printed.pages.empty());
}

TEST_F(ProjectListing, BlockLinesFollowTheLongestPart) {
    Project p;
    p.descriptionCount = 12;
    EXPECT_EQ(blockLines(p, 0), 14);
    p.descriptionCount = 3;
    p.fundingCount = 1;
    EXPECT_EQ(blockLines(p, 1), 7);
    p.fundingCount = 4;
    EXPECT_EQ(blockLines(p, 2), 9);
}

// Values wider than their columns run on as printed text does: over the next column's
// blanks and through its border, which stays printed under them.
TEST_F(ProjectListing, OverlongValuesRunOnWithoutErasingTheBorders) {
    Project& n1 = data.project(1);
    // 42 characters: the 41st, a blank, falls on the border at column 60.
    n1.descriptionLine(1) = "Widen road from the river to the old mil X";
    n1.field(field::responsibleAgency) = "Department of Public Works and Transport";
    Printed printed = decode(printListing(data, job, headings).bytes);
    std::vector<std::string> b = blockOf(printed.pages[0], "N1", 7);
    ASSERT_EQ(b.size(), 7u);
    std::size_t line = 0;
    for (; line < printed.pages[0].size() && printed.pages[0][line] != b[0]; ++line) {
    }
    const std::vector<std::string>& marks = printed.marks[0][line];
    // The description: its blank leaves the border; its last character runs on.
    EXPECT_EQ(marks[59], std::string(1, V));
    EXPECT_EQ(marks[60], "XS");  // over the fund source's first letter
    // The notes: "Res. Agency: " and 40 characters from column 145 reach column 197;
    // column 170 holds both the text's character and the border.
    std::string notes = "Res. Agency: Department of Public Works and Transport";
    ASSERT_GE(marks.size(), 144 + notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        std::string expected = notes[i] == ' ' ? "" : std::string(1, notes[i]);
        if (144 + i == 169) expected = std::string(1, V) + expected;
        EXPECT_EQ(marks[144 + i], expected) << "column " << 145 + i;
    }
    // The lines below keep their borders at 60 and 170.
    for (std::size_t k = 1; k < 7; ++k)
        EXPECT_EQ(b[k][169], V) << "line " << k + 1;
}

// Year totals: padded by the value itself (a negative total is below 1), and summed
// in thousandths, where single-precision addition would print 8227.686.
TEST_F(ProjectListing, YearTotalsArePaddedByTheirValueAndSummedExactly) {
    Project& n1 = data.project(1);
    const float thousands[] = {1124.116f, 1393.489f, 2517.459f, 2121.851f, 1070.770f};
    n1.fundingCount = 5;
    for (int r = 1; r <= 5; ++r) {
        n1.fundingRow(r) = FundingRow{};
        n1.fundingRow(r).fundSourceIndex = 1;
        n1.fundingRow(r).amount(3) = Amount::number(thousands[r - 1]);
        n1.fundingRow(r).phase(3) = "C";
    }
    n1.fundingRow(1).amount(1) = Amount::number(1.0f);
    n1.fundingRow(2).amount(1) = Amount::number(-2.0f);
    Printed printed = decode(printListing(data, job, headings).bytes);
    std::vector<std::string> b = blockOf(printed.pages[0], "N1", 9);
    ASSERT_EQ(b.size(), 9u);
    const std::string& total = b[6];  // line R + 2
    EXPECT_EQ(at(total, 61, 5), "Total");
    EXPECT_EQ(at(total, 82, 8), "  -1.000");
    EXPECT_EQ(at(total, 100, 8), "8227.685");
    EXPECT_EQ(at(total, 74, 8), "8227.685");  // the five-year total runs on
    EXPECT_EQ(at(b[0], 74, 8), "8227.685");   // one fund source: its five-year sum
    EXPECT_EQ(at(b[8], 100, 8), "8227.685");  // the phase line of C
}

// Totals are worked out in thousandths and shown from them: 9000.001 + 9000.002 is
// 18000.003, which the single nearest to it (18000.00390625) would show as 18000.004 and
// its seven digits as 18000.000.
TEST_F(ProjectListing, TotalsFromSixteenThousandUpKeepTheirThousandths) {
    Project& n1 = data.project(1);
    n1.fundingCount = 2;
    for (int r = 1; r <= 2; ++r) {
        n1.fundingRow(r) = FundingRow{};
        n1.fundingRow(r).fundSourceIndex = 1;
        n1.fundingRow(r).amount(3) = Amount::number(r == 1 ? 9000.001f : 9000.002f);
        n1.fundingRow(r).phase(3) = "C";
    }
    Printed printed = decode(printListing(data, job, headings).bytes);
    std::vector<std::string> b = blockOf(printed.pages[0], "N1", 7);
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(at(b[0], 74, 9), "18000.003");  // one fund source: its five-year sum
    EXPECT_EQ(at(b[3], 61, 5), "Total");      // line R + 2
    EXPECT_EQ(at(b[3], 74, 9), "18000.003");
    EXPECT_EQ(at(b[3], 100, 9), "18000.003");
    EXPECT_EQ(at(b[5], 100, 9), "18000.003");  // the phase line of C
}

}  // namespace
}  // namespace tip
