#include "text/list_items.h"

#include "text/blanks.h"

namespace tip {

std::string_view ListItemReader::next() {
    while (pos_ < line_.size() && isBlank(line_[pos_]))
        ++pos_;
    std::string_view item;
    if (pos_ < line_.size() && line_[pos_] == '"') {
        std::size_t close = line_.find('"', pos_ + 1);
        if (close == std::string_view::npos) close = line_.size();
        item = line_.substr(pos_ + 1, close - pos_ - 1);
        // Anything between the closing quote and the comma is not part of the item.
        pos_ = close == line_.size() ? close : close + 1;
        std::size_t comma = line_.find(',', pos_);
        pos_ = comma == std::string_view::npos ? line_.size() : comma;
    } else {
        // One pass to the comma, remembering where the last non-blank ends.
        std::size_t start = pos_;
        std::size_t end = pos_;
        while (pos_ < line_.size() && line_[pos_] != ',') {
            if (!isBlank(line_[pos_])) end = pos_ + 1;
            ++pos_;
        }
        item = line_.substr(start, end - start);
    }
    if (pos_ < line_.size()) {
        ++pos_;  // past the comma
    } else {
        done_ = true;
    }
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
