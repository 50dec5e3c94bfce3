#include "platform/page_renderer.h"
#include "platform/pdf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/pdf_words.h"
#include "support/test_support.h"

namespace tip {
namespace {

// The PDF's text is in Courier, whose standard metrics pdftotext measures by: every
// character advances 600 thousandths of the size, and a word's box reaches 157 below
// the baseline.
constexpr double FontAdvance = 600.0 / 1000;
constexpr double FontDescent = 157.0 / 1000;

TextRun textRun(double x, double baseline, double pitch, std::u32string text, int weight = 0) {
    TextRun run;
    run.x = x;
    run.baseline = baseline;
    run.advance = 72 / pitch;
    run.font.pitch = pitch;
    run.font.weight = weight;
    run.text = std::move(text);
    return run;
}

PrintedPage landscapePage() {
    PrintedPage page;
    page.orientation = PageOrientation::Landscape;
    page.width = 792;
    page.height = 612;
    return page;
}

std::vector<test::PdfPage> pdfPages(const PrintedDocument& document) {
    std::optional<std::string> pdf = renderPdf(document);
    if (!pdf) {
        ADD_FAILURE() << "no PDF";
        return {};
    }
    EXPECT_TRUE(pdf->starts_with("%PDF-"));
    test::TempDir dir;
    test::writeFile(dir / "pages.pdf", *pdf);
    return test::readPdfWords(dir / "pages.pdf");
}

// A word read back stands in the cells of the run it came from: its box starts at the
// first cell's left edge, ends at the last cell's right edge (the font's advance is the
// cell's), and its foot is the font's descent below the baseline.
void expectWordInCells(const test::PdfPage& page, const std::string& text, double x,
                       double baseline, double pitch) {
    SCOPED_TRACE(text);
    const test::PdfWord* found = nullptr;
    for (const test::PdfWord& word : page.words)
        if (word.text == text) found = &word;
    ASSERT_TRUE(found) << "the word is not on the page";
    double advance = 72 / pitch;
    EXPECT_NEAR(found->xMin, x, 0.01);
    EXPECT_NEAR(found->xMax, x + static_cast<double>(text.size()) * advance, 0.01);
    EXPECT_NEAR(found->yMax, baseline + advance / FontAdvance * FontDescent, 0.02);
}

TEST(RenderPdf, PagesKeepTheirSizesAndTheirTextStandsInItsCells) {
    PrintedDocument document;
    PrintedPage portrait;
    portrait.runs.push_back(textRun(18, 48, 10, U"TOTAL  COST"));
    portrait.runs.push_back(textRun(90, 60, 12, U"Bold figures", 3));
    document.pages.push_back(portrait);
    PrintedPage landscape = landscapePage();
    // The box-drawing characters are rules, not text: the words between them stand alone.
    landscape.runs.push_back(
        textRun(14.4, 45, 16.67, U"\u2502 ROUTE \u2502\u2500\u2500\u253C 1,234"));
    document.pages.push_back(landscape);

    std::vector<test::PdfPage> pages = pdfPages(document);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].width, 612);
    EXPECT_EQ(pages[0].height, 792);
    EXPECT_EQ(pages[1].width, 792);
    EXPECT_EQ(pages[1].height, 612);

    ASSERT_EQ(pages[0].words.size(), 4u);
    expectWordInCells(pages[0], "TOTAL", 18, 48, 10);
    expectWordInCells(pages[0], "COST", 18 + 7 * 7.2, 48, 10);
    expectWordInCells(pages[0], "Bold", 90, 60, 12);
    expectWordInCells(pages[0], "figures", 90 + 5 * 6, 60, 12);

    ASSERT_EQ(pages[1].words.size(), 2u);
    expectWordInCells(pages[1], "ROUTE", 14.4 + 2 * 72 / 16.67, 45, 16.67);
    expectWordInCells(pages[1], "1,234", 14.4 + 13 * 72 / 16.67, 45, 16.67);
}

