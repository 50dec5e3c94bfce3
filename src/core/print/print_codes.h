// The PCL byte sequences of the printed reports: the three fonts, vertical motion,
// the form feed, the job openings, and the PC-8 rule characters of the listing grid.
// ESC is byte 27; every sequence is returned exactly as it goes to the printer.
#pragma once

#include <string>

namespace tip {

enum class PrintFont : unsigned char { Pitch12, Pitch16, LineDraw };

namespace pc8 {
constexpr char topLeft = static_cast<char>(218);           // ┌
constexpr char topTee = static_cast<char>(194);            // ┬
constexpr char leftTee = static_cast<char>(195);           // ├
constexpr char horizontal = static_cast<char>(196);        // ─
constexpr char rightTee = static_cast<char>(180);          // ┤
constexpr char cross = static_cast<char>(197);             // ┼
constexpr char topRight = static_cast<char>(191);          // ┐
constexpr char bottomTee = static_cast<char>(193);         // ┴
constexpr char doubleLeftTee = static_cast<char>(198);     // ╞
constexpr char vertical = static_cast<char>(179);          // │
constexpr char bottomLeft = static_cast<char>(192);        // └
constexpr char doubleHorizontal = static_cast<char>(205);  // ═
constexpr char bottomRight = static_cast<char>(217);       // ┘
constexpr char doubleRightTee = static_cast<char>(181);    // ╡
constexpr char doubleCross = static_cast<char>(216);       // ╪
}  // namespace pc8

// The selection of a font, followed by ESC&l0C (vertical motion index 0).
const std::string& selectFontCodes(PrintFont font);

// advance(n): ESC&l<n>C, CR LF, ESC&l0C — the paper moves n 48ths of an inch.
std::string advanceCodes(int fortyEighths);

// formFeed: byte 12 and CR LF.
std::string formFeedCodes();

// moveToFooter with the distance already printed: the rest of 290/48 inch, the number
// with a leading space when it is not negative, then CR LF and ESC&l0C.
std::string moveToFooterCodes(int verticalPosition);

// The opening of a listing job: ESC E and CR LF when the job has not reset the
// printer yet, then landscape and 8 lines per inch.
std::string listingOpeningCodes(bool resetPrinter);

// The opening of a summary table: landscape and 6 lines per inch.
std::string tableOpeningCodes();

// The column at which centreAt puts `length` characters between columns left and
// right: left + (right - left - length) / 2, halves going to the even neighbour.
int centredColumn(int length, int left, int right);

}  // namespace tip
