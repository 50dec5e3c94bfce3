// Writing numbers the way the data files and reports show them. Amounts are single
// precision; every form here starts from the value's decimal form to seven
// significant digits (what a user sees of a single-precision number), so an amount
// typed as 1.2345 rounds to 1.235 although its binary value lies just below.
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
// digits (none for ".000", so .5 is ".500"), those after it the decimals; the value
// is rounded half away from zero. Integer digits beyond the mask are always shown.
std::string formatMask(float value, std::string_view mask);

// True when `value` is the single nearest to a whole number of thousandths below
// 10 000 in magnitude, as nearly every amount is; `thousandths` is then that number's
// magnitude, and the value's seven significant digits are exactly its digits.
bool isNearestToThousandths(float value, std::int64_t& thousandths);

// The amount rounding of the data set: a non-zero amount is rounded to three
// decimals (as formatting it with ".000" or "#0.000" and reading it back does).
float roundAmount(float value);

}  // namespace tip
