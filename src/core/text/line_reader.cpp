#include "text/line_reader.h"

#include <algorithm>
#include <cstring>

namespace tip {

bool LineReader::restIsBlank() const {
    for (char c : rest_) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

std::string_view LineReader::next() {
    // Two searches for one character each, rather than one for either of two: the
    // library does those one byte at a time.
    if (!lfAhead_) lfAhead_ = std::min(rest_.find('\n'), rest_.size());
    std::size_t lf = *lfAhead_;
    const void* cr = std::memchr(rest_.data(), '\r', lf);
    std::size_t end =
        cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - rest_.data()) : lf;
    std::string_view line = rest_.substr(0, end);
    if (end == rest_.size()) {
        rest_ = {};
        lfAhead_.reset();
    } else {
        bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        std::size_t taken = end + (crLf ? 2 : 1);
        rest_.remove_prefix(taken);
        if (taken > lf) {
            lfAhead_.reset();
        } else {
            *lfAhead_ -= taken;
        }
    }
    ++lineNumber_;
    return line;
}

}  // namespace tip
