// The amendment report: a comparison of two data sets (data_set_diff.h) with each changed
// project classed (revision_classes.h), written as a fixed-column text report in the
// data's code page, as CSV (RFC 4180, UTF-8) or as a standalone HTML page (UTF-8, every
// text from the data escaped, no script), and printed as the board packet. Each starts
// with the counts and the totals of each class, lists the amendments with their reasons,
// then the administrative modifications, and ends with the net change in funding by fund
// source and year.
#pragma once

#include <string>

#include "exports/data_set_diff.h"
#include "exports/revision_classes.h"

namespace tip {

// The notice that the earlier copy's year headings differ from the present ones.
extern const char* const YearsRolledNotice;

// An amount in thousandths as a number with three decimals: "-1.250", "0.000".
std::string formatThousandths(long long amount);

// The name of year column `column` in the report: "Committed", the present heading of
// program years 1 to 5, or "Post".
std::string diffColumnName(const DataSetDiff& diff, int column);

// The text report, each line ended by CR LF, in the data's code page.
std::string diffReportText(const ClassifiedDiff& report);

// The CSV report, one record a line ended by CR LF, in UTF-8.
std::string diffReportCsv(const ClassifiedDiff& report);

// The HTML page, in UTF-8.
std::string diffReportHtml(const ClassifiedDiff& report);

// The printed report, the board packet (a print stream, as the other reports): the text
// report's lines in the sixteen-pitch font on portrait pages, eight lines an inch, each
// page ending before the paper has moved 440/48 inch, as the find printout's.
std::string diffReportPrinted(const ClassifiedDiff& report);

}  // namespace tip
