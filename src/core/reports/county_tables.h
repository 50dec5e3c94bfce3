// The tables that break the programmed funding down by county (each county a project
// division; a project of a division of kind 2 counts in the division its tableGroup
// names): Table 3 (cost summaries by year), Table 5 (urban and rural federal aid),
// Table 6 (federal aid by jurisdiction) and Table 7 (the same for STP, NHS and CMAQ).
// Each returns the whole PCL stream of its job.
#pragma once

#include <string>

#include "model/data_set.h"
#include "reports/summary_tables.h"

namespace tip {

// The division whose row counts a project: its own, or for a division of kind 2 the
// numeric value of its tableGroup field minus 10 (tableGroup 13 counts in division 3).
// Returns 0 when that is no division of the data set (an empty tableGroup, one without
// digits or with a fraction, or one beyond the divisions): such a project counts only
// in the column totals.
int countyRow(const DataSet& data, const Project& project);

// Table 3, "Cost Summaries by County": each county's funding by year column and its
// five-year total, first from the federal fund sources, then from all of them. Divisions
// of kind 2 have no row; amounts placed in one count in the totals only.
std::string printTable3(const DataSet& data, const TableRun& run);

// Tables 5, 6 and 7: each county's five-year federal aid (Table 7: STP-Flex, STP-Urb.,
// STP-Safe, CMAQ and NHS only), split between urban, rural and other projects (Table 5)
// or between the jurisdictions that own the facilities (Tables 6 and 7, where a
// project without a jurisdiction is told by a line of its own in the stream and counted
// under "Other"). Every division has a row, kind 2 included.
std::string printTable5(const DataSet& data, const TableRun& run);
std::string printTable6(const DataSet& data, const TableRun& run);
std::string printTable7(const DataSet& data, const TableRun& run);

}  // namespace tip
