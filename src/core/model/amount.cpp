#include "model/amount.h"

#include <cmath>

#include "text/numbers.h"

namespace tip {

float Amount::valueOfOtherKinds() const {
    return kind_ == Kind::Text ? toSingle(leadingNumber(text_)) : 0.0f;
}

float AmountSum::value() const {
    return toSingle(thousandths_ / 1000.0);
}

double AmountSum::thousandthsOf(float amount) {
    double exact = static_cast<double>(amount) * 1000.0;
    double whole = std::round(exact);
    // An amount held as the number nearest to n thousandths (every amount read or
    // committed is) counts as n; any other, not yet rounded, counts as it is.
    return static_cast<float>(whole / 1000.0) == amount ? whole : exact;
}

}  // namespace tip
