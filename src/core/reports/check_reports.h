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

namespace tip {

// writeFieldList's lines: the TIP number and, at column 9, field `fieldNumber` of every
// project, by division and listing order.
std::string fieldListLines(const DataSet& data, int fieldNumber);

// The reply to "Print projects with funding over how many million dollars?" as a
// number; nothing when it is not one.
std::optional<float> readThreshold(std::string_view reply);

// listOverThreshold's lines: every federally aided project whose five-year total is
// greater than `threshold`, in storage order.
std::string overThresholdLines(const DataSet& data, float threshold, int decimalPlaces);

// checkLettingDates's lines: every project whose first construction cell is not in
// the year column its letting date gives.
std::string badLettingLines(const DataSet& data);

// A check report's outcome: the message to show when the file was written, or the
// error naming the file that could not be.
struct CheckReportResult {
    std::string message;
    std::string error;
    bool ok() const { return error.empty(); }
};

// The four commands: each writes its file into the program directory (replacing it)
// and returns the message of the command.
CheckReportResult writePlanReferenceList(const DataSet& data, const Environment& environment);
CheckReportResult writeResponsibleAgencyList(const DataSet& data, const Environment& environment);
CheckReportResult writeOverThresholdList(const DataSet& data, const Environment& environment,
                                         float threshold, int decimalPlaces);
CheckReportResult writeBadLettingList(const DataSet& data, const Environment& environment);

}  // namespace tip
