// Writing numbers the way the data files and reports show them. The general number
// form of the files shows seven significant digits. A mask rounds, once and half away
// from zero, the decimal a number stands for: the shortest decimal that reads back as
// the same single (an amount, a sum of amounts in single precision) or the same double
// (a value worked out in double), so an amount typed as 1.2345 shows as 1.235 although
// its binary value lies just below, and 14230.133 shows as it was typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tip {

// General number form: at most seven significant digits, trailing zeros dropped,
// no zero before the decimal point ("1.5", ".25", "-.25", "3"); magnitudes from
// 10 000 000 up and below .001 take an exponent ("1.234568E+07", "5E-04").
std::string formatGeneral(float value);
void appendGeneral(std::string& out, float value);

// A number written "as a number": a blank before it unless it is negative, and a
// blank after it (" 1.5 ", "-2 ").
std::string asNumber(float value);
std::string asNumber(long long value);
inline std::string asNumber(int value) {
    return asNumber(static_cast<long long>(value));
}
void appendAsNumber(std::string& out, float value);

// Formats `value` with a digit mask of the forms "##0.000", "#0.000", "###0.000",
// ".000" and "####0": the zeros before the point give the least number of integer
// digits (none for ".000", so .5 is ".500"), those after it the decimals. The value's
// shortest decimal (std::to_chars) is rounded half away from zero to the decimals in
// one step: a single of 159.27846 shows 159.278, one of 254.3405 shows 254.341. A
// value that rounds to 0 has no minus. Integer digits beyond the mask are always
// shown; an infinite or undefined value shows as 0.
std::string formatMask(float value, std::string_view mask);
std::string formatMask(double value, std::string_view mask);

// A decimal number as its significant digits, without leading or trailing zeros, and
// the power of ten of the first of them: 14230.133 is {false, "14230133", 4}, -0.05 is
// {true, "5", -2}; zero has no digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool operator==(const DecimalDigits&) const = default;
};

// The digits of the shortest decimal that reads back as `value` (std::to_chars).
DecimalDigits shortestDigits(float value);

// The shortest decimal that reads back as `value`, written out with no exponent and a
// zero before the point ("14230.133", "0.5", "-2", "100000", and 1E+20 as a 1 and
// twenty zeros, not the single's exact value): the number as a user reads it back.
std::string shortestDecimalText(float value);

// True when `value` is the single nearest to a whole number of thousandths below
// 10 000 in magnitude, as nearly every amount is; `thousandths` is then that number's
// magnitude. Both the value's seven significant digits and its shortest decimal are
// then exactly the digits of that number.
bool isNearestToThousandths(float value, std::int64_t& thousandths);

// The amount rounding of the data set, which decides the amounts the division files
// hold: a non-zero amount's seven significant digits (its general number form) are
// rounded half away from zero to three decimals. Every amount a file or the grid gave
// in three decimals is kept as it is.
float roundAmount(float value);

}  // namespace tip
