// The web pages on the basic fixture: links to TIP numbers inside descriptions, the
// amounts, a whole project page worked out block by block, the two index pages and
// the run that writes them into tiplist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exports/web_pages.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

using test::crlf;

// The base SetUp has to run before load(), and the edits a test makes to data come after both.
// GoogleTest builds a new fixture for each test, so a changed project in one test does not reach
// the next.
class WebPages : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
    }
    // Reads what a run left on disk, so it is of use only after buildWebPages; projectPage and
    // linkTipReferences return their text and need no file.
    std::string page(const std::string& name) const {
        return test::readFile(tmp / "program" / "tiplist" / name);
    }
};

// Zero is the bare figure "0", not "0.000". A negative keeps its minus here, although the funding
// table of a project page shows a negative cell as 0: that choice is made outside formatWebAmount.
TEST_F(WebPages, AmountsHaveThreeDecimalsAndZeroIsZero) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "0"},
                                           {0.5f, "0.500"},
                                           {12.3456f, "12.346"},
                                           {1234.5f, "1234.500"},
                                           {-2, "-2.000"}}) {
        EXPECT_EQ(formatWebAmount(c.value), c.text) << c.value;
    }
}

// A project's totals are worked out in thousandths and shown from them: 9000.001 +
// 9000.002 is 18000.003, which the single nearest to it (18000.00390625) would show as
// 18000.004 and its seven digits as 18000.000.
TEST_F(WebPages, TotalsFromSixteenThousandUpKeepTheirThousandths) {
    // Both rows carry money in column 2 alone, the first program year. It counts in the five-year
    // and in the six-year sum, so the same figure is expected twice in the Construction row and
    // twice in the Total row.
    int p = projectNumbered("N2");
    Project& project = data.project(p);
    project.fundingCount = 2;
    for (int r = 1; r <= 2; ++r) {
        // A fresh row drops the fixture's own amounts, which would otherwise be added to the
        // totals.
        project.fundingRow(r) = FundingRow{};
        project.fundingRow(r).fundSourceIndex = 1;
        project.fundingRow(r).amount(2) = Amount::number(r == 1 ? 9000.001f : 9000.002f);
        project.fundingRow(r).phase(2) = "C";
    }
    std::string text = projectPage(data, p, {});
    // The cell's opening line belongs to the searched text, so a match proves that the figure
    // stands in a totals cell. The second figure is followed by "</TR>" with no line break between
    // them.
    std::string figures = "<td width=20% valign=bottom align=center>\r\n<P><H5>18000.003</font>";
    EXPECT_NE(
        text.find("<P><b><H5>Construction</B>\r\n" + figures + "\r\n" + figures + "</TR>\r\n"),
        std::string::npos);
    EXPECT_NE(
        text.find("<P><B><H5>Total</font></B>\r\n" + figures + "\r\n" + figures + "</TR>\r\n"),
        std::string::npos);
}

// A reference becomes a link when a project has that TIP number and the text around it sets it
// apart: a space or the line's start before it, and a character after it that is not part of a
// word. "B45." links, while "A123x", "toA123" and the unknown "A999" stay text. "A123" as the very
// last thing in the line stays text too.
TEST_F(WebPages, TipNumbersInADescriptionLinkToTheirPages) {
    // A12 is the beginning of A123, so the cases with both show that the whole number is matched
    // and not its first characters.
    data.division(1).tipPrefix = "A";
    data.division(2).tipPrefix = "B";
    data.project(projectNumbered("N1")).field(field::tipNumber) = "A123";
    data.project(projectNumbered("N10")).field(field::tipNumber) = "A12";
    data.project(projectNumbered("R5")).field(field::tipNumber) = "B45";
    struct Case {
        // One description line can give several written lines, because a link ends the line it is
        // on. "A12, A123, done" gives three: up to the first link, up to the second, and the rest
        // with the closing tag. The space before a reference goes into the link, as in "href=
        // A123.HTM"; at the line's start there is none.
        const char* line;
        std::vector<std::string> written;
    };
    for (const Case& c : std::vector<Case>{
             {"Widen, see A123 and B45.",
              {"<fontsize=2> Widen, see <B><A href= A123.HTM> A123</A></B>",
               " and <B><A href= B45.HTM> B45</A></B>", ".</font>"}},
             {"A12 rebuilt", {"<fontsize=2> <B><A href=A12.HTM>A12</A></B>", " rebuilt</font>"}},
             {"see A123", {"<fontsize=2> see A123</font>"}},
             {"see A123x", {"<fontsize=2> see A123x</font>"}},
             {"see A999 too", {"<fontsize=2> see A999 too</font>"}},
             {"toA123 and", {"<fontsize=2> toA123 and</font>"}},
             {"A12, A123, done",
              {"<fontsize=2> <B><A href=A12.HTM>A12</A></B>",
               ", <B><A href= A123.HTM> A123</A></B>", ", done</font>"}},
             {"a <b> & A12 c",
              {"<fontsize=2> a &lt;b&gt; &amp; <B><A href= A12.HTM> A12</A></B>", " c</font>"}},
             {"O'Neil \"Ave\"", {"<fontsize=2> O'Neil &quot;Ave&quot;</font>"}},
         }) {
        // Plain text around the links is escaped as well: <, >, & and the double quote become
        // entities, while the apostrophe stays as it is.
        EXPECT_EQ(linkTipReferences(data, c.line), crlf(c.written)) << c.line;
    }
}

