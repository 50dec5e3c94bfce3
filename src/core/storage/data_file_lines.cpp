/*
 * Words the refusal of over-long lines, which DataFileLines raises as it reads, and finds the
 * first such line without refusing the file.
 */
#include "storage/data_file_lines.h"

#include <string>

#include "model/data_error.h"

namespace tip {

std::string longLineProblem() {
    return "the line is longer than " + std::to_string(MaxLineLength) +
           " characters, longer than any line of the program's files";
}

void DataFileLines::refuseLongLine() const {
    reportBadFile(path_, lines_.lineNumber(), longLineProblem());
}

int firstLongLine(std::string_view bytes) {
    LineReader lines(bytes);
    while (!lines.atEnd()) {
        // A line of exactly MaxLineLength still passes.
        if (lines.next().size() > MaxLineLength) return lines.lineNumber();
    }
    return 0;
}

}  // namespace tip
