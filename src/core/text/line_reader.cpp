#include "text/line_reader.h"

namespace tip {

bool LineReader::restIsBlank() const {
    for (char c : rest_) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

std::string_view LineReader::next() {
    std::size_t end = rest_.find_first_of("\r\n");
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
        rest_ = {};
    } else {
        bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crLf ? 2 : 1));
    }
    ++lineNumber_;
    return line;
}

}  // namespace tip
