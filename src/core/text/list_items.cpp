#include "text/list_items.h"

#include <algorithm>

#include "text/blanks.h"

namespace tip {

std::string_view ListItemReader::next() {
    // The position is kept in a local while the line is walked: the member would be
    // stored back at every byte.
    std::size_t pos = pos_;
    const std::size_t size = line_.size();
    while (pos < size && isBlank(line_[pos]))
        ++pos;
    std::string_view item;
    lastQuoted_ = pos < size && line_[pos] == '"';
    if (lastQuoted_) {
        std::size_t close = line_.find('"', pos + 1);
        if (close == std::string_view::npos) close = size;
        item = line_.substr(pos + 1, close - pos - 1);
        // Anything between the closing quote and the comma is not part of the item.
        pos = close == size ? close : close + 1;
        pos = std::min(line_.find(',', pos), size);
    } else {
        // One pass to the comma, remembering where the last non-blank ends.
        std::size_t start = pos;
        std::size_t end = pos;
        while (pos < size && line_[pos] != ',') {
            if (!isBlank(line_[pos])) end = pos + 1;
            ++pos;
        }
        item = line_.substr(start, end - start);
    }
    if (pos < size) {
        ++pos;  // past the comma
    } else {
        done_ = true;
    }
    pos_ = pos;
    return item;
}

std::vector<std::string_view> splitListItems(std::string_view line) {
    std::vector<std::string_view> items;
    ListItemReader reader(line);
    while (!reader.atEnd())
        items.push_back(reader.next());
    return items;
}

std::vector<std::string_view> splitNumberItems(std::string_view line) {
    std::vector<std::string_view> items;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
    };
    for (;;) {
        skipBlanks();
        if (pos >= line.size()) break;
        if (line[pos] == ',') {
            items.push_back({});
            ++pos;
            continue;
        }
        std::size_t start = pos;
        while (pos < line.size() && !isBlank(line[pos]) && line[pos] != ',')
            ++pos;
        items.push_back(line.substr(start, pos - start));
        skipBlanks();
        if (pos < line.size() && line[pos] == ',') ++pos;
    }
    return items;
}

}  // namespace tip
