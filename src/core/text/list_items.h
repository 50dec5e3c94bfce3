// Reads the comma-separated list items of one line, the form in which most data
// files store records. An item may be enclosed in double quotes, which are removed
// and let the item hold commas; an unquoted item ends at the comma or the line end.
// Leading blanks are skipped and an unquoted item loses its trailing blanks.
// A line of n commas holds n + 1 items; an empty line holds one empty item.
#pragma once

#include <string_view>
#include <vector>

namespace tip {

class ListItemReader {
  public:
    explicit ListItemReader(std::string_view line) : line_(line) {}

    // True when every item of the line has been taken.
    bool atEnd() const { return done_; }

    // Takes the next item. Needs !atEnd().
    std::string_view next();

    // The text after the comma that ended the last item taken (empty when the last
    // item ended at the line end). A reader that takes fewer items than the line
    // holds hands the rest of the line on as text.
    std::string_view rest() const { return done_ ? std::string_view{} : line_.substr(pos_); }

    // True when the item last taken was enclosed in quotes: only such an item can hold
    // a comma.
    bool lastQuoted() const { return lastQuoted_; }

  private:
    std::string_view line_;
    std::size_t pos_ = 0;
    bool done_ = false;
    bool lastQuoted_ = false;
};

// All items of a line.
std::vector<std::string_view> splitListItems(std::string_view line);

// The items of a line of numbers: a number ends at a blank as well as at a comma,
// so numbers laid out in print zones read as items too. An empty item stands
// between two commas.
std::vector<std::string_view> splitNumberItems(std::string_view line);

}  // namespace tip
