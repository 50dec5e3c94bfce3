// The reports of the Summary Tables dialog that are not tables of the TIP document:
// Miscellaneous Information (a portrait page of counts and dollar totals in the
// printer's own font), Check Data (every funded cell as a line of tipcheck.dat) and
// the Meridian table (five-year funding by long-range plan project type).
#pragma once

#include <string>

#include "model/data_set.h"
#include "reports/summary_tables.h"

namespace tip {

// printStatistics: the whole print stream of Miscellaneous Information.
std::string printStatistics(const DataSet& data, const TableRun& run);

// writeCheckData's lines: the content of tipcheck.dat.
std::string checkDataLines(const DataSet& data);

// printPlanTypeTable: the whole print stream of the Meridian table.
std::string printPlanTypeTable(const DataSet& data);

}  // namespace tip
