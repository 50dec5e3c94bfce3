// The common frame of the summary tables and the stream they are written into: text
// placed by column, the title block, the subtitle, centred column headings and the
// rounding note, as bytes worked out from the layout rules; the dialog's choices.
#include <gtest/gtest.h>

#include "print/page_model.h"
#include "print/report_stream.h"
#include "reports/print_delivery.h"
#include "reports/statistics.h"
#include "reports/summary_tables.h"
#include "reports/table_job.h"
#include "support/data_dir_test.h"
#include "support/printed_pages.h"
#include "support/recording_printers.h"
#include "support/recording_renderer.h"

namespace tip {
namespace {

// These tests check, byte for byte, how printed tables are built and where they are sent. The
// first group writes straight into a ReportStream and compares its bytes, column and vertical
// position; the next builds title blocks, headings and the rounding note on that same stream. The
// later tests tick choices in a TableSelection, have them formatted into a TableRunOutput, and
// deliver that to a print file, a PDF or a printer queue. Recording doubles stand in for the
// renderer and the printers, so a test can look at what they were handed. The tests that need
// stored data call load() before they use data.
const std::string Esc = "\x1b";

// Since columns count from 1, blanks(n - 1) at the start of a line puts the next character in
// column n. A negative n would turn into a huge size in the cast and make the string constructor
// throw, so widths worked out by subtraction must not go below 0.
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// ESC&l#C sets how far a line end moves the paper, in 48ths of an inch. The distance is set, used
// by one CR LF and put back to 0. Because it rests at 0, a bare CR LF elsewhere only returns the
// carriage, and the text after it prints on the same paper line as a further pass.
std::string advance(int n) {
    return Esc + "&l" + std::to_string(n) + "C\r\n" + Esc + "&l0C";
}

TEST(ReportStream, PlacesTextByColumnInPasses) {
    ReportStream out;
    out.at(5, "abc");  // blanks to column 5
    out.at(8, "d");    // from column 8 right after abc
    out.at(6, "x");    // already past 6: the line is ended, then blanks from column 1
    out.text("yz");
    out.number(12);
    out.number(-3);
    EXPECT_EQ(out.bytes(), "    abcd\r\n     xyz 12 -3 ");
    // The second pass runs x in column 6, yz to 8, " 12 " to 12 and "-3 " to 15, so the carriage
    // stands at 16. A positive number has a blank where the minus sign would go, and both kinds
    // end in a blank.
    EXPECT_EQ(out.column(), 16);
}

// Zones are 14 columns wide and start at 1, 15, 29. The zone is taken from the last character
// printed, not from the carriage: after 14 characters the carriage is already at 15, yet
// nextZone() adds nothing, where counting from the carriage would skip on to 29.
TEST(ReportStream, PrintZonesFollowTheLastText) {
    struct Case {
        std::string first;
        std::string expected;
    } cases[] = {
        {"ALB1", "ALB1" + blanks(10) + "|"},    // zone 2 at column 15
        {"ALB123456789AB", "ALB123456789AB|"},  // filled to its end: zone 2 follows
        {"ALB123456789ABC", "ALB123456789ABC" + blanks(13) + "|"},  // zone 3 at 29
        {"", blanks(14) + "|"},  // an empty text still holds column 1
    };
    for (const Case& c : cases) {
        ReportStream out;
        out.at(1, c.first);
        out.nextZone();
        out.text("|");
        EXPECT_EQ(out.bytes(), c.expected) << c.first;
    }
}

TEST(ReportStream, VerticalMotionIsCountedAndTheFooterIsMeasuredFromIt) {
    ReportStream out;
    out.at(3, "a");
    out.advance(8);
    out.advance(10);
    // Only the advances count, 8 + 10. The line ends inside them also bring the column back to 1.
    EXPECT_EQ(out.verticalPosition(), 18);
    EXPECT_EQ(out.column(), 1);
    out.moveToFooter();  // 290 - 18
    out.formFeed();
    // The distance to the footer is written as a number with its leading blank, "&l 272C", while
    // advance() writes its own without one, "&l8C". The expected bytes must keep that difference.
    EXPECT_EQ(out.bytes(),
              "  a" + advance(8) + advance(10) + Esc + "&l 272C\r\n" + Esc + "&l0C\f\r\n");
}

// The fixture holds seven year headings, a fixed clock and two heading lines, so that stamps and
// centring can be worked out by hand. Each test gets a fresh object and may change run freely.
class TableFrameTest : public testing::Test {
  protected:
    TableFrameTest() {
        const char* headings[] = {"1998-99", "1999-00", "2000-01", "2001-02",
                                  "2002-03", "2003-04", "  2005"};
        for (int k = 1; k <= 7; ++k)
            data.yearHeadings[static_cast<std::size_t>(k - 1)] = headings[k - 1];
        run.settings.showDate = DateShown::Yes;
        // 4 March 2026, 14:07, which the stamps show as "03-04-2026" and, when the time is asked
        // for, "2:07 PM".
        run.now = {2026, 3, 4, 14, 7};
        run.headingLines = {"Lakeland Area MPO", "Transportation Improvement Program"};
    }
    DataSet data;
    TableRun run;
};

// The period joins the first four characters of the second heading, "1999-00", to the last two of
// the sixth, "2003-04". With 4 given, the end comes from the fourth heading, "2001-02".
TEST_F(TableFrameTest, PeriodOfTheSubtitles) {
    EXPECT_EQ(periodText(data), "1999-04");
    EXPECT_EQ(periodText(data, 4), "1999-02");
}

TEST_F(TableFrameTest, OpeningWithTheStampBesideTheFirstHeadingLine) {
    ReportStream out;
    // The setup codes must come before any text: ESC&l1O turns the page to landscape, and the
    // closing ESC&l0C stops line ends from moving the paper, which the passes depend on.
    beginLandscapeTable(out, run, {"Table 1", "Obligations (1999-04)", false, false});
    // Centred between 9 and 120: 9 + (111 - length) / 2, halves to even.
    // "Table 1" (7): 61. Stamp "03-04-2026" at 9, so the carriage stands at 19.
    // "Lakeland Area MPO" (17): 56. "Transportation Improvement Program" (34): 47.5 -> 48.
    // "Obligations (1999-04)" (21): 54. "(In Millions of Dollars)" (24): 52.5 -> 52.
    std::string expected = Esc + "&l1O" + Esc + "&l6D" + Esc + "(0U" + Esc + "(sp12h12vsb6T" + Esc +
                           "&l0C" + advance(8) + advance(8) + blanks(60) + "Table 1" + advance(10) +
                           blanks(8) + "03-04-2026" + blanks(37) + "Lakeland Area MPO" +
                           advance(8) + blanks(47) + "Transportation Improvement Program" +
                           advance(8) + blanks(53) + "Obligations (1999-04)" + advance(8) +
                           blanks(51) + "(In Millions of Dollars)" + advance(8);
    EXPECT_EQ(out.bytes(), expected);
    // The setup codes add nothing to the position; it is the sum of the seven advances, 58.
    EXPECT_EQ(out.verticalPosition(), 8 + 8 + 10 + 8 + 8 + 8 + 8);
}

TEST_F(TableFrameTest, StampOnALineOfItsOwnAndRoomAboveTheTitle) {
    run.settings.showTime = TimeShown::Yes;
    run.headingLines = {"A", "B"};
    ReportStream out;
    // The stamp's own line costs one more advance of 10 before the first heading line. The
    // one-digit hour is padded to two places, which makes the stamp 20 characters long.
    writeTitleBlock(out, run, {"Table 5", "", true, true});
    // "03-04-2026,  2:07 PM" (20): 9 + 45.5 -> 54. "A" and "B" (1): 9 + 55 = 64.
    EXPECT_EQ(out.bytes(), advance(8) + advance(8) + blanks(60) + "Table 5" + advance(10) +
                               blanks(53) + "03-04-2026,  2:07 PM" + advance(10) + blanks(63) +
                               "A" + advance(8) + blanks(63) + "B" + advance(8));

    // Without the date, Tables 5 and 6 leave the stamp's line out; the others still
    // move to column 9 for it.
    run.settings.showDate = DateShown::No;
    ReportStream own;
    writeTitleBlock(own, run, {"T", "", false, true});
    EXPECT_EQ(own.bytes(), advance(8) + advance(8) + blanks(63) + "T" + advance(10) + blanks(63) +
                               "A" + advance(8) + blanks(63) + "B" + advance(8));
    ReportStream beside;
    writeTitleBlock(beside, run, {"T", "", false, false});
    // 8 blanks reach column 9 and 55 more reach 64, so "A" stands where it does without the
    // stamp's move.
    EXPECT_EQ(beside.bytes(), advance(8) + advance(8) + blanks(63) + "T" + advance(10) + blanks(8) +
                                  blanks(55) + "A" + advance(8) + blanks(63) + "B" + advance(8));
}

TEST_F(TableFrameTest, AHeadingLineCentredLeftOfTheStampGoesOnAPassOfItsOwn) {
    run.headingLines = {std::string(100, 'H'), ""};
    ReportStream out;
    // The stamp leaves the carriage at 19, so column 14 can only be reached by ending the line
    // first. That line end moves no paper, and the heading prints on the stamp's line. The empty
    // second heading still moves the carriage and takes its advance of 8.
    writeTitleBlock(out, run, {"T", "", false, false});
    // 100 characters: 9 + 5.5 -> 14, left of column 19 where the stamp ends.
    std::string expected = advance(8) + advance(8) + blanks(63) + "T" + advance(10) + blanks(8) +
                           "03-04-2026\r\n" + blanks(13) + std::string(100, 'H') + advance(8) +
                           blanks(63) + advance(8);  // an empty line centred at 64.5 -> 64
    EXPECT_EQ(out.bytes(), expected);
}

// The blanks in front are half the difference in width, with halves rounded to even: 8 - 5 gives
// 1.5, so 2. Nothing is added after the heading, and one wider than its underline is neither cut
// nor shifted.
TEST(TableFrame, ColumnHeadingsAreCentredOverTheUnderline) {
    struct Case {
        const char* heading;
        const char* unit;
        const char* expected;
    } cases[] = {
        {"Total", "________", "  Total"},        // 1.5 -> 2
        {"5-Year", "________", " 5-Year"},       // 1
        {"Commit'd", "________", "Commit'd"},    // 0
        {"Estimated", "________", "Estimated"},  // -0.5: no blank
        {"Over-", "_______", " Over-"},          // 1
        {"Local", "_________", "  Local"},       // 2
        {"Urban", "_________", "  Urban"},       // 2
        {"NYSDOT", "________", " NYSDOT"},       // 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredHeading(c.heading, c.unit), c.expected) << c.heading;
}

TEST(TableFrame, RoundingNoteStandsTwentyFortyEighthsBelowTheFooterLine) {
    ReportStream out;
    out.advance(8);
    out.advance(10);
    out.at(30, "x");
    // The footer line is at 290, so the note belongs at 310 however far the table has advanced:
    // here 18 + 292. The line end of that move also takes the carriage back from column 31, so the
    // note gets its full 24 blanks.
    writeRoundingNote(out, 25);
    // verticalPosition 18 - 20 = -2: the paper moves 292/48 inch.
    EXPECT_EQ(out.bytes(), advance(8) + advance(10) + blanks(29) + "x" + Esc + "&l 292C\r\n" + Esc +
                               "&l0C" + blanks(24) + "NOTE: Totals may not sum due to rounding.");

    // As printed: the note stands 310/48 inch below the page's top line, at column 25.
    PrintedDocument printed = interpretPrintStream(out.bytes());
    std::vector<test::PlacedText> note =
        test::findPrinted(printed, "NOTE: Totals may not sum due to rounding.");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_DOUBLE_EQ(note[0].run.baseline, test::FirstBaselineAtSixLines + test::fortyEighths(310));
    // In points: ten characters to the inch are 7.2 each, and 24 of them lie before column 25,
    // which gives 190.8 with the 18 of the left edge.
    EXPECT_DOUBLE_EQ(note[0].run.x, 18 + 24 * 7.2);  // portrait, the printer's ten-pitch font
}

TEST(TableSelection, BoxesAreCaptionedFromTablesLstOrByWhatTheyPrint) {
    // Choice n takes line n of the list. Choices 6 and 7 lie past the end of these two lines and
    // fall back to the built-in captions, just as the empty line does.
    std::vector<std::string> twoLines = {"Obligations by Fund Source", ""};
    EXPECT_EQ(tableChoiceCaption(twoLines, 1), "Obligations by Fund Source");
    EXPECT_EQ(tableChoiceCaption(twoLines, 2), "Table 2");  // an empty line captions nothing
    EXPECT_EQ(tableChoiceCaption(twoLines, 6), "Tables 6 and 7");
    EXPECT_EQ(tableChoiceCaption(twoLines, 7), "Miscellaneous Information");
    // Lines 8 and on of tables.lst never caption a box.
    std::vector<std::string> nine(9, "site caption");
    EXPECT_EQ(tableChoiceCaption(nine, 7), "site caption");
    EXPECT_EQ(tableChoiceCaption(nine, 8), "Check Data");
    EXPECT_EQ(tableChoiceCaption(nine, 9), "Meridian");
}

// The document's set is five choices, with Miscellaneous Information among them and Check Data
// not. Clearing Table 2 brings the count to 4, so it belongs to the set as well.
TEST(TableSelection, CountsTheTickedChoices) {
    TableSelection selection;
    for (int choice : DocumentTableChoices)
        selection.set(choice, true);
    EXPECT_EQ(selection.count(), 5);
    EXPECT_TRUE(selection.has(table_choice::MiscellaneousInformation));
    EXPECT_FALSE(selection.has(table_choice::CheckData));
    selection.set(table_choice::Table2, false);
    EXPECT_EQ(selection.count(), 4);
}

class TableRunTest : public test::DataDirTest {};

std::vector<std::string> titlesOf(const TableRunOutput& output) {
    std::vector<std::string> titles;
    for (const TableReport& report : output.reports)
        titles.push_back(report.title);
    return titles;
}

TEST_F(TableRunTest, ReportsComeInTheOrderOfTheChoices) {
    load();
    TableRun run;
    TableMemory memory;
    TableSelection all;
    // Ticked from last to first, so the order of the reports cannot come from the order of
    // ticking.
    for (int choice = table_choice::Count; choice >= 1; --choice)
        all.set(choice, true);
    TableRunOutput output = printSelectedTables(data, run, all, memory);
    EXPECT_EQ(
        titlesOf(output),
        (std::vector<std::string>{"Table 1", "Table 2", "Table 3", "Table 4", "Table 5", "Table 6",
                                  "Table 7", "Miscellaneous Information", "Meridian"}));
    // Check Data is written between Miscellaneous Information and the Meridian table.
    ASSERT_TRUE(output.checkData);
    // Seven tables and Miscellaneous Information make eight reports ahead of it. Check Data is no
    // report itself, so its place is kept as a count of the reports before it.
    EXPECT_EQ(output.checkDataAfter, 8u);
    // The landscape tables take the soft fonts; the other two print in the printer's own.
    for (const TableReport& report : output.reports)
        EXPECT_EQ(report.withFonts, report.title.starts_with("Table")) << report.title;

    TableSelection six;
    six.set(table_choice::Tables6And7, true);
    EXPECT_EQ(titlesOf(printSelectedTables(data, run, six, memory)),
              (std::vector<std::string>{"Table 6", "Table 7"}));
    EXPECT_TRUE(printSelectedTables(data, run, TableSelection{}, memory).reports.empty());
}

TEST_F(TableRunTest, APrintFileHoldsEveryReportOfTheRunAndNothingElse) {
    load();
    // An existing tip.out must be replaced, not added to. The job names no output target, so the
    // run goes to this file.
    test::writeFile(env.currentDirectory / "tip.out", "an older report");
    TableJob job;
    job.selection.set(table_choice::Table2, true);
    job.selection.set(table_choice::Table5, true);
    job.selection.set(table_choice::CheckData, true);
    std::vector<std::string> told;
    job.tell = [&told](const std::string& message) { told.push_back(message); };
    TableMemory memory;
    TableJobResult result = runTableJob(data, env, job, memory);
    ASSERT_TRUE(result.ok()) << result.error;
    // Three choices are ticked, but Check Data goes to its own file and is not counted as a
    // report.
    EXPECT_EQ(result.reportsDelivered, 2);
    EXPECT_EQ(told, std::vector<std::string>{"Writing to File TIPCheck.Dat"});

    std::string printed = test::readFile(env.currentDirectory / "tip.out");
    EXPECT_FALSE(printed.starts_with("an older report"));
    // Equal positions mean the title occurs once, but they would also be equal if it were missing,
    // both being npos. The next comparison catches that case, since npos is the largest value and
    // cannot be less than another position.
    EXPECT_EQ(printed.find("Table 2"), printed.rfind("Table 2"));
    EXPECT_LT(printed.find("Table 2"), printed.find("Table 5"));
    EXPECT_TRUE(printed.ends_with("\f\r\n"));
    EXPECT_EQ(read("tipcheck.dat"), checkDataLines(data));
}

TEST_F(TableRunTest, APdfFileIsOneDocumentOfTheWholeRunAndThePreviewWritesNothing) {
    load();
    // The test keeps its own shared pointer so that it can read the recorded streams after env has
    // used the renderer.
    auto renderer = std::make_shared<test::RecordingRenderer>();
    env.renderer = renderer;
    TableJob job;
    job.outputTarget = pdfTarget(env.currentDirectory / "tables.pdf");
    job.selection.set(table_choice::Table2, true);
    job.selection.set(table_choice::CheckData, true);
    job.selection.set(table_choice::Meridian, true);
    TableMemory memory;
    // Formatting alone, as the preview does, leaves tipcheck.dat and the files alone.
    TableRunOutput output = formatTableJob(data, env, job, memory);
    // Stops the test here if the count is wrong, because reports[0] and reports[1] are indexed
    // below.
    ASSERT_EQ(output.reports.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "tipcheck.dat"));
    EXPECT_TRUE(renderer->streams.empty());

    // Delivery takes the output already formatted, so what was previewed is what gets written.
    // Only at this step do tipcheck.dat and the PDF appear.
    TableJobResult result = deliverTableRun(env, job, output);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.reportsDelivered, 2);
    std::string stream = output.reports[0].bytes + output.reports[1].bytes;
    // One recorded stream holding both reports end to end shows that the renderer was called once
    // for the whole run, although Check Data falls between the two.
    EXPECT_EQ(renderer->streams, std::vector<std::string>{stream});
    EXPECT_EQ(test::readFile(env.currentDirectory / "tables.pdf"),
              test::RecordingRenderer::pdfOf(stream));
    EXPECT_EQ(read("tipcheck.dat"), checkDataLines(data));
    EXPECT_FALSE(std::filesystem::exists(env.currentDirectory / "tip.out"));
}

TEST_F(TableRunTest, OnAPrinterEachReportIsAJobOfItsOwn) {
    load();
    // A short marker in place of real fonts, easy to find at the head of a job.
    test::writeFile(dataDir() / "fonts.dnl", "FONTS");
    auto printers =
        std::make_shared<test::RecordingPrinters>(std::vector<InstalledPrinter>{{"Laser", "lp"}});
    env.printers = printers;
    TableJob job;
    job.outputTarget = "lp";
    job.selection.set(table_choice::Table3, true);
    job.selection.set(table_choice::MiscellaneousInformation, true);
    job.selection.set(table_choice::Meridian, true);
    TableMemory memory;
    ASSERT_TRUE(runTableJob(data, env, job, memory).ok());

    ASSERT_EQ(printers->jobs.size(), 3u);
    EXPECT_EQ(printers->jobs[0].title, "Table 3");
    EXPECT_EQ(printers->jobs[1].title, "Miscellaneous Information");
    EXPECT_EQ(printers->jobs[2].title, "Meridian");
    // Only the landscape table takes the soft fonts ahead of it.
    EXPECT_TRUE(printers->jobs[0].bytes.starts_with("FONTS\x1b&l1O\x1b&l6D"));
    // Starting directly with the portrait code, ESC&l0O, shows that no fonts were sent ahead of
    // this job.
    EXPECT_TRUE(printers->jobs[1].bytes.starts_with("\x1b&l0O"));
    EXPECT_FALSE(printers->jobs[2].bytes.starts_with("FONTS"));
    EXPECT_FALSE(std::filesystem::exists(env.currentDirectory / "tip.out"));

    // A queue that refuses the first job stops the run there, naming the printer.
    printers->refusal = "stopped";
    // The same job is run again, so the refusal is the only thing that differs. Nothing is counted
    // as delivered, and the error quotes the queue name given as the output target.
    TableJobResult refused = runTableJob(data, env, job, memory);
    EXPECT_EQ(refused.reportsDelivered, 0);
    EXPECT_NE(refused.error.find("'lp'"), std::string::npos) << refused.error;
}

}  // namespace
}  // namespace tip
