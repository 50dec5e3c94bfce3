// The reports of the Summary Tables dialog that are not tables of the TIP document:
// Miscellaneous Information (a portrait page of counts and dollar totals in the
// printer's own font), Check Data (every funded cell as a line of tipcheck.dat) and
// the Meridian table (five-year funding by long-range plan project type).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/data_set.h"
#include "reports/summary_tables.h"

namespace tip {

// printStatistics: the whole print stream of Miscellaneous Information, from the
// portrait opening (ESC&l0O ESC&a10L, no font) and the title block to the form feed:
// counts and dollars of the six-year, five-year, first-year and committed programme
// and the first-year federal, state and local splits. A project's dollars are of the
// class (highway, transit, airport) of its first row's fund-source group; a group
// other than 1, 2 or 3 is in the totals only. Sums are single precision.
std::string printStatistics(const DataSet& data, const TableRun& run);

// writeCheckData's lines: the content of tipcheck.dat, by division and listing order,
// a line of three blanks for each project and one line for each funding cell with an
// amount greater than 0 (the post column included). Writing the file is the caller's.
std::string checkDataLines(const DataSet& data);

// A plan project-type field as the Meridian dialog encodes it: the type's digit, a
// point and the percent ("2.60": type 2 at 60 %, "1.00": type 1 at 100 %). An empty
// field, "0", a type digit 0 (type 10 cannot be told by its digit) and a digit beyond
// the `typeCount` plan project types give no share: no type could take it.
struct PlanShare {
    int type = 0;
    double share = 0;  // of 1
};
std::optional<PlanShare> planShareOf(std::string_view field, int typeCount);

// printPlanTypeTable: the whole print stream of the Meridian table (no PCL sequences
// before it): each plan project type's share of the five program years, the total,
// and a form feed. A project whose plan-type fields name no type of the table (empty,
// "0", digit 0, or a digit beyond the types) counts wholly to the last type.
std::string printPlanTypeTable(const DataSet& data);

}  // namespace tip
