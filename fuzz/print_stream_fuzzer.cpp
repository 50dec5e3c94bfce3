// A print stream from outside bytes: a print file another program wrote, or one
// damaged on its way. Reading it never throws and never loops; every page it gives has
// its size, every run is a whole number of cells, and the rules of its box-drawing
// characters are finite strokes.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "print/page_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);

    int pages = 0;
    PrintStreamRead read;
    try {
        read = interpretPrintStream(input, [&pages](const PrintedPage& page) {
            ++pages;
            if (page.width <= 0 || page.height <= 0) fail("a page without a size");
            if (page.runs.size() > MaxPageRuns) fail("more runs on a page than its bound");
            for (const TextRun& run : page.runs) {
                if (run.text.empty()) fail("a run without a character");
                if (!std::isfinite(run.x) || !std::isfinite(run.baseline) ||
                    !std::isfinite(run.advance))
                    fail("a run placed at no finite position");
            }
            for (const RuleStroke& stroke : boxRules(page)) {
                if (!std::isfinite(stroke.x1) || !std::isfinite(stroke.y1) ||
                    !std::isfinite(stroke.x2) || !std::isfinite(stroke.y2) || !(stroke.width > 0))
                    fail("a rule stroke that cannot be drawn");
            }
        });
    } catch (const std::exception& error) {
        fail(std::string("reading the print stream threw: ") + error.what());
    }
    if (read.skipped < 0) fail("a negative count of passed-over commands");
    // Every byte makes at most one page (a form feed), and the end one more; and no
    // stream makes more pages than the bound.
    if (static_cast<std::size_t>(pages) > size + 1) fail("more pages than the stream has bytes");
    if (pages > MaxPrintedPages) fail("more pages than the bound of a print stream");
    return 0;
}
