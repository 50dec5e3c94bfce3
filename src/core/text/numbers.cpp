#include "text/numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "text/blanks.h"

namespace tip {

std::optional<int> digitsValue(std::string_view text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the decimal number at the start of `text` (sign, digits, point,
// exponent), 0 when there is none. `digits` reports whether a digit was seen.
std::size_t numberLength(std::string_view text, bool& digits) {
    std::size_t i = 0;
    digits = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

template <typename T>
T parseNumber(std::string_view number) {
    // from_chars takes no leading plus sign.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    T value{};
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the type's range: keep the sign and the magnitude's direction (an
        // infinity, or a zero for an underflow), as the type's own conversion gives it.
        std::string copy(number);
        if constexpr (std::is_same_v<T, float>) return std::strtof(copy.c_str(), nullptr);
        return static_cast<T>(std::strtod(copy.c_str(), nullptr));
    }
    return value;
}

// The common amount form, an optional sign, at most nine digits and at most three
// decimals, read without the general conversion. Nothing when the item is of
// another form or its value could fall on a rounding tie between two floats.
std::optional<float> parseShortDecimal(std::string_view item) {
    std::size_t i = 0;
    bool negative = false;
    if (i < item.size() && (item[i] == '-' || item[i] == '+')) negative = item[i++] == '-';
    std::uint32_t mantissa = 0;
    int digits = 0;
    int decimals = -1;  // -1 until the point
    for (; i < item.size(); ++i) {
        char c = item[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (isDigit(c) && digits < 9 && decimals < 3) {
            mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
            ++digits;
            if (decimals >= 0) ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    static constexpr double scale[] = {1.0, 10.0, 100.0, 1000.0};
    double exact = static_cast<double>(mantissa) / scale[decimals < 0 ? 0 : decimals];
    // The division is correctly rounded to double; its rounding to float is only in
    // doubt when the double lies exactly halfway between two floats, that is when the
    // 29 mantissa bits a float drops hold exactly one half.
    std::uint64_t bits;
    std::memcpy(&bits, &exact, sizeof bits);
    if ((bits & 0x1FFFFFFFu) == 0x10000000u) return std::nullopt;
    float value = static_cast<float>(exact);
    return negative ? -value : value;
}

}  // namespace

double leadingNumber(std::string_view text) {
    text = trimLeadingBlanks(text);
    bool digits = false;
    std::size_t length = numberLength(text, digits);
    if (length == 0) return 0.0;
    return parseNumber<double>(text.substr(0, length));
}

int leadingInteger(std::string_view text) {
    double value = std::trunc(leadingNumber(text));
    if (!(value > INT_MIN)) return value < 0 ? INT_MIN : 0;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

float toSingle(double value) {
    if (std::isnan(value)) return 0.0f;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

bool fitsSingle(double value) {
    return std::fabs(value) <= FLT_MAX;
}

std::optional<float> parseShortAmount(std::string_view item) {
    return parseShortDecimal(trimBlanks(item));
}

std::optional<float> parseAmount(std::string_view item) {
    item = trimBlanks(item);
    if (auto value = parseShortDecimal(item)) return value;
    bool digits = false;
    std::size_t length = numberLength(item, digits);
    if (length == 0 || length != item.size()) return std::nullopt;
    float value = parseNumber<float>(item);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace tip
