// Data quoted in a message is shown as it is, except for control bytes: a NUL would
// end the message where a C string carries it, and other control bytes move the
// cursor or vanish. Each is written as a visible code instead.
#pragma once

#include <string>
#include <string_view>

namespace tip {

// `text` with every control byte (0 to 31 but the tab and the line feed, and 127)
// written as "<NUL>" for a NUL and "<0xHH>" for the others.
std::string visibleText(std::string_view text);

}  // namespace tip