TEST(RenderPdf, CharactersOfBothCodePagesAreText) {
    PrintedDocument document;
    PrintedPage page;
    // Windows-1252 (the data's) and code page 437 characters beyond ASCII.
    page.runs.push_back(textRun(36, 100, 10, U"Caf\u00E9 \u20AC5 \u00BD\u00B0 \u00B1\u00B2"));
    document.pages.push_back(page);
    std::vector<test::PdfPage> pages = pdfPages(document);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> words;
    for (const test::PdfWord& word : pages[0].words)
        words.push_back(word.text);
    // The words as UTF-8: é, € then 5, ½°, ±².
    std::vector<std::string> expected{"Caf\xC3\xA9",
                                      "\xE2\x82\xAC"
                                      "5",
                                      "\xC2\xBD\xC2\xB0", "\xC2\xB1\xC2\xB2"};
    EXPECT_EQ(words, expected);
}

TEST(RenderPdf, ACharacterThePdfsFontLacksIsAQuestionMarkInItsCell) {
    PrintedDocument document;
    PrintedPage page;
    page.runs.push_back(textRun(36, 100, 10, U"x\u03B1y"));  // alpha, from code page 437
    document.pages.push_back(page);
    std::vector<test::PdfPage> pages = pdfPages(document);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].words.size(), 1u);
    EXPECT_EQ(pages[0].words[0].text, "x?y");
    EXPECT_NEAR(pages[0].words[0].xMax, 36 + 3 * 7.2, 0.01);
}

TEST(RenderPdf, AStreamWithoutPagesMakesOneBlankLetterPage) {
    std::vector<test::PdfPage> pages = pdfPages(PrintedDocument{});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].width, 612);
    EXPECT_EQ(pages[0].height, 792);
    EXPECT_TRUE(pages[0].words.empty());
}

// The renderer refuses a stream past a bound of the page model, and one whose document
// would pass its own bound, with the reason; below them it makes the document.
TEST(PdfRenderer, RefusesADocumentPastItsBoundsWithTheReason) {
    std::string refusal;
    EXPECT_FALSE(PdfRenderer().pdf(std::string(MaxPrintedPages + 1, '\f'), refusal));
    EXPECT_EQ(refusal, "prints more than 10000 pages, more than any report of the program");

    // Five thousand blank pages take about 1.4 MB.
    std::string blankPages(5000, '\f');
    refusal.clear();
    EXPECT_FALSE(PdfRenderer(1 << 20).pdf(blankPages, refusal));
    EXPECT_EQ(refusal,
              "makes a PDF document of more than 1 MB, more than any report of the program");
    refusal.clear();
    std::optional<std::string> pdf = PdfRenderer(2 << 20).pdf(blankPages, refusal);
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(refusal.empty());
    EXPECT_GT(pdf->size(), std::size_t{1} << 20);
}

std::uint32_t pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;

TEST(RenderPageImage, IsThePageAtItsScaleRoundedUp) {
    struct Case {
        double width, height, scale;
        int pixelsWide, pixelsHigh;
    } cases[] = {{612, 792, 1, 612, 792},
                 {612, 792, 1.63, 998, 1291},  // 997.56 x 1290.96
                 {792, 612, 1.25, 990, 765}};
    for (const Case& c : cases) {
        PrintedPage page;
        page.width = c.width;
        page.height = c.height;
        QImage image = renderPageImage(page, c.scale);
        EXPECT_EQ(image.width(), c.pixelsWide) << c.scale;
        EXPECT_EQ(image.height(), c.pixelsHigh) << c.scale;
        EXPECT_EQ(pixel(image, 0, 0), White);
        EXPECT_EQ(pixel(image, image.width() - 1, image.height() - 1), White);
    }
    EXPECT_TRUE(renderPageImage(PrintedPage{}, 0).isNull());
    // Letter at 50 pixels a point would be 39600 pixels high: no page of the program.
    EXPECT_TRUE(renderPageImage(PrintedPage{}, 50).isNull());
}

