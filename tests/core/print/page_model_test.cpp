// The pages of a print stream, worked out from how a PCL 5 printer places text: the
// logical page starts 18 points (portrait) or 14.4 points (landscape) from the paper's
// left edge, the first baseline stands 3/4 of the vertical motion index below the half-
// inch top margin, and each character takes 1/pitch inch.
#include <gtest/gtest.h>

#include "reports/listing_job.h"
#include "print/page_model.h"
#include "print/print_codes.h"
#include "reports/table_job.h"
#include "storage/load_data_set.h"
#include "support/test_support.h"

namespace tip {
namespace {

// Kept apart from the text that follows because a hex escape in a literal takes in every hex digit
// after it: "\x1bE" would be read as the single value 1BE, not as escape and a letter E.
const std::string E = "\x1b";

// Positions are in points from the paper's left and top edges. The advance is the width of one
// character, so a run of n characters ends at x + n * advance.
struct ExpectedRun {
    double x;
    double baseline;
    double advance;
    std::u32string text;
};

struct StreamCase {
    const char* name;
    std::string stream;
    std::size_t pages;
    // How many pieces of the stream the interpreter passes over without acting on them; one escape
    // sequence can add more than one.
    int skipped;
    // The runs of the first page that has any, in the order they were printed.
    std::vector<ExpectedRun> runs;
};

constexpr double Portrait = 18;
constexpr double Landscape = 14.4;
// Comes to 45 points. Later baselines are written relative to it: a motion index of 6 is 6/48
// inch, or 9 points, and the default index is 12 points.
constexpr double FirstBaseline = 36 + 0.75 * 12;  // at the default 6 lines per inch
constexpr double Courier10 = 7.2;

// A case with an empty run list checks the page and skip counts alone. Expected runs must stand on
// the first page, since that is the page the test reads.
std::vector<StreamCase> streamCases() {
    const std::string pitch12 = E + "(s12H";
    const std::string pitch16 = E + "(s16.67H";
    // Some positions worked out: two characters at pitch 12 take 2 * 6 = 12 points, so "CD" starts
    // at 18 + 12 = 30. After the carriage return three blanks take 21.6 points, which puts "X" at
    // 39.6 over the old text. Index 0 set before printing leaves the first baseline at 45;
    // advanceCodes(6) then adds 9 once, and the following line end adds nothing, so A and B share
    // 54. In the soft font case the three counted bytes hold a complete reset, which must be
    // swallowed as data instead of being carried out.
    return {
        {"DefaultFontAtTheTopOfThePage", "AB", 1, 0, {{Portrait, FirstBaseline, Courier10, U"AB"}}},
        {"FontChangeInMidLine",
         pitch12 + "AB" + pitch16 + "CD",
         1,
         0,
         {{Portrait, FirstBaseline, 6, U"AB"}, {Portrait + 12, FirstBaseline, 72 / 16.67, U"CD"}}},
        {"ColumnAlreadyPassedOverprintsTheSameLine",
         "ABCDEF\r   X",
         1,
         0,
         {{Portrait, FirstBaseline, Courier10, U"ABCDEF"},
          {Portrait + 3 * Courier10, FirstBaseline, Courier10, U"X"}}},
        {"BlanksBetweenWordsStayInTheRun",
         "  A B  ",
         1,
         0,
         {{Portrait + 2 * Courier10, FirstBaseline, Courier10, U"A B"}}},
        {"AdvanceMovesTheMotionIndexOnce",
         E + "&l0C" + advanceCodes(6) + "A\r\nB",
         1,
         0,
         {{Portrait, FirstBaseline + 9, Courier10, U"A"},
          {Portrait, FirstBaseline + 9, Courier10, U"B"}}},
        {"BlankBeforeTheValueAndANegativeIndexIgnored",
         E + "&l 6C" + E + "&l-5C\r\nA",
         1,
         0,
         {{Portrait, FirstBaseline + 9, Courier10, U"A"}}},
        {"LandscapeKeepsTheIndexOfItsMoment",
         E + "E" + E + "&l1O" + E + "&l8D" + "A\nB",
         1,
         0,
         {{Landscape, FirstBaseline, Courier10, U"A"},
          {Landscape + Courier10, FirstBaseline + 9, Courier10, U"B"}}},
        {"LeftMarginAtAColumn",
         E + "&a10LA\r\nB",
         1,
         0,
         {{Portrait + 10 * Courier10, FirstBaseline, Courier10, U"A"},
          {Portrait + 10 * Courier10, FirstBaseline + 12, Courier10, U"B"}}},
        {"FormFeedAtThePagesEndMakesNoEmptyPage", "A\f\r\n", 1, 0, {}},
        {"FormFeedsPrintBlankPages", "A\f\fB", 3, 0, {}},
        {"FormFeedStartsAtTheTopWithTheIndexInForce",
         "A\f" + E + "&l0C\fB",
         3,
         0,
         {{Portrait, FirstBaseline, Courier10, U"A"}}},
        {"ResetEjectsOnlyAMarkedPage", E + "E" + E + "EA" + E + "EB" + E + "E", 2, 0, {}},
        {"SoftFontDownloadPassedOverByItsCount",
         E + ")s5WABCDE" + E + "(s3W" + E + E + "EX",
         1,
         2,
         {{Portrait, FirstBaseline, Courier10, U"X"}}},
        {"UnknownSequencesPassedOver",
         E + "&z5Q" + E + "YA" + E + "*c10A" + E + "*c5B" + E + "*c0PB",
         1,
         5,
         {{Portrait, FirstBaseline, Courier10, U"AB"}}},
        {"UnknownParameterAndMissingEndOfTheSixteenPitchFont",
         selectFontCodes(PrintFont::Pitch16) + "A",
         1,
         2,
         {{Portrait, FirstBaseline, 72 / 16.66, U"A"}}},
        {"EscapeAtTheEnd", "A" + E, 1, 1, {{Portrait, FirstBaseline, Courier10, U"A"}}},
        {"SequenceCutShort", "A" + E + "&l", 1, 1, {{Portrait, FirstBaseline, Courier10, U"A"}}},
        {"DataCutShort", E + ")s10Wabc", 0, 1, {}},
        {"SymbolSets",
         E + "(11U\xc4\xb3" + E + "(0U\xe9\x80",
         1,
         0,
         {{Portrait, FirstBaseline, Courier10, U"\u2500\u2502"},
          {Portrait + 2 * Courier10, FirstBaseline, Courier10, U"\u00e9\u20ac"}}},
        {"SymbolSetBeyondTheRangePassedOver",
         E + "(99999999U\xb3",
         1,
         1,
         {{Portrait, FirstBaseline, Courier10, U"\u00b3"}}},
        {"PrinterLanguageLinesPrintNothing",
         E + "%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=PCL\nA",
         1,
         2,
         {{Portrait, FirstBaseline, Courier10, U"A"}}},
    };
}

// The cases are listed under Cases/InterpretStream. The plain tests further down share the suite
// name but take no parameter and do not use this fixture.
class InterpretStream : public testing::TestWithParam<StreamCase> {};

TEST_P(InterpretStream, PlacesTheTextAsThePrinterDoes) {
    const StreamCase& c = GetParam();
    PrintedDocument document = interpretPrintStream(c.stream);
    // An ASSERT, because the page is taken from the front of this vector below; a wrong count has
    // to end the test first.
    ASSERT_EQ(document.pages.size(), c.pages);
    EXPECT_EQ(document.skipped, c.skipped);
    // No expected runs means the runs go unchecked, not that the page must be blank: "A\f\r\n"
    // prints an A and still lists none.
    if (c.runs.empty()) return;
    const PrintedPage& page = document.pages.front();
    ASSERT_EQ(page.runs.size(), c.runs.size());
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        SCOPED_TRACE(i);
        // Positions are sums of fractions such as 72 / 16.67, so they are compared within a
        // tolerance and not for equality.
        EXPECT_NEAR(page.runs[i].x, c.runs[i].x, 1e-6);
        EXPECT_NEAR(page.runs[i].baseline, c.runs[i].baseline, 1e-6);
        EXPECT_NEAR(page.runs[i].advance, c.runs[i].advance, 1e-6);
        EXPECT_TRUE(page.runs[i].text == c.runs[i].text);
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, without blanks.
INSTANTIATE_TEST_SUITE_P(Cases, InterpretStream, testing::ValuesIn(streamCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(InterpretStream, PagesTakeTheirOrientationAndTheFontItsAttributes) {
    // The portrait command comes after the form feed, so it applies to the second page while the
    // first stays landscape. Byte DA is the top left corner in the symbol set that the line
    // drawing font selects.
    std::string stream = E + "&l1O" + selectFontCodes(PrintFont::LineDraw) + "\xda\f" + E + "&l0O" +
                         selectFontCodes(PrintFont::Pitch12) + "A";
    PrintedDocument document = interpretPrintStream(stream);
    ASSERT_EQ(document.pages.size(), 2u);
    const PrintedPage& wide = document.pages[0];
    EXPECT_EQ(wide.orientation, PageOrientation::Landscape);
    // Letter paper in points: 11 * 72 = 792 by 8.5 * 72 = 612, with the sides exchanged for
    // landscape.
    EXPECT_EQ(wide.width, 792);
    EXPECT_EQ(wide.height, 612);
    ASSERT_EQ(wide.runs.size(), 1u);
    EXPECT_EQ(wide.runs[0].font.typeface, 0);
    // PCL numbers a symbol set as its number times 32 plus the place of its letter after '@': for
    // 11U, 352 + 21 = 373.
    EXPECT_EQ(wide.runs[0].font.symbolSet, 11 * 32 + 'U' - '@');
    EXPECT_EQ(wide.runs[0].font.height, 8.5);
    EXPECT_TRUE(wide.runs[0].text == U"\u250c");
    const PrintedPage& tall = document.pages[1];
    EXPECT_EQ(tall.orientation, PageOrientation::Portrait);
    EXPECT_EQ(tall.width, 612);
    ASSERT_EQ(tall.runs.size(), 1u);
    // Pitch 12 and typeface 6 come from the "12h" and "6T" of the selection string.
    EXPECT_EQ(tall.runs[0].font.pitch, 12);
    EXPECT_EQ(tall.runs[0].font.typeface, 6);
}

// ---- the rules of box-drawing characters ----

constexpr double Height = 8.5;
// About 4.32 points wide. With a height of 8.5, the centre of a cell lies 2.55 points above its
// baseline.
constexpr double Cell = 72 / 16.67;
constexpr double CentreAbove = 0.3 * Height;

// Builds the page directly, one run for each pair, starting at x 100. This tests boxRules without
// the stream interpreter, so a failure here points at the stroke rules.
PrintedPage pageOfLines(const std::vector<std::pair<double, std::u32string>>& lines) {
    PrintedPage page;
    PrintedFont font;
    font.height = Height;
    for (const auto& [baseline, text] : lines)
        page.runs.push_back({100, baseline, Cell, font, text});
    return page;
}

// The ends are compared in order, left before right and top before bottom; a stroke given the
// other way round fails.
void expectStroke(const RuleStroke& s, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(s.x1, x1, 1e-6);
    EXPECT_NEAR(s.y1, y1, 1e-6);
    EXPECT_NEAR(s.x2, x2, 1e-6);
    EXPECT_NEAR(s.y2, y2, 1e-6);
}

// Corners end a stroke at the centre of their cell, not at its edge, so the sides run from centre
// to centre: left 102.16, right 110.80, top 197.45, bottom 206.45. The lines are 9 points apart
// and a cell is 8.5 high, so the upright sides must bridge a gap of half a point. The expected
// order is the horizontal strokes first, then the vertical ones.
TEST(BoxRules, ABoxIsFourJoinedStrokes) {
    PrintedPage page = pageOfLines({{200, U"\u250c\u2500\u2510"}, {209, U"\u2514\u2500\u2518"}});
    std::vector<RuleStroke> strokes = boxRules(page);
    ASSERT_EQ(strokes.size(), 4u);
    double left = 100 + Cell / 2;
    double right = 100 + 2.5 * Cell;
    double top = 200 - CentreAbove;
    double bottom = 209 - CentreAbove;
    expectStroke(strokes[0], left, top, right, top);
    expectStroke(strokes[1], left, bottom, right, bottom);
    expectStroke(strokes[2], left, top, left, bottom);
    expectStroke(strokes[3], right, top, right, bottom);
}

TEST(BoxRules, AColumnJoinsAcrossLinesButNotAcrossAGap) {
    // Three bars a line apart make one stroke from half a line above the first centre
    // to half a line below the last; a bar far below stands alone.
    PrintedPage page =
        pageOfLines({{200, U"\u2502"}, {209, U"\u2502"}, {218, U"\u2502"}, {400, U"\u2502"}});
    std::vector<RuleStroke> strokes = boxRules(page);
    ASSERT_EQ(strokes.size(), 2u);
    double x = 100 + Cell / 2;
    // In numbers, 200 - 2.55 - 4.25 = 193.2 down to 218 - 2.55 + 4.25 = 219.7. The half-point gaps
    // between the bars are closed, while the 182 points to the last bar are not.
    expectStroke(strokes[0], x, 200 - CentreAbove - Height / 2, x, 218 - CentreAbove + Height / 2);
    expectStroke(strokes[1], x, 400 - CentreAbove - Height / 2, x, 400 - CentreAbove + Height / 2);
}

// The middle character is a double horizontal line crossed by a single upright. Both horizontals
// pass through its cell unbroken and reach the outer edges of the end cells, since no corner stops
// them.
TEST(BoxRules, DoubleLinesAreTwoStrokesAndASingleCrossingJoinsThem) {
    PrintedPage page = pageOfLines({{200, U"\u2550\u256a\u2550"}});
    std::vector<RuleStroke> strokes = boxRules(page);
    ASSERT_EQ(strokes.size(), 3u);
    // Each of the two lines lies 1.02 points from the centre, one above and one below.
    double gap = 0.12 * Height;
    double centre = 200 - CentreAbove;
    expectStroke(strokes[0], 100, centre - gap, 100 + 3 * Cell, centre - gap);
    expectStroke(strokes[1], 100, centre + gap, 100 + 3 * Cell, centre + gap);
    double x = 100 + 1.5 * Cell;
    expectStroke(strokes[2], x, centre - Height / 2, x, centre + Height / 2);
}

// A stream that passes a bound of the page model stops before the page that would
// pass it: the pages before it stand, and the document says which bound.
TEST(InterpretStream, AStreamStopsAtTheBoundItPasses) {
    auto repeated = [](std::string_view part, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i)
            text += part;
        return text;
    };
    // The cases come in pairs, exactly at a bound and one past it. Those for page content put
    // "A\f" first: a count of 1 then shows that the finished page is kept and the overfull one is
    // dropped. In the last case x and y are the only visible characters, so the blanks held in the
    // run between them are what passes the bound.
    struct Case {
        const char* name;
        std::string stream;
        std::size_t pages;
        PrintBound passed;
    };
    // Each "x" after a carriage return stands apart from the one before: a run of its own.
    const Case cases[] = {
        {"the most pages", std::string(MaxPrintedPages, '\f'), MaxPrintedPages, PrintBound::None},
        {"a page more", std::string(MaxPrintedPages + 1, '\f'), MaxPrintedPages, PrintBound::Pages},
        {"the most runs on a page", "A\f" + repeated("x\r", MaxPageRuns), 2, PrintBound::None},
        {"a run more", "A\f" + repeated("x\r", MaxPageRuns + 1), 1, PrintBound::PageContent},
        {"the most characters on a page", "A\f" + std::string(MaxPageCharacters, 'x'), 2,
         PrintBound::None},
        {"a character more", "A\f" + std::string(MaxPageCharacters + 1, 'x'), 1,
         PrintBound::PageContent},
        {"blanks between characters count", "A\fx" + std::string(MaxPageCharacters, ' ') + "y", 1,
         PrintBound::PageContent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedDocument document = interpretPrintStream(c.stream);
        EXPECT_EQ(document.pages.size(), c.pages);
        EXPECT_EQ(document.passed, c.passed);
    }
}

// ---- the streams the program writes ----

std::size_t occurrences(const std::string& text, const std::string& part) {
    // The search resumes one character after each hit, so overlapping matches would count too;
    // neither text searched for here can overlap itself.
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The only commands of the program's own streams that a printer does not act on are
// the two pieces that end the sixteen-pitch selection (a "6d" and no closing letter);
// everything else is read, and every page lies within the paper.
PrintedDocument expectReadWhole(const std::string& stream, std::size_t pages) {
    PrintedDocument document = interpretPrintStream(stream);
    EXPECT_EQ(document.pages.size(), pages);
    // Three sixteen-pitch selections, for example, must give exactly 6 skipped pieces. A new
    // command that the interpreter does not know raises the count and fails here.
    EXPECT_EQ(static_cast<std::size_t>(document.skipped),
              2 * occurrences(stream, selectFontCodes(PrintFont::Pitch16)));
    for (const PrintedPage& page : document.pages) {
        for (const TextRun& run : page.runs) {
            EXPECT_GE(run.x, 0);
            // Tests the right end of the run: 10 characters at 7.2 points starting at 90 end at
            // 162.
            EXPECT_LE(run.x + static_cast<double>(run.text.size()) * run.advance, page.width);
            EXPECT_GT(run.baseline, 0);
            EXPECT_LT(run.baseline, page.height);
        }
    }
    return document;
}

// googletest builds a new fixture for each test, so each one loads the demo data afresh into its
// own folder.
class DemoStreams : public testing::Test {
  protected:
    void SetUp() override { loadDataSet(data, environment); }

    // Must stay declared before environment, whose initializer uses it; members are built in the
    // order they are declared.
    test::TempDir tmp;
    Environment environment = test::environmentFor(test::demoPath(), tmp / "program");
    DataSet data;
};

TEST_F(DemoStreams, TheListingIsReadPageForPageInLandscape) {
    FormattedListing listing = formatListingJob(data, environment, ListingJob{});
    // Checked first, since the page count and the bytes below are worth comparing only for a
    // delivered listing.
    ASSERT_EQ(listing.result.status, ListingJobStatus::Delivered);
    PrintedDocument document =
        expectReadWhole(listing.bytes, static_cast<std::size_t>(listing.result.lastPage));
    for (const PrintedPage& page : document.pages)
        EXPECT_EQ(page.orientation, PageOrientation::Landscape);
}

TEST_F(DemoStreams, EveryTableEndsItsPagesWithItsFormFeeds) {
    TableJob job;
    // Choices count from 1. CheckData is the one choice left out; the others go into a single job
    // and so into one stream.
    for (int choice = 1; choice <= table_choice::Count; ++choice)
        job.selection.set(choice, choice != table_choice::CheckData);
    TableMemory memory;
    std::string stream = runStream(formatTableJob(data, environment, job, memory));
    // The expected page count is taken from the stream itself. It holds as long as each page
    // closes with one form feed and nothing is printed after the last, since a form feed at the
    // end opens no further page.
    expectReadWhole(stream, occurrences(stream, "\f"));
}

TEST_F(DemoStreams, MiscellaneousInformationStandsTenColumnsInAtThePrintersDefaultFont) {
    TableJob job;
    job.selection.set(table_choice::MiscellaneousInformation, true);
    TableMemory memory;
    std::string stream = runStream(formatTableJob(data, environment, job, memory));
    PrintedDocument document = expectReadWhole(stream, 1);
    const PrintedPage& page = document.pages.front();
    EXPECT_EQ(page.orientation, PageOrientation::Portrait);
    ASSERT_FALSE(page.runs.empty());
    // The margin is 18 + 10 * 7.2 = 90 points. Runs may begin further right, but none to its left.
    for (const TextRun& run : page.runs)
        EXPECT_GE(run.x, Portrait + 10 * Courier10 - 1e-6);
    EXPECT_NEAR(page.runs.back().x, Portrait + 10 * Courier10, 1e-6);  // the last line's label
}

}  // namespace
}  // namespace tip
