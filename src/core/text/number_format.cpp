#include "text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "text/counted.h"
#include "text/numbers.h"

namespace tip {
namespace {

constexpr int Digits = 7;
constexpr std::int64_t Pow10Int[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000LL,
                                     100000000000LL,
                                     1000000000000LL,
                                     10000000000000LL,
                                     100000000000000LL,
                                     1000000000000000LL,
                                     10000000000000000LL,
                                     100000000000000000LL,
                                     1000000000000000000LL};

double pow10(int n) {
    static const double table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n <= 22) return table[n];
    if (n < 0 && n >= -22) return 1.0 / table[-n];
    return std::pow(10.0, n);
}

// A non-zero finite value as seven significant digits: value = digits × 10^(exponent-6)
// with digits in [1 000 000, 9 999 999].
struct Decimal7 {
    bool negative = false;
    std::int64_t digits = 0;
    int exponent = 0;
};

Decimal7 toDecimal7(float value) {
    Decimal7 d;
    d.negative = value < 0;
    double a = std::fabs(static_cast<double>(value));
    int e = static_cast<int>(std::floor(std::ilogb(a) * 0.30102999566398120));
    while (a >= pow10(e + 1))
        ++e;
    while (a < pow10(e))
        --e;
    int shift = Digits - 1 - e;
    double scaled = shift >= 0 ? a * pow10(shift) : a / pow10(-shift);
    d.digits = std::llround(scaled);
    if (d.digits >= Pow10Int[Digits]) {
        d.digits /= 10;
        ++e;
    }
    d.exponent = e;
    return d;
}

std::string stripTrailingZeros(std::string digits) {
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return digits;
}

void appendInteger(std::string& out, std::int64_t n) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    out.append(p, static_cast<std::size_t>(end - p));
}

}  // namespace

// True when `value` is the float nearest to a number of thousandths below 10 000
// (n / 1000, n < 10 000 000), as almost every amount is. Such a value's seven
// significant digits are those of n / 1000 exactly, because the float's precision
// is finer than the seventh digit throughout that range.
bool isNearestToThousandths(float value, std::int64_t& thousandths) {
    double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude < 10000.0)) return false;
    thousandths = static_cast<std::int64_t>(magnitude * 1000.0 + 0.5);
    return static_cast<float>(static_cast<double>(thousandths) / 1000.0) ==
           static_cast<float>(magnitude);
}

std::string formatGeneral(float value) {
    std::string text;
    appendGeneral(text, value);
    return text;
}

void appendGeneral(std::string& out, float value) {
    if (value == 0 || !std::isfinite(value)) {
        out += '0';
        return;
    }
    if (std::int64_t n; isNearestToThousandths(value, n)) {
        if (value < 0) out += '-';
        if (n >= 1000) appendInteger(out, n / 1000);
        if (int fraction = static_cast<int>(n % 1000); fraction != 0) {
            char digits[5] = {'.', static_cast<char>('0' + fraction / 100),
                              static_cast<char>('0' + fraction / 10 % 10),
                              static_cast<char>('0' + fraction % 10), 0};
            std::size_t length = 4;
            while (digits[length - 1] == '0')
                --length;
            out.append(digits, length);
        }
        return;
    }
    Decimal7 d = toDecimal7(value);
    std::string digits = stripTrailingZeros(std::to_string(d.digits));
    std::string& text = out;
    if (d.negative) text += '-';
    if (d.exponent >= Digits || d.exponent < -3) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        int e = d.exponent;
        text += e < 0 ? "E-" : "E+";
        if (std::abs(e) < 10) text += '0';
        text += std::to_string(std::abs(e));
        return;
    }
    if (d.exponent < 0) {
        text += '.';
        text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        text += digits;
        return;
    }
    std::size_t integerDigits = static_cast<std::size_t>(d.exponent + 1);
    if (digits.size() <= integerDigits) {
        digits.append(integerDigits - digits.size(), '0');
        text += digits;
        return;
    }
    text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string asNumber(float value) {
    std::string text;
    appendAsNumber(text, value);
    return text;
}

void appendAsNumber(std::string& out, float value) {
    if (!(value < 0)) out += ' ';
    appendGeneral(out, value);
    out += ' ';
}

