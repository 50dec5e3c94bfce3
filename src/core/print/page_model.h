// The pages a PCL 5 print stream makes, as a PCL 5 printer would lay them out: text
// runs placed at their exact positions in their fonts, on pages of a size and an
// orientation. interpretPrintStream reads every stream this program writes (and any
// other bytes without failing): what it does not understand it passes over by the
// syntax of PCL 5 and counts. The preview and the PDF are drawn from these pages, so
// that they show what the printer prints.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tip {

enum class PageOrientation : unsigned char { Portrait, Landscape };

// The font a run prints in, as the stream selected it.
struct PrintedFont {
    double pitch = 10;   // characters per inch
    double height = 12;  // point size asked for
    int typeface = 3;    // 3 Courier (the printer's default), 6 Letter Gothic, 0 Line Printer
    // The symbol set's number as PCL gives it (value * 32 + letter - 64): 8U (Roman-8,
    // the printer's default) 277, 10U (PC-8) 341, 11U 373, 0U 21.
    int symbolSet = 277;
    int weight = 0;  // stroke weight: 0 medium, above 0 bold
    bool proportional = false;

    friend bool operator==(const PrintedFont&, const PrintedFont&) = default;
};

// Characters printed one after the other from a starting point, each a cell of
// `advance` points (the horizontal motion index) wide.
struct TextRun {
    double x = 0;         // the left edge of the first cell, points from the page's left edge
    double baseline = 0;  // points from the page's top edge
    double advance = 0;   // the width of a cell, points
    PrintedFont font;
    // The characters as Unicode code points: bytes of the PC-8 symbol sets as that code
    // page, other bytes as Windows-1252, the code page of the data. Box-drawing
    // characters (U+2500 to U+257F) are drawn as rules (boxRules), not as text.
    std::u32string text;
};

struct PrintedPage {
    PageOrientation orientation = PageOrientation::Portrait;
    double width = 612;   // points, as the page lies for reading: landscape is wider
    double height = 792;  // points
    std::vector<TextRun> runs;
};

// The most that a print stream may print. The longest report of the program, the
// listing of a data set at capacity, prints 1000 pages; the fullest page of a listing
// holds about 90 runs and 12 000 characters (blanks within runs counted). A stream
// that passes a bound is no report of the program but a damaged print file, or bytes
// meant to exhaust the machine: its pages stop there, and nothing is made of them.
constexpr int MaxPrintedPages = 10000;
constexpr std::size_t MaxPageRuns = 10000;
constexpr std::size_t MaxPageCharacters = 200000;

// Which bound a print stream passed.
enum class PrintBound { None, Pages, PageContent };

// The bound in words, to follow "the print stream …" or "the report …": "prints more
// than 10000 pages, …". Empty for None.
std::string printBoundText(PrintBound bound);

// What reading a stream came to.
struct PrintStreamRead {
    // Escape sequences, parameters and data the interpreter passed over without acting
    // on them: unknown commands, soft-font and raster data, truncated sequences.
    int skipped = 0;
    // The bound the stream passed: its pages stop before the page that would pass it.
    PrintBound passed = PrintBound::None;
};

struct PrintedDocument {
    std::vector<PrintedPage> pages;
    int skipped = 0;                       // as PrintStreamRead::skipped
    PrintBound passed = PrintBound::None;  // as PrintStreamRead::passed
};

// The pages of `stream`. A form feed ends a page, printed or blank; the printer's reset,
// a change of orientation and the end of the stream end a page only when something
// stands on it.
PrintedDocument interpretPrintStream(std::string_view stream);

// The same, page by page for a long job: `pageDone` sees each page as it ends, and the
// page's room is used again for the next, so memory stays that of one page.
PrintStreamRead interpretPrintStream(std::string_view stream,
                                     const std::function<void(const PrintedPage&)>& pageDone);

// One straight stroke of the rules that box-drawing characters make, in points on the
// page. Strokes of neighbouring characters meet: along a line cell against cell, and
// from one line to the next where a character's arm points to one on the next line.
struct RuleStroke {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double width = 0.5;  // the stroke's width, points
};

// The strokes of the box-drawing characters of `page`.
std::vector<RuleStroke> boxRules(const PrintedPage& page);

// Whether a character is drawn as rules rather than as a glyph.
constexpr bool isBoxDrawing(char32_t c) {
    return c >= 0x2500 && c <= 0x257F;
}

}  // namespace tip
