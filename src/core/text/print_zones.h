// Lines whose items stand in print zones of 14 characters (zones start at columns
// 1, 15, 29, 43 …): each item starts at the first zone start after the end of the
// item before it, the first at column 1.
#pragma once

#include <string>
#include <string_view>

namespace tip {

constexpr int PrintZoneWidth = 14;

class ZoneLine {
  public:
    ZoneLine& add(std::string_view item);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::size_t lastStart_ = 0;  // 1-based column of the last item
    bool empty_ = true;
};

}  // namespace tip