std::string asNumber(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

namespace {

// The decimals a mask asks for and whether it shows an integer digit for a value
// below 1 ("#0.000" does, ".000" does not).
struct MaskForm {
    int decimals = 0;
    bool integerDigit = false;
};

MaskForm maskForm(std::string_view mask) {
    MaskForm form;
    std::size_t point = mask.find('.');
    form.integerDigit = mask.substr(0, point).find('0') != std::string_view::npos;
    if (point != std::string_view::npos) {
        for (char c : mask.substr(point + 1))
            form.decimals += c == '0' ? 1 : 0;
    }
    return form;
}

template <typename Number>
DecimalDigits shortestDecimal(Number value) {
    // The scientific form is at most a sign, 17 digits, a point and "e-308".
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    DecimalDigits d;
    const char* p = text;
    d.negative = *p == '-';
    if (d.negative) ++p;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    std::from_chars(p + (*(p + 1) == '+' ? 2 : 1), end, d.exponent);
    return d;
}

// The magnitude rounded half away from zero to `decimals` places, in units of
// 10^-decimals, as decimal digits ("0" when it rounds to nothing).
std::string roundedUnits(const DecimalDigits& d, int decimals) {
    int kept = d.exponent + 1 + decimals;  // digits down to the last place shown
    if (kept < 0) return "0";
    auto count = static_cast<int>(d.digits.size());
    std::string units = d.digits.substr(0, static_cast<std::size_t>(std::min(kept, count)));
    if (kept > count) units.append(static_cast<std::size_t>(kept - count), '0');
    bool roundUp = kept < count && indexed(d.digits, kept) >= '5';
    if (roundUp) {
        // Carry from the last digit; a carry out of the first one adds a digit.
        std::size_t i = units.size();
        while (i > 0 && units[i - 1] == '9')
            units[--i] = '0';
        if (i == 0)
            units.insert(units.begin(), '1');
        else
            ++units[i - 1];
    }
    return units.empty() ? "0" : units;
}

// Digits of n thousandths (n >= 0) into `buffer`, returning them.
std::string_view thousandthsDigits(char (&buffer)[24], std::int64_t n) {
    auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

// The units with a point before the last `decimals` of them, at least one integer
// digit, leading zeros up to it, and the minus of a negative value that does not
// round to 0; a lone integer zero is dropped when the mask shows none.
std::string layOut(std::string_view units, bool negative, MaskForm form) {
    auto decimals = static_cast<std::size_t>(form.decimals);
    std::size_t digits = std::max(units.size(), decimals + 1);
    std::size_t integerDigits = digits - decimals;
    std::size_t zeros = digits - units.size();
    bool loneZero = integerDigits == 1 && (zeros > 0 || units[0] == '0');
    bool dropIntegerZero = !form.integerDigit && loneZero;
    negative = negative && units.find_first_not_of('0') != std::string_view::npos;
    std::size_t length = (negative ? 1 : 0) + (dropIntegerZero ? 0 : integerDigits) +
                         (decimals > 0 ? 1 + decimals : 0);
    std::string text(length, '0');
    char* out = text.data();
    if (negative) *out++ = '-';
    for (std::size_t i = 0; i < digits; ++i) {
        if (i == integerDigits) *out++ = '.';
        if (i < integerDigits && dropIntegerZero) continue;
        *out++ = i < zeros ? '0' : units[i - zeros];
    }
    return text;
}

// True when `value` is the double nearest to a whole number n of thousandths below a
// thousand million in magnitude, as a sum of amounts worked out in thousandths is; its
// shortest decimal is then n / 1000, which has at most twelve digits.
bool isDoubleNearestToThousandths(double value, std::int64_t& thousandths) {
    double magnitude = std::fabs(value);
    if (!(magnitude < 1e9)) return false;
    thousandths = std::llround(magnitude * 1000.0);
    return static_cast<double>(thousandths) / 1000.0 == magnitude;
}

template <typename Number>
std::string formatShortest(Number value, MaskForm form) {
    if (value == 0 || !std::isfinite(value)) return layOut("0", false, form);
    DecimalDigits d = shortestDecimal(value);
    return layOut(roundedUnits(d, form.decimals), d.negative, form);
}

}  // namespace

std::string formatMask(float value, std::string_view mask) {
    MaskForm form = maskForm(mask);
    // Listings format a hundred thousand amounts: the common one, a whole number of
    // thousandths below 10 000, is laid out from that number.
    if (std::int64_t n; form.decimals == 3 && value != 0 && isNearestToThousandths(value, n)) {
        char buffer[24];
        return layOut(thousandthsDigits(buffer, n), value < 0, form);
    }
    return formatShortest(value, form);
}

std::string formatMask(double value, std::string_view mask) {
    MaskForm form = maskForm(mask);
    if (std::int64_t n;
        form.decimals == 3 && value != 0 && isDoubleNearestToThousandths(value, n)) {
        char buffer[24];
        return layOut(thousandthsDigits(buffer, n), value < 0, form);
    }
    return formatShortest(value, form);
}

DecimalDigits shortestDigits(float value) {
    if (value == 0) return {};
    return shortestDecimal(value);
}

std::string shortestDecimalText(float value) {
    DecimalDigits number = shortestDigits(value);
    if (number.digits.empty()) return "0";
    std::string text = number.negative ? "-" : "";
    const std::string& digits = number.digits;
    if (number.exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-number.exponent - 1), '0');
        return text + digits;
    }
    auto whole = static_cast<std::size_t>(number.exponent) + 1;
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

float roundAmount(float value) {
    if (value == 0 || !std::isfinite(value)) return value;
    if (std::int64_t n; isNearestToThousandths(value, n)) return value;
    Decimal7 d = toDecimal7(value);
    double magnitude;
    if (d.exponent >= 3) {
        // Seven significant digits hold no more than three decimals here.
        int shift = d.exponent - (Digits - 1);
        magnitude = shift >= 0 ? static_cast<double>(d.digits) * pow10(shift)
                               : static_cast<double>(d.digits) / pow10(-shift);
    } else {
        int drop = 3 - d.exponent;
        std::int64_t kept = 0;
        if (drop <= Digits) {
            std::int64_t unit = Pow10Int[drop];
            kept = d.digits / unit;
            if ((d.digits % unit) * 2 >= unit) ++kept;
        }
        magnitude = static_cast<double>(kept) / 1000.0;
    }
    return toSingle(d.negative ? -magnitude : magnitude);
}

}  // namespace tip