TEST(RenderPageImage, GlyphsInkOnlyTheirCells) {
    PrintedPage page;
    page.width = 200;
    page.height = 100;
    constexpr double Scale = 2.5;
    // Two cells of 10 points at x 20..40; blanks of every kind at 100..140 ink nothing.
    // A bold Courier serif may reach half a point past its cell, as on paper.
    page.runs.push_back(textRun(20, 50, 7.2, U"WM", 1));
    page.runs.push_back(textRun(100, 50, 7.2, U" \u00A0\t "));
    QImage image = renderPageImage(page, Scale);
    ASSERT_EQ(image.width(), 500);
    ASSERT_EQ(image.height(), 250);

    double size = 10 / FontAdvance;
    int top = static_cast<int>((50 - size) * Scale);
    int bottom = static_cast<int>((50 + size * FontDescent) * Scale) + 1;
    int inkInCell[2] = {0, 0};
    bool black = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            std::uint32_t value = pixel(image, x, y);
            if (value == White) continue;
            ASSERT_TRUE(x >= 19.5 * Scale && x < 40.5 * Scale && y >= top && y <= bottom)
                << "ink outside the cells at " << x << "," << y;
            ++inkInCell[x < 30 * Scale ? 0 : 1];
            black = black || value == Black;
        }
    }
    EXPECT_GT(inkInCell[0], 50);
    EXPECT_GT(inkInCell[1], 50);
    EXPECT_TRUE(black) << "the ink is black where a stroke covers a whole pixel";
}

TEST(RenderPageImage, BoxDrawingCharactersAreTheirRulesWithClosedCorners) {
    PrintedPage page;
    page.width = 100;
    page.height = 100;
    page.runs.push_back(textRun(20, 40, 7.2, U"\u250c\u2500\u2500\u2510"));
    page.runs.push_back(textRun(20, 52, 7.2, U"\u2514\u2500\u2500\u2518"));
    constexpr double Scale = 4;
    QImage image = renderPageImage(page, Scale);
    std::vector<RuleStroke> strokes = boxRules(page);
    ASSERT_EQ(strokes.size(), 4u) << "a box of four sides";
    auto inked = [&](double x, double y) {
        return pixel(image, static_cast<int>(x * Scale), static_cast<int>(y * Scale)) != White;
    };
    double left = 1e9, right = 0, top = 1e9, bottom = 0;
    for (const RuleStroke& stroke : strokes) {
        EXPECT_TRUE(inked((stroke.x1 + stroke.x2) / 2, (stroke.y1 + stroke.y2) / 2));
        left = std::min({left, stroke.x1, stroke.x2});
        right = std::max({right, stroke.x1, stroke.x2});
        top = std::min({top, stroke.y1, stroke.y2});
        bottom = std::max({bottom, stroke.y1, stroke.y2});
    }
    // The corners are closed, and the glyphs of the characters are not drawn: inside
    // the box, and beyond its rules, the page is white.
    for (double x : {left, right})
        for (double y : {top, bottom})
            EXPECT_TRUE(inked(x, y)) << x << "," << y;
    double half = strokes.front().width / 2 + 1 / Scale;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            double px = (x + 0.5) / Scale, py = (y + 0.5) / Scale;
            bool nearRule = px >= left - half && px <= right + half && py >= top - half &&
                            py <= bottom + half &&
                            (px <= left + half || px >= right - half || py <= top + half ||
                             py >= bottom - half);
            if (nearRule) continue;
            ASSERT_EQ(pixel(image, x, y), White) << "ink at " << px << "," << py;
        }
    }
}

// A diagonal runs from corner to corner of its cell, and only there.
TEST(RenderPageImage, ADiagonalIsStrokedAcrossItsCell) {
    PrintedPage page;
    page.width = 100;
    page.height = 100;
    page.runs.push_back(textRun(20, 40, 7.2, U"\u2571"));
    constexpr double Scale = 4;
    QImage image = renderPageImage(page, Scale);
    std::vector<RuleStroke> strokes = boxRules(page);
    ASSERT_EQ(strokes.size(), 1u);
    const RuleStroke& rising = strokes.front();
    ASSERT_LT(rising.x1, rising.x2);
    ASSERT_GT(rising.y1, rising.y2) << "from the lower left to the upper right";
    auto inked = [&](double x, double y) {
        return pixel(image, static_cast<int>(x * Scale), static_cast<int>(y * Scale)) != White;
    };
    for (double t : {0.1, 0.5, 0.9})
        EXPECT_TRUE(
            inked(rising.x1 + t * (rising.x2 - rising.x1), rising.y1 + t * (rising.y2 - rising.y1)))
            << t;
    // The other diagonal's corners stay white.
    EXPECT_FALSE(inked(rising.x1 + 1, rising.y2 + 1));
    EXPECT_FALSE(inked(rising.x2 - 1, rising.y1 - 1));
}

}  // namespace
}  // namespace tip