// Project N1 of the fixture, with a description that links two other projects, a
// municipality to escape, and two funding rows that show every kind of cell: funded,
// zero, empty, negative, a phase folded into Construction and the post column.
class AProjectPage : public WebPages {
  protected:
    // The order matters: the project is changed first, projectPage then turns it into text, and
    // cutIntoBlocks works on that text. A change to the project after the projectPage call would
    // not show in the blocks.
    void SetUp() override {
        WebPages::SetUp();
        int p = projectNumbered("N1");
        Project& project = data.project(p);
        project.descriptionCount = 2;
        project.descriptionLine(1) = "Widen, see N10 and R5.";
        // An empty line still counts as a line of the description: it gives a paragraph of its own
        // with nothing in it.
        project.descriptionLine(2) = "";
        project.field(field::municipality) = "Main & Elm";
        project.field(field::eap) = "";
        project.fundingCount = 2;
        FundingRow& stp = project.fundingRow(1);
        stp.clear();
        stp.fundSourceIndex = data.fundSourcePosition("STP");
        // Column 1 is the committed column, 2 to 6 are the program years and 7 is the post column.
        // STP leaves 3 to 6 cleared, which gives the cells that hold no money and no phase.
        stp.amount(1) = Amount::number(1.5f);
        stp.phase(1) = "C";
        stp.amount(2) = Amount::number(2.25f);
        stp.phase(2) = "C";
        stp.amount(7) = Amount::number(3);
        stp.phase(7) = "C";
        FundingRow& local = project.fundingRow(2);
        local.clear();
        local.fundSourceIndex = data.fundSourcePosition("LOCAL");
        local.amount(3) = Amount::number(0.5f);
        local.phase(3) = "S";  // folded into Construction
        local.amount(4) = Amount::empty();
        // A negative amount is shown as 0 but keeps its phase letter, "0 P". It is not subtracted
        // from the totals, and its phase gets no row there.
        local.amount(5) = Amount::number(-1);
        local.phase(5) = "P";
        // The third number has spaces around it and still belongs to N1, so numbers are compared
        // trimmed. N2's amendment must stay out of the heading, and N1's two are joined by "and"
        // in the order of this list.
        std::vector<Amendment> amendments = {
            {"N1", "Amendment 3"}, {"N2", "Other"}, {" N1 ", "Amendment 7"}};
        text = projectPage(data, p, amendments);
        cutIntoBlocks();
    }

    // The blocks of the page in order: heading, description, funding, totals by
    // phase, other information, end.
    enum Block { Heading, Description, Funding, Totals, OtherInformation, End };

    // Block b of the page, compared with its expected lines; a differing line is named
    // by its number in the whole page.
    testing::AssertionResult blockIs(Block b, const std::vector<std::string>& lines) const {
        // A page that lacks one of the closing lines has fewer blocks than the enum names. Without
        // this check the index below would run past the end of the vector; with it the test fails
        // with the number of blocks found.
        if (static_cast<std::size_t>(b) >= blocks.size())
            return testing::AssertionFailure()
                   << "the page has only " << blocks.size() << " blocks";
        return test::sameLines(blocks[b].text, crlf(lines), blocks[b].firstLine);
    }

