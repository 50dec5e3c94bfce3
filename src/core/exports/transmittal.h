// Electronic Transmittal and Compare with Region: the federally funded cells of the
// funding grid as fixed-column records, one a line, for the state DOT (transmit.txt,
// transcom.txt) and for the region (compare.txt). The conversions are shared with
// the project monitoring export and the check of the DOT's submittal.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/file_access.h"
#include "storage/outcome.h"

namespace tip {

// The PIN without blanks and periods: "1 2.3" gives "123".
std::string normalizePin(std::string_view pin);

// The description lines, each without trailing blanks, joined by one blank.
std::string fullDescription(const Project& project);

// The transmittal code of the first phase with that code; empty when none has it.
std::string phaseTransmittalCode(const DataSet& data, std::string_view phaseCode);

// The federal fiscal year of year column `column` (1-7): the number the column's
// heading starts with, plus one ("1998-99" gives "1999").
std::string fiscalYear(const DataSet& data, int column);

// An amount of a record, exactly: in hundred-thousandths (of a million dollars), the
// precision a whole-percent share of a whole number of thousandths needs.
struct TransmittalAmount {
    double hundredThousandths = 0;
};

// The three amounts of a record: share × amount / 100, the rest, and the amount.
struct TransmittalSplit {
    TransmittalAmount federal;
    TransmittalAmount nonFederal;
    TransmittalAmount total;
};
TransmittalSplit splitByFederalShare(float amount, int federalShare);

// An amount in seven characters below 1000: "    0  " for exactly zero, else
// "###0.000" (rounded half away from zero) with a blank before figures below 100 and
// one more below 10.
void appendTransmittalAmount(std::string& out, const TransmittalAmount& value);
std::string formatTransmittalAmount(float value);

// Visits every cell that goes to the DOT, in the order of the records: by division,
// listing order, funding row and column; a cell goes when its row's fund source has a
// federal share and its amount in a column of first..last is above 0.
void forEachFundedCell(const DataSet& data, int first, int last,
                       const std::function<void(int p, int row, int column)>& visit);

// The record of row `row`, column `column` of project `p`, without its line end.
// A value longer than its columns pushes the fields after it to the right: the
// record stays on one line and no figure is cut.
std::string transmittalRecord(const DataSet& data, int p, int row, int column);

// The records of every federally funded cell with an amount above 0 in columns
// first..last, by division, then listing order, funding row and column; each line
// ended by CR LF.
std::string transmittalRecords(const DataSet& data, int first, int last);

// Writes transmittalRecords into `path`, replacing the file.
WriteStatus writeTransmittalFile(const DataSet& data, const std::filesystem::path& path, int first,
                                 int last);

// Electronic Transmittal: transmit.txt (program years 1-3) and transcom.txt
// (committed) in the program directory.
CommandOutcome electronicTransmittal(const DataSet& data, const Environment& environment);

// Compare with Region: compare.txt (committed and program years 1-5).
CommandOutcome compareWithRegion(const DataSet& data, const Environment& environment);

}  // namespace tip
