// The state DOT's list of the federally funded project entries it submits for the
// region: a comma-separated file of ten fields a line, read into the records that the
// DOT submittal check compares with the data set. The file comes from outside, so
// every line is checked before it is taken.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tip {

constexpr int MaxDotRecords = 2000;
constexpr int DotFieldCount = 10;

// The fields of one line that the check compares (fields 1, 2, 3, 4, 7 and 8).
struct DotRecord {
    std::string pin;          // the DOT writes PINs without blanks and periods
    std::string description;  // identifies projects whose PIN is not of the form 1234.5
    std::string phase;        // a phase transmittal code
    std::string fundSource;   // a fund-source code
    float amount = 0;         // millions of dollars
    std::string fiscalYear;   // as read; compared without the blanks around it
    bool used = false;        // set when a funded cell of the data set matched it

    bool operator==(const DotRecord&) const = default;
};

constexpr std::string_view TooManyDotLinesMessage =
    "Fatal Error: There are too many lines in the DOT file.";

// "Fatal Error: There's a data error for PIN " + the record's PIN + " on the " + its
// amount written as a number + " line in the DOT file.": a record after the first
// that another agency than "KESL" submitted.
std::string wrongAgencyMessage(const DotRecord& record);

// Why a DOT file could not be taken. Too many lines and a wrong agency are the two
// faults the check knows; a line that is not a record of ten fields with a number
// for the amount, a line longer than MaxLineLength, and a file that cannot be read,
// are refused the same way.
enum class DotFileFault { None, TooManyLines, WrongAgency, Malformed, Unreadable };

struct DotFile {
    std::vector<DotRecord> records;  // empty whenever there is a fault
    DotFileFault fault = DotFileFault::None;
    std::string message;  // the message to show for the fault
    bool ok() const { return fault == DotFileFault::None; }
};

// Reads the records of a DOT file's bytes, one a line; lines holding only blanks are
// no records. Items may be quoted (the quotes are removed). Every record but the
// first must come from the agency "KESL". `fileName` names the file in the message
// for a malformed line, with the line's number.
DotFile readDotFile(std::string_view bytes, std::string_view fileName);

// Reads the DOT file at `path`.
DotFile readDotFile(const std::filesystem::path& path);

}  // namespace tip