    std::string text;

  private:
    // A block ends with the page heading's "<BR><BR>" or with the close of a table's
    // body, "</TABLE>" (a title table closes with "</table>").
    void cutIntoBlocks() {
        int line = 1;
        blocks.push_back({"", 1});
        for (std::size_t start = 0; start < text.size(); ++line) {
            std::size_t end = text.find("\r\n", start);
            // The line break stays with its line, so the blocks put together give the page again.
            // A last line without a break runs to the end of the text.
            end = end == std::string::npos ? text.size() : end + 2;
            std::string_view piece = std::string_view(text).substr(start, end - start);
            blocks.back().text += piece;
            // The comparison is exact and minds letter case. Neither the "<BR><BR><BR>" before a
            // table nor the "<br><br>" of the page's end cuts a block, and the "</table>" of a
            // title keeps title and body together.
            if (piece == "<BR><BR>\r\n" || piece == "</TABLE>\r\n")
                blocks.push_back({"", line + 1});
            start = end;
        }
        // A page that ends right on a closing line would leave an empty block behind. It is
        // dropped, so a missing end is reported as a missing block.
        if (blocks.back().text.empty()) blocks.pop_back();
    }

    // firstLine is the number of the block's first line in the whole page, counted from 1.
    // sameLines gets it as its starting number.
    struct Part {
        std::string text;
        int firstLine;
    };
    std::vector<Part> blocks;
};

// This and the following functions give expected lines without their line breaks; crlf adds those.
// Trailing spaces, such as the one after "Or", are part of the expected text.
std::vector<std::string> headingBlock() {
    return {
        "<HTML>",
        "<center><H2>Information for TIP Project Number N1</H2></center>",
        "<center>All funds are in millions of dollars.</center>",
        "<center>This listing includes the amendment for this project of Amendment 3 and "
        "Amendment 7.</center>",
        "<BR>",
        "<B>Go To <A href=LISTINGS.HTM>Project Listings</A> Or ",
        "<A href=../tipdoc27/tipmap.htm><b>Clickable Maps</A></B>",
        "<BR><BR>",
    };
}

// The links cut the first description line into three written lines. The empty second line follows
// as "<P>" and a font tag around a single space, and one more "</font>" closes the whole cell.
std::vector<std::string> descriptionBlock() {
    return {
        "<Table border cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>",
        "<TR><td width=100% valign=bottom ALIGN=CENTER>",
        "<P><B><fontsize=2>Project Description</font>",
        "</tr>",
        "</table>",
        "<Table border cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>",
        "<TR><td width=100% valign=bottom ALIGN=left>",
        "<P>",
        "<fontsize=2> Widen, see <B><A href= N10.HTM> N10</A></B>",
        " and <B><A href= R5.HTM> R5</A></B>",
        ".</font>",
        "<P>",
        "<fontsize=2> </font>",
        "</font>",
        "</TR>",
        "</TABLE>",
    };
}

// The seven heading cells are built in a loop because they differ in their text alone. The data
// rows are written out, as their cells depend on the amounts set in AProjectPage::SetUp.
std::vector<std::string> fundingBlock() {
    std::vector<std::string> lines = {
        "<BR><BR><BR>",
        "<Table border cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>",
        "<TR><td width=100% valign=bottom ALIGN=CENTER>",
        "<P><B><fontsize=2>Funding by Federal Fiscal Year (10/1 to 9/30)</font>",
        "</tr>",
        "</table>",
        "<Table border=1 cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>",
        "<TR><td width=16% valign=bottom>",
        "<P><B><fontsize=2>Fund Source</font></B>",
    };
    for (const char* heading :
         {"2026-27", "2027-28", "2028-29", "2029-30", "2030-31", "2031-32", "Post '33"}) {
        lines.push_back("<td width=12% valign=bottom ALIGN=CENTER>");
        lines.push_back(std::string("<P><B><fontsize=2>") + heading + "</font></B>");
    }
    // The two tags differ in one letter's case, "center" for a cell with a positive amount and
    // "Center" for one without. The comparison minds case, so choosing the wrong tag fails the
    // test even where a browser would show no difference.
    const std::string funded = "<td width=12% valign=bottom align=center>";
    const std::string unfunded = "<td width=12% valign=bottom align=Center>";
    // A cell is the amount, a space and the phase. Without a phase the space remains, which is why
    // the empty cells read "0 " and the negative one "0 P". The folded phase is still shown here
    // as its own letter, S.
    std::vector<std::string> rows = {
        "</TR>",
        "<TR><td width=16% valign=bottom>",
        "<P><H5>STP</font>",
        funded,
        "<P><H5>1.500 C</font>",
        funded,
        "<P><H5>2.250 C</font>",
        unfunded,
        "<P><H5>0 </font>",
        unfunded,
        "<P><H5>0 </font>",
        unfunded,
        "<P><H5>0 </font>",
        unfunded,
        "<P><H5>0 </font>",
        funded,
        "<P><H5>3.000 C</font>",
        "<TR><td width=16% valign=bottom>",
        "<P><H5>LOCAL</font>",
        unfunded,
        "<P><H5>0 </font>",
        unfunded,
        "<P><H5>0 </font>",
        funded,
        "<P><H5>0.500 S</font>",
        unfunded,
        "<P><H5>0 </font>",
        unfunded,
        "<P><H5>0 P</font>",
        unfunded,
        "<P><H5>0 </font>",
        unfunded,
        "<P><H5>0 </font>",
        "</TR>",
        "</TABLE>",
    };
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
}

