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
// value of its tableGroup field minus 10. A row that is no division of the data set
// counts only in the column totals.
int countyRow(const DataSet& data, const Project& project);

std::string printTable3(const DataSet& data, const TableRun& run);
std::string printTable5(const DataSet& data, const TableRun& run);
std::string printTable6(const DataSet& data, const TableRun& run);
std::string printTable7(const DataSet& data, const TableRun& run);

}  // namespace tip
