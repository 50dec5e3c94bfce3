// Reading a report the way it prints: the texts the print-stream interpreter placed on
// the pages, found by what they say, and a table's stream cut where the paper moves to
// the footer, so that the bytes around a move are compared while the move itself is
// judged by where the footer lands on the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "print/page_model.h"

namespace tip::test {

// Where a PCL 5 printer puts the first baseline of a page begun at six lines an inch:
// three quarters of a line (12 points) below the half-inch top margin. A table's
// verticalPosition counts from this line.
constexpr double FirstBaselineAtSixLines = 36 + 0.75 * 12;
// The left edge of the logical page of landscape paper, from the paper's edge.
constexpr double LandscapeLeftEdge = 14.4;
// The width of a character cell of the sixteen-pitch font.
constexpr double Pitch16Cell = 72 / 16.66;

// Points for a distance in 48ths of an inch, the unit of the paper's motion.
constexpr double fortyEighths(double n) {
    return n * 72 / 48;
}

// A text and the page it stands on, from 1.
struct PlacedText {
    int page = 0;
    TextRun run;
};

// Every run whose characters are exactly `text` (ASCII), page by page in the order
// printed.
std::vector<PlacedText> findPrinted(const PrintedDocument& document, std::string_view text);

// The pieces of a stream before, between and after its moves to the footer, the moves
// left out. A move is ESC&l, a blank or a minus sign, digits, C, CR LF and ESC&l0C; an
// advance has neither the blank nor the sign. A stream without a move is one piece.
std::vector<std::string> cutAtFooterMoves(std::string_view stream);

}  // namespace tip::test
