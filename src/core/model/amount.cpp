#include "model/amount.h"

#include "text/numbers.h"

namespace tip {

float Amount::value() const {
    switch (kind_) {
        case Kind::Number:
            return number_;
        case Kind::Text:
            return static_cast<float>(leadingNumber(text_));
        case Kind::Empty:
            break;
    }
    return 0.0f;
}

}  // namespace tip
