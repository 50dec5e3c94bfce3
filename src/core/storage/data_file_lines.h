// The lines of a file that the program reads from outside (a file of the data set, a
// DOT file, a subset or side file), as LineReader gives them, each at most
// MaxLineLength long: a longer line stops the read with a DataError naming the file and
// the line, as the readers' other refusals do.
#pragma once

#include <string>
#include <string_view>

#include "text/line_reader.h"

namespace tip {

class DataFileLines {
  public:
    // The lines of `bytes`, the content of the file `path` (the name messages give).
    DataFileLines(std::string_view bytes, std::string_view path) : lines_(bytes), path_(path) {}

    bool atEnd() const { return lines_.atEnd(); }
    bool restIsBlank() const { return lines_.restIsBlank(); }
    int lineNumber() const { return lines_.lineNumber(); }

    // Takes the next line. Needs !atEnd(). A line longer than MaxLineLength is a
    // DataError naming the file and the line.
    std::string_view next() {
        std::string_view line = lines_.next();
        if (line.size() > MaxLineLength) refuseLongLine();
        return line;
    }

  private:
    [[noreturn]] void refuseLongLine() const;

    LineReader lines_;
    std::string_view path_;
};

// The problem of a line longer than MaxLineLength, as a refusal of its file gives it.
std::string longLineProblem();

// The number of the first line of `bytes` longer than MaxLineLength; 0 when there is none.
int firstLongLine(std::string_view bytes);

}  // namespace tip
