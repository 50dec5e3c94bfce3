// The tables that sum the programmed amounts by fund source: Table 1 (every fund-source
// row by year with the funds available, federal sources on the first page and the
// others on the second), its construction form Modified Table 1, Table 2 (five-year
// totals by fund source and project type) and Table 4 (fiscal constraint of the first
// three program years). Each returns the whole PCL stream of its job.
#pragma once

#include <string>

#include "model/data_set.h"
#include "reports/summary_tables.h"

namespace tip {

enum class Table1Form {
    AllPhases,     // Table 1
    Construction,  // Modified Table 1: only the cells of phases C, S, F and V
};

// Table 1 fills in, in `memory`, the available funds of every fund source whose
// availability is 0 with the five-year total of its row, and shows them so in this
// and every later printing of the program's run.
std::string printTable1(const DataSet& data, const TableRun& run, TableMemory& memory,
                        Table1Form form = Table1Form::AllPhases);
std::string printTable2(const DataSet& data, const TableRun& run);
std::string printTable4(const DataSet& data, const TableRun& run);

}  // namespace tip
