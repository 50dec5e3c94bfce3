// Reading numbers out of data text: the lenient leading-number reading used for
// keys and integers in files, and the strict whole-item test that tells an amount
// from text.
#pragma once

#include <optional>
#include <string_view>

namespace tip {

// Reads a decimal number from the start of `text`: leading blanks are skipped, an
// optional sign, digits with an optional decimal point and an optional exponent;
// reading stops at the first character that cannot continue the number. A text
// without digits reads as 0.
double leadingNumber(std::string_view text);

// leadingNumber() cut to an int, saturating at the int range.
int leadingInteger(std::string_view text);

// `value` as a single-precision number; a value beyond the single range becomes the
// largest single of its sign (converting it as it stands is undefined).
float toSingle(double value);

// True when `value` can be held as a single-precision number: finite and within the
// single range.
bool fitsSingle(double value);

// The value of `text` when it is nothing but decimal digits (no sign, no blank) and
// fits an int; nothing otherwise, also for an empty text.
std::optional<int> digitsValue(std::string_view text);

// The value of `item` when the whole item, blanks around it aside, is a decimal
// number ("1.5", " .25 ", "-3", "2e3"); nothing otherwise (empty, "abc", "1.5x").
std::optional<float> parseAmount(std::string_view item);

// parseAmount() of the common form alone, an optional sign, at most nine digits and at
// most three decimals; nothing for any other item. Such a number always lies within
// the single range, so a reader that gets one needs no range check.
std::optional<float> parseShortAmount(std::string_view item);

}  // namespace tip
