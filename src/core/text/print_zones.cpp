#include "text/print_zones.h"

#include <algorithm>

namespace tip {

ZoneLine& ZoneLine::add(std::string_view item) {
    if (!empty_) {
        // The first zone start after the last column written: a zone that the item
        // before filled to its end is followed directly by the next zone.
        // An empty item still occupies the column it starts at.
        std::size_t used = std::max(text_.size(), lastStart_);
        std::size_t next = (used + PrintZoneWidth - 1) / PrintZoneWidth * PrintZoneWidth;
        text_.append(next - text_.size(), ' ');
    }
    lastStart_ = text_.size() + 1;
    text_ += item;
    empty_ = false;
    return *this;
}

}  // namespace tip
