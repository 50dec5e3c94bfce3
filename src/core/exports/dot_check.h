// Check DOT Submittal: the DOT's list of federally funded entries compared, entry by
// entry, with the funded cells that Electronic Transmittal sends for program years 1
// to 3. Projects the DOT lacks go to Missing.out, projects it has with other facts to
// Conflicts.out, and its entries that match nothing to Extra.out, all in the program
// directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exports/dot_file.h"
#include "model/data_set.h"
#include "storage/environment.h"

namespace tip {

// True when the DOT record stands for the project: by the PIN without blanks and
// periods when the project's PIN has a period in its fifth place, otherwise by the
// first 25 characters of description lines 1 and 2 joined by two blanks, trailing
// blanks aside.
bool sameProject(const Project& project, const DotRecord& record);

// The contents of the three reports; an empty text is a report that receives no line.
struct DotReports {
    std::string missing;    // Missing.out
    std::string conflicts;  // Conflicts.out
    std::string extra;      // Extra.out
    bool any() const { return !missing.empty() || !conflicts.empty() || !extra.empty(); }
};

// Compares the records with the data set's funded cells, marking the records that a
// cell matched as used, and lays out the reports (lines ended by CR LF).
DotReports compareWithDot(const DataSet& data, std::vector<DotRecord>& records);

// The message that ends a check: the DOT data matched, or the reports to read in
// `programDirectory`. Line breaks are "\n"; the message ends with two of them.
std::string dotResultMessage(const DotReports& reports,
                             const std::filesystem::path& programDirectory);

// What the dialog does once a check has ended.
enum class DotDialogAfter {
    Close,            // the check ran, or a record stopped it
    StayOpenDisabled  // nothing to check: only Cancel and Help are left
};

struct DotCheckResult {
    std::string message;  // the text to show; empty when nothing is shown
    bool failed = false;  // the message says why the check stopped; no report was written
    DotDialogAfter dialog = DotDialogAfter::Close;
};

// Check's action on the DOT file at `dotFile`: reads it, compares and writes the
// reports that receive lines into the program directory (a report that receives
// nothing keeps what an earlier check left in it). A DOT file with too many lines
// leaves the dialog open with Check disabled, as does an empty one, which is no
// message at all; a wrong agency, a malformed line, an unreadable file and a report
// that cannot be written fail with their message and close the dialog.
DotCheckResult checkDotSubmittal(const DataSet& data, const Environment& environment,
                                 const std::filesystem::path& dotFile);

}  // namespace tip