// Construction: committed 1.5, year 1 2.25 and the folded 0.5 of year 2; the post
// column's 3 counts in neither sum.
std::vector<std::string> totalsBlock() {
    // Five years are columns 2 to 6, 2.25 + 0.5 = 2.750, and six years add the committed 1.5 to
    // make 4.250. Had the -1 of column 5 counted, they would be 1.750 and 3.250. Construction is
    // the one phase with money, so its row and the Total agree.
    return {
        "<BR><BR><BR>",
        "<Table border cellspacing=1 cellpadding=9 width=65% ALIGN=CENTER>",
        "<TR><td width=65% valign=bottom ALIGN=CENTER>",
        "<P><B><H5>Funding Totals by Phase",
        "</tr>",
        "</table>",
        "<Table border=1 cellspacing=1 cellpadding=9 width=65% ALIGN=CENTER>",
        "<TR><td width=25% valign=bottom align=left>",
        "<P><B><H5>Phase</font></B>",
        "<td width=20% valign=bottom align=center>",
        "<P><B><H5>Five-Year Funding</font></B>",
        "<td width=20% valign=bottom align=center>",
        "<P><B><H5>Six-Year Funding</font></B>",
        "<TR><td width=25% valign=bottom align=left>",
        "<P><b><H5>Construction</B>",
        "<td width=20% valign=bottom align=center>",
        "<P><H5>2.750</font>",
        "<td width=20% valign=bottom align=center>",
        "<P><H5>4.250</font></TR>",
        "<TR><td width=25% valign=bottom align=left>",
        "<P><B><H5>Total</font></B>",
        "<td width=20% valign=bottom align=center>",
        "<P><H5>2.750</font>",
        "<td width=20% valign=bottom align=center>",
        "<P><H5>4.250</font></TR>",
        "</TABLE>",
    };
}

std::vector<std::string> otherInformationBlock() {
    // Two fields share a table row, left and right, so a field added or left out would move those
    // after it to the other side. The values come from the fixture, except the municipality, which
    // appears under "Location: " with its & escaped.
    std::vector<std::string> lines = {
        "<BR><BR><BR>",
        "<Table border cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>",
        "<TR><td width=100% valign=bottom ALIGN=CENTER>",
        "<P><B><fontsize=2>Other Information</font>",
        "</tr>",
        "</table>",
        "<Table border=1 cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>",
    };
    struct Pair {
        const char* leftLabel;
        const char* left;
        const char* rightLabel;
        const char* right;
    };
    for (const Pair& pair :
         std::vector<Pair>{{"TIP Number: ", "N1", "Letting Date: ", "06/2027"},
                           {"PIN: ", "4123.45", "Func. Class: ", "U3"},
                           {"Project Type: ", "HWY", "Length: ", "2.5"},
                           {"Jurisdiction: ", "County Road", "Plan Ref.: ", "A-1"},
                           {"Location: ", "Main &amp; Elm", "", "NA"},
                           {"Implementer: ", "County DPW", "Air Quality: ", "Exempt"}}) {
        lines.push_back("<TR><td width=50% valign=bottom>");
        lines.push_back(std::string("<P><B><fontsize=2>") + pair.leftLabel + "</font></B>");
        lines.push_back(std::string("<fontsize=2>") + pair.left + "</font>");
        lines.push_back("<td width=50% valign=bottom>");
        lines.push_back(std::string("<P><B><fontsize=2>") + pair.rightLabel + "</font></B>");
        lines.push_back(std::string("<fontsize=2>") + pair.right + "</font>");
        lines.push_back("</TR>");
    }
    lines.push_back("</TABLE>");
    return lines;
}

