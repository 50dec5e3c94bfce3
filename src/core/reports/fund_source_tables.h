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

// A funding row counts under the fund source its code names (the later entry when a
// code stands twice, as the division files are read). Funding that no row or column of
// a table takes is reported by an error line above the column headings and left out.

// Table 1 (or Modified Table 1, counting only the cells of phases C, S, F and V): the
// federal fund sources on the first page, the others on the second; a row whose fund
// sources are of both kinds stands on both pages with its full amounts. Every fund
// source printed with an availability of 0 gets the five-year total of its row as its
// available funds in `memory`, and shows it in this and every later printing of the
// program's run; the data set itself is not changed.
std::string printTable1(const DataSet& data, const TableRun& run, TableMemory& memory,
                        Table1Form form = Table1Form::AllPhases);
// Table 2: the five-year amounts by fund-source row and project-type column (the
// group numbers 1 to 14 of projtype.dat), with the highway total, transit total and
// total columns. The labels of fund sources sharing a row (the total line's too) stand
// each on a line of its own, the row's figures on the line of the last. A row that would
// pass the page's last line starts a page titled "Table 2 (Continued)" with the column
// headings again.
std::string printTable2(const DataSet& data, const TableRun& run);
// Table 4: for every fund source with an amount available in program years 1 to 3,
// those amounts and what is programmed beyond them, in the decimals of the run.
std::string printTable4(const DataSet& data, const TableRun& run);

}  // namespace tip
