/*
 * Two independent searches, one over the text runs of an interpreted document and one over the raw
 * bytes of a print stream, each returning copies of what it finds.
 */
#include "support/printed_pages.h"

#include <algorithm>

namespace tip::test {

std::vector<PlacedText> findPrinted(const PrintedDocument& document, std::string_view text) {
    std::vector<PlacedText> found;
    int page = 0;
    for (const PrintedPage& printed : document.pages) {
        ++page;
        for (const TextRun& run : printed.runs) {
            if (std::ranges::equal(run.text, text, [](char32_t c, char t) {
                    // The cast keeps a byte above 127 from widening as a negative number where
                    // char is signed.
                    return c == static_cast<unsigned char>(t);
                })) {
                found.push_back({page, run});
            }
        }
    }
    return found;
}

std::vector<std::string> cutAtFooterMoves(std::string_view stream) {
    constexpr std::string_view Opening = "\x1b&l";
    constexpr std::string_view Closing = "C\r\n\x1b&l0C";
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = stream.find(Opening); at != std::string_view::npos;
         at = stream.find(Opening, at + 1)) {
        std::size_t i = at + Opening.size();
        // A candidate that fails a check is skipped without moving from, so its bytes stay in the
        // current piece.
        if (i >= stream.size() || (stream[i] != ' ' && stream[i] != '-')) continue;
        std::size_t digits = ++i;
        while (i < stream.size() && stream[i] >= '0' && stream[i] <= '9')
            ++i;
        if (i == digits || stream.substr(i, Closing.size()) != Closing) continue;
        pieces.emplace_back(stream.substr(from, at - from));
        from = i + Closing.size();
        // The search resumes at at + 1, which is from, so two adjacent moves leave an empty piece
        // between them.
        at = from - 1;
    }
    pieces.emplace_back(stream.substr(from));
    return pieces;
}

}  // namespace tip::test