// The same five lines close LISTINGS.HTM in the test of the whole run, so a change to the page's
// end has to be made there too.
std::vector<std::string> endBlock() {
    return {"<br><br>", "<HR>", "<br><br>",
            "<A HREF= ../kesl.htm><font size=4> <B>KESL Home Page</A></B>", "</Html>"};
}

TEST_F(AProjectPage, HeadingNamesTheProjectAndEachOfItsAmendments) {
    // Each block has a test of its own, so a difference in one block is reported without hiding
    // the state of the others.
    EXPECT_TRUE(blockIs(Heading, headingBlock()));
}

TEST_F(AProjectPage, DescriptionLinksTipNumbersAndKeepsItsParagraphBreaks) {
    EXPECT_TRUE(blockIs(Description, descriptionBlock()));
}

TEST_F(AProjectPage, FundingHasAColumnAYearAndARowAFundSource) {
    EXPECT_TRUE(blockIs(Funding, fundingBlock()));
}

TEST_F(AProjectPage, TotalsByPhaseFoldPhasesAndLeaveOutThePostColumn) {
    EXPECT_TRUE(blockIs(Totals, totalsBlock()));
}

TEST_F(AProjectPage, OtherInformationPairsTheFieldsEscaped) {
    EXPECT_TRUE(blockIs(OtherInformation, otherInformationBlock()));
}

TEST_F(AProjectPage, EndsWithTheLinkHome) {
    EXPECT_TRUE(blockIs(End, endBlock()));
}

// The block tests look at the six named blocks and would miss a seventh after the end. Comparing
// the whole page with all expected lines in order closes that gap.
TEST_F(AProjectPage, IsItsBlocksAndNothingElse) {
    std::vector<std::string> lines;
    for (const auto& block : {headingBlock(), descriptionBlock(), fundingBlock(), totalsBlock(),
                              otherInformationBlock(), endBlock()})
        lines.insert(lines.end(), block.begin(), block.end());
    EXPECT_TRUE(test::sameLines(text, crlf(lines)));
}

