#include "text/line_reader.h"

namespace tip {

bool LineReader::restIsBlank() const {
    for (char c : rest_) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

std::string_view LineReader::next() {
    std::size_t end = rest_.find('\n');
    std::string_view line;
    if (end == std::string_view::npos) {
        line = rest_;
        rest_ = {};
    } else {
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    return line;
}

}  // namespace tip
