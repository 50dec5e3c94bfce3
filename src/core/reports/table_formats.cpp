/*
 * Turns amounts into text whose leading blanks keep the figures of a column in line.
 */
#include "reports/table_formats.h"

#include <cmath>

#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {

std::string tableAmount(float value) {
    if (value == 0) return "    0";
    float magnitude = std::fabs(value);
    std::string text = formatMask(value, "###0.000");
    if (magnitude < 10) return "  " + text;
    if (magnitude < 100) return " " + text;
    return text;
}

std::string decimalsAmount(float value, DecimalPlaces places) {
    bool whole = places == DecimalPlaces::None;
    if (value > -0.00008f && value < 0.00008f) return whole ? "     0" : "    0";
    std::string text = formatMask(value, whole ? "####0" : "###0.000");
    // Reading the rounded text back fits the blanks to what prints: 9.6 without decimals becomes
    // "10", so it takes one blank beyond the three, six characters in all, as 250 does with three
    // alone.
    double shown = leadingNumber(text);
    double magnitude = std::fabs(shown);
    std::string spaces = whole ? "   " : "";
    if (shown < 0.0008) {
        if (magnitude < 10) spaces += ' ';
        if (magnitude < 1 && whole) spaces += ' ';
    } else {
        if (magnitude < 100) spaces += ' ';
        if (magnitude < 10) spaces += ' ';
    }
    return spaces + text;
}

}  // namespace tip