TEST_F(WebPages, AProjectWithoutFundingHasTheHeaderRowAndAZeroTotal) {
    int p = projectNumbered("N2");
    data.project(p).fundingCount = 0;
    // The empty list stands for no amendments at all; the last check makes sure that the heading
    // then leaves the amendment sentence out.
    std::string text = projectPage(data, p, {});
    // A fund source row starts with "<P><H5>" after this cell tag, and the heading row with
    // "<P><B>". Not finding the first form means that no fund source row was written, while the
    // heading may be there.
    EXPECT_EQ(text.find("<TR><td width=16% valign=bottom>\r\n<P><H5>"), std::string::npos);
    // The heading row's close, then the table's own.
    EXPECT_NE(text.find("<P><B><fontsize=2>Post '33</font></B>\r\n</TR>\r\n</TR>\r\n</TABLE>"),
              std::string::npos);
    // The Total row has to follow the heading row directly, so no phase row stands between them.
    // Its zeros are written "0", as formatWebAmount writes them.
    EXPECT_NE(text.find("<P><B><H5>Six-Year Funding</font></B>\r\n"
                        "<TR><td width=25% valign=bottom align=left>\r\n"
                        "<P><B><H5>Total</font></B>\r\n"
                        "<td width=20% valign=bottom align=center>\r\n<P><H5>0</font>\r\n"
                        "<td width=20% valign=bottom align=center>\r\n<P><H5>0</font></TR>\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("amendment"), std::string::npos);
}

// The run sorts the projects itself (the fixture's files hold N10 before N2).
TEST_F(WebPages, TheRunWritesEveryPageIntoTiplistAndMarksNoDivision) {
    // Equal PINs follow one another in slot order, the empty ones first.
    data.project(projectNumbered("N10")).field(field::pin) = "4123.45";
    // Both numbers of a progress call go into one integer: 24 is the second of 4 projects. The
    // index pages give no call of their own.
    std::vector<int> done;
    WebPagesResult result =
        buildWebPages(data, env, [&](int n, int total) { done.push_back(n * 10 + total); });
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.withoutPage.empty());
    EXPECT_EQ(done, (std::vector<int>{14, 24, 34, 44}));
    // The PIN was changed straight in the data above, which sets no mark, so a mark found here
    // would come from the run.
    EXPECT_FALSE(data.anyModified());
    for (const char* name : {"LISTINGS.HTM", "N1.HTM", "N10.HTM", "N2.HTM", "R5.HTM"})
        EXPECT_TRUE(page(name).ends_with("</Html>\r\n")) << name;
    // No amendments are handed to buildWebPages, so this text shows that the run gets them itself
    // and passes them on to the project's page.
    EXPECT_NE(page("N2.HTM").find("of Amended 03/2026.</center>"), std::string::npos);
    // The expected date is fixed, so the date on the page must not depend on the day the test is
    // run.
    EXPECT_TRUE(test::sameLines(
        page("LISTINGS.HTM"),
        crlf({"<HTML>", "<center><H2>TIP Project Listings</H2></center>",
              "<center><H4>As of 12-15-2026</H4></center><br>",
              "<Table border=0 cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>", "<TR>",
              "<td width=33% valign=bottom align=center>",
              "<B><FONT SIZE=4><A HREF=SORTTIP.HTM>By TIP Number</B></FONT></td>",
              "<td width=33% valign=bottom align=center>",
              "<B><FONT SIZE=4><A HREF=SORTPIN.HTM>By PIN</B></FONT></td>",
              "<td width=33% valign=bottom align=center>", "<FONT SIZE=4>",
              "<A href=../tipdoc27/tipmap.htm><b>Clickable Maps</A></B>", "</FONT></td>",
              "</TR></TABLE>", "<br><br>", "<HR>", "<br><br>",
              "<A HREF= ../kesl.htm><font size=4> <B>KESL Home Page</A></B>", "</Html>"})));

    // Collects the linked file names in the order of the rows. 12 is the length of the text
    // searched for, up to and including the quote: for N1 the name runs from there to the next
    // quote, "N1.HTM". A row has two such links, so the second is skipped before the loop's step
    // looks for the next row. A row without links would not be seen.
    auto rowsOf = [](const std::string& text) {
        std::vector<std::string> tips;
        for (std::size_t at = text.find("<B><A href=\""); at != std::string::npos;
             at = text.find("<B><A href=\"", at + 1)) {
            std::size_t end = text.find('"', at + 12);
            tips.push_back(text.substr(at + 12, end - at - 12));
            at = text.find("<B><A href=\"", end);  // skip the row's description link
            if (at == std::string::npos) break;
        }
        return tips;
    };
    // TIP order sorts N2 before N10; PIN order: N2 and R5 (no PIN, in slot order), then
    // N1 and N10 (equal PINs, in slot order).
    EXPECT_EQ(rowsOf(page("SORTTIP.HTM")),
              (std::vector<std::string>{"N1.HTM", "N2.HTM", "N10.HTM", "R5.HTM"}));
    EXPECT_EQ(rowsOf(page("SORTPIN.HTM")),
              (std::vector<std::string>{"N2.HTM", "R5.HTM", "N1.HTM", "N10.HTM"}));
    EXPECT_NE(page("SORTTIP.HTM")
                  .find("<TR><td width=10% valign=bottom>\r\n"
                        "<B><A href=\"N1.HTM\">N1</A></B><BR>\r\n"
                        "<td width=10% valign=bottom>\r\n"
                        "<P><B><fontsize=2>4123.45</font></B>\r\n"
                        "<td width=80% valign=bottom>\r\n"
                        "<B><A href=\"N1.HTM\">Widen County Road 12 from Main Street to Lake Road, "
                        "two lanes to four lanes</A></B><BR>\r\n</TR>\r\n"),
              std::string::npos);
    EXPECT_NE(page("SORTPIN.HTM").find("<center><H2>List of TIP Projects in NYSDOT PIN Order</H2>"),
              std::string::npos);
}

// One unusable number does not fail the run: the project is listed in withoutPage, and the other
// pages and the indexes are still written. Joined to the tiplist path, "../N2" would lead to
// N2.HTM one directory up, which is the place checked below.
TEST_F(WebPages, ATipNumberThatCannotNameAFileGetsNoPage) {
    data.project(projectNumbered("N2")).field(field::tipNumber) = "../N2";
    WebPagesResult result = buildWebPages(data, env);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.withoutPage, std::vector<std::string>{"../N2"});
    EXPECT_FALSE(std::filesystem::exists(tmp / "program" / "N2.HTM"));
    EXPECT_TRUE(std::filesystem::exists(tmp / "program" / "tiplist" / "N1.HTM"));
    EXPECT_TRUE(std::filesystem::exists(tmp / "program" / "tiplist" / "SORTPIN.HTM"));
    // Refused are an empty name, a leading dot, spaces, both slashes and markup. A dot inside a
    // name is allowed, as in "R5.1".
    for (const char* name : {"..", ".HTM", "A B", "A/B", "A\\B", "A<B", ""})
        EXPECT_FALSE(isPageName(name)) << name;
    for (const char* name : {"N1", "A-12", "T_3", "R5.1"})
        EXPECT_TRUE(isPageName(name)) << name;
}

