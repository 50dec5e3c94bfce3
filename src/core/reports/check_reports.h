// The reports of Print > Checks and Verifications that review the data before the TIP
// document is produced, each a text file in the program directory: the plan reference
// (planref.txt) and the responsible agency (ra.txt) of every project, the federally
// aided projects over a funding threshold (thresh.lst) and the projects whose
// construction funding is not in the year their letting date implies (badlets.lst).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/outcome.h"

namespace tip {

// writeFieldList's lines: the TIP number and, at column 9, field `fieldNumber` of every
// project, by division and listing order.
std::string fieldListLines(const DataSet& data, int fieldNumber);

// The reply to "Print projects with funding over how many million dollars?" as a
// number; nothing unless the whole reply, blanks around it aside, is one that a
// single-precision amount holds as typed, without a digit lost (about seven
// significant digits: 123456789 would be held as 123456792).
std::optional<float> readThreshold(std::string_view reply);

// listOverThreshold's lines: every federally aided project (a row whose fund-source
// code names a source with a federal share) whose five-year total, over all its rows,
// is greater than `threshold`, in storage order; the total in decimalsAmount form.
std::string overThresholdLines(const DataSet& data, float threshold, DecimalPlaces decimalPlaces);

// checkLettingDates's lines: every project whose first construction cell (phase "C",
// rows before columns) is not in the year column its letting date gives, counted
// from the base year of line 1 of years.prg. A letting date that is empty or begins
// with an uppercase letter is not examined.
std::string badLettingLines(const DataSet& data);

// A check report tells its message only once the file was written (so the
// letting-date message, too, follows the file), or the error naming the file that
// could not be written, with no message.

// The four commands: each writes its file into the program directory (replacing it
// whole: planref.txt, ra.txt, thresh.lst, badlets.lst) and returns the message of the
// command, which names the file by its full path.
CommandOutcome writePlanReferenceList(const DataSet& data, const Environment& environment);
CommandOutcome writeResponsibleAgencyList(const DataSet& data, const Environment& environment);
CommandOutcome writeOverThresholdList(const DataSet& data, const Environment& environment,
                                      float threshold, DecimalPlaces decimalPlaces);
CommandOutcome writeBadLettingList(const DataSet& data, const Environment& environment);

}  // namespace tip
