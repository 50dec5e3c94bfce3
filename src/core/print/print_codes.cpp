/*
 * Builds the escape sequences for fonts, paper motion and job openings, and computes centred
 * columns. No function remembers position or font, so the caller tracks both.
 */
#include "print/print_codes.h"

#include <cmath>

namespace tip {
namespace {

const std::string Esc(1, '\x1b');
constexpr const char* LineEnd = "\r\n";

}  // namespace

const std::string& selectFontCodes(PrintFont font) {
    static const std::string pitch12 = Esc + "(0U" + Esc + "(sp12h12vsb6T" + Esc + "&l0C";
    static const std::string pitch16 = Esc + "(0U" + Esc + "(sp16.66h9.5vsb6d" + Esc + "&l0C";
    static const std::string lineDraw = Esc + "(11U" + Esc + "(s0p16.67h8.5v0s0b0T" + Esc + "&l0C";
    switch (font) {
        case PrintFont::Pitch12:
            return pitch12;
        case PrintFont::Pitch16:
            return pitch16;
        case PrintFont::LineDraw:
            break;
    }
    return lineDraw;
}

std::string advanceCodes(int fortyEighths) {
    // The line end does the moving: the index must be set before it, and zeroed after it so that
    // later line ends overprint.
    return Esc + "&l" + std::to_string(fortyEighths) + "C" + LineEnd + Esc + "&l0C";
}

std::string formFeedCodes() {
    return std::string(1, '\f') + LineEnd;
}

std::string moveToFooterCodes(int verticalPosition) {
    int distance = 290 - verticalPosition;
    // Past 290 the distance turns negative and to_string supplies the sign: position 300 gives
    // "-10", 250 gives " 40".
    std::string number = distance < 0 ? std::to_string(distance) : " " + std::to_string(distance);
    return Esc + "&l" + number + "C" + LineEnd + Esc + "&l0C";
}

std::string listingOpeningCodes(bool resetPrinter) {
    std::string codes = resetPrinter ? Esc + "E" + LineEnd : std::string();
    return codes + Esc + "&l1O" + Esc + "&l8D";
}

std::string tableOpeningCodes() {
    return Esc + "&l1O" + Esc + "&l6D";
}

int centredColumn(int length, int left, int right) {
    // Dividing by 2.0 keeps the half: between 1 and 10, length 4 gives 3.5, so 4, and length 6
    // gives 2.5, so 2.
    double exact = left + (right - left - length) / 2.0;
    return static_cast<int>(std::nearbyint(exact));  // the default rounding sends halves to even
}

}  // namespace tip