// The names of the files in tiplist.
std::vector<std::string> filesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    // Subdirectories are walked too, so a page written into one would appear in the list with its
    // relative path. The names are sorted because the order of a directory walk is not specified.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
        names.push_back(entry.path().lexically_relative(directory).string());
    std::sort(names.begin(), names.end());
    return names;
}

// One row of an index page: the TIP number's cell, the PIN and the description's cell.
std::string indexRow(const std::string& tipCell, const std::string& pin,
                     const std::string& descriptionCell) {
    // The two cells are passed with their markup, so that one helper serves rows with links and
    // rows without. Nothing is escaped here: callers give the text as the page should hold it.
    return crlf({"<TR><td width=10% valign=bottom>", tipCell, "<td width=10% valign=bottom>",
                 "<P><B><fontsize=2>" + pin + "</font></B>", "<td width=80% valign=bottom>",
                 descriptionCell, "</TR>"});
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Moving on by one character also counts matches that overlap. The search minds letter case,
    // so "href=" does not count a link written "HREF=".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(WebPages, IndexPagesEscapeTheirTextAndLinkOnlyThePagesWritten) {
    // Three of the four projects get numbers that cannot name a file, and N10 keeps its own with a
    // description that needs escaping. That puts rows with and without links on the same index
    // page.
    data.project(projectNumbered("N1")).field(field::tipNumber) = "x\"onmouseover=\"alert(1)\"y";
    data.project(projectNumbered("N2")).field(field::tipNumber) = "../../x";
    data.project(projectNumbered("R5")).field(field::tipNumber) = "a/b";
    data.project(projectNumbered("N10")).descriptionLine(1) = "Bridge \"A\" & O'Neil <St>";
    WebPagesResult result = buildWebPages(data, env);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.withoutPage,
              (std::vector<std::string>{"x\"onmouseover=\"alert(1)\"y", "../../x", "a/b"}));
    EXPECT_EQ(filesIn(tmp / "program" / "tiplist"),
              (std::vector<std::string>{"LISTINGS.HTM", "N10.HTM", "SORTPIN.HTM", "SORTTIP.HTM"}));

    // A project without a page keeps its row, with number and description in bold and no link. The
    // rows are looked for one by one and not in sequence, because the two index pages order them
    // differently.
    std::vector<std::string> rows = {
        indexRow("<B>x&quot;onmouseover=&quot;alert(1)&quot;y</B><BR>", "4123.45",
                 "<B>Widen County Road 12 from Main Street to Lake Road, two lanes to four "
                 "lanes</B><BR>"),
        indexRow("<B>../../x</B><BR>", "", "<B>Buy four buses</B><BR>"),
        indexRow("<B>a/b</B><BR>", "", "<B>Regional rideshare program</B><BR>"),
        indexRow("<B><A href=\"N10.HTM\">N10</A></B><BR>", "538201",
                 "<B><A href=\"N10.HTM\">Bridge &quot;A&quot; &amp; O'Neil &lt;St&gt;</A></B>"
                 "<BR>"),
    };
    for (const char* name : {"SORTTIP.HTM", "SORTPIN.HTM"}) {
        std::string text = page(name);
        for (const std::string& row : rows)
            EXPECT_NE(text.find(row), std::string::npos) << name << " lacks\n" << row;
        // The heading row and one row a project; the two links of N10's row only.
        EXPECT_EQ(occurrences(text, "<TR><td width=10% valign=bottom>\r\n"), 5u) << name;
        EXPECT_EQ(occurrences(text, "href="), 2u) << name;
    }
}

