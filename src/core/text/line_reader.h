// Walks a byte buffer line by line. Lines may end in CR LF, LF or CR alone (as files
// saved by some editors do); the line end is not part of the line. The reader counts lines from 1
// so that messages can name them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tip {

// The longest line of any file the program reads from outside. The longest that its
// formats give is a division file's field line: 17 fields as the editor's boxes take
// them, a few hundred characters (the longest line of the demo data set has 123); a
// description line holds 40 and a funding line about 200. A longer line is no line of
// the program's files, and taking it (a name printed on every page of a listing) could
// cost memory and time out of all proportion.
constexpr std::size_t MaxLineLength = 4096;

class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}

    // True when every line has been taken. A buffer that ends with a line end
    // holds no empty line after it.
    bool atEnd() const { return rest_.empty(); }

    // True when nothing but blanks and line ends is left.
    bool restIsBlank() const;

    // Takes the next line. Needs !atEnd().
    std::string_view next();

    // The number of the line last returned by next(), 0 before the first.
    int lineNumber() const { return lineNumber_; }

  private:
    std::string_view rest_;
    // How far into rest_ the next LF stands (rest_.size() when there is none), once
    // looked for. It is kept while the lines before it end in CR alone, so that a file
    // of CR line ends is not searched to its end for every line.
    std::optional<std::size_t> lfAhead_;
    int lineNumber_ = 0;
};

}  // namespace tip