TEST_F(WebPages, ADescriptionLinksOnlyToAPageThatIsWritten) {
    // The page would be named " N2.HTM", which no TIP number may name.
    data.project(projectNumbered("N2")).field(field::tipNumber) = " N2";
    // The project is there and its number matches the reference apart from the space, yet "N2"
    // stays text because no page could be opened behind the link. N10 in the same line still gets
    // its link.
    EXPECT_EQ(linkTipReferences(data, "see N2 and N10 now"),
              crlf({"<fontsize=2> see N2 and <B><A href= N10.HTM> N10</A></B>", " now</font>"}));
}

TEST_F(WebPages, AProjectNamedAfterTheEntryOrAnIndexPageGetsNoPage) {
    auto tiplist = tmp / "program" / "tiplist";
    // The position is looked up before the loop, since the project can no longer be found as "R5"
    // once it has been renamed.
    int r5 = projectNumbered("R5");
    // The spelling varies because some file systems ignore letter case: there "Listings.HTM" and
    // "LISTINGS.HTM" are one file, and a project's page would replace the entry page.
    for (const char* name : {"LISTINGS", "Listings", "SORTTIP", "sortTip", "SORTPIN", "SortPin"}) {
        // Each name starts without the files of the one before, so the list below shows what this
        // run wrote. remove_all accepts a path that does not exist.
        std::filesystem::remove_all(tiplist);
        data.project(r5).field(field::tipNumber) = name;
        WebPagesResult result = buildWebPages(data, env);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.withoutPage, std::vector<std::string>{name});
        EXPECT_EQ(filesIn(tiplist),
                  (std::vector<std::string>{"LISTINGS.HTM", "N1.HTM", "N10.HTM", "N2.HTM",
                                            "SORTPIN.HTM", "SORTTIP.HTM"}))
            << name;
        // The right file names alone would not show whose content they hold. The opening lines
        // prove that the entry and both index pages were not replaced by the project's page.
        EXPECT_TRUE(
            page("LISTINGS.HTM")
                .starts_with("<HTML>\r\n<center><H2>TIP Project Listings</H2></center>\r\n"))
            << name;
        EXPECT_TRUE(page("SORTTIP.HTM")
                        .starts_with("<HTML>\r\n<center><H2>List of TIP Projects in TIP "
                                     "Order</H2></center>\r\n"))
            << name;
        EXPECT_TRUE(page("SORTPIN.HTM")
                        .starts_with("<HTML>\r\n<center><H2>List of TIP Projects in NYSDOT PIN "
                                     "Order</H2></center>\r\n"))
            << name;
        // The project is still listed on both index pages under its new number, without a link.
        // The PIN cell is empty because R5 has no PIN.
        std::string row = indexRow(std::string("<B>") + name + "</B><BR>", "",
                                   "<B>Regional rideshare program</B><BR>");
        EXPECT_NE(page("SORTTIP.HTM").find(row), std::string::npos) << name;
        EXPECT_NE(page("SORTPIN.HTM").find(row), std::string::npos) << name;
    }
    EXPECT_EQ(withoutPageMessage({"SortPin"}),
              "These TIP numbers cannot name a file, so their projects have no web page: "
              "'SortPin'.  Give them TIP numbers of letters, digits and hyphens only.");
}

TEST_F(WebPages, APlaceThatCannotHoldThePagesStopsTheRunWithItsName) {
    // A plain file takes the name the directory needs, so the directory cannot be created. The run
    // has to return this as an error that names the place; an exception that got out would fail
    // the test.
    test::writeFile(tmp / "program" / "tiplist", "a file where the directory should be");
    WebPagesResult result = buildWebPages(data, env);
    EXPECT_NE(result.error.find("tiplist"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace tip
