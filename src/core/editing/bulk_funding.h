// The data-wide funding utilities for the start of a new programme year: Pack Funds,
// the shift of every project's funding by one year column, and the shift of the
// year headings.
#pragma once

#include <optional>

#include <string>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/file_access.h"
#include "storage/save_data.h"

namespace tip {

// Marks every division and saves: every project tidied, every file rewritten.
SaveResult packFunds(DataSet& data, const Environment& environment);

enum class ShiftDirection { Left = 1, Right = -1 };

// Moves every project's funding one year column: to the left the committed column
// is discarded and the post column becomes 0 with no phase; to the right the post
// column is discarded and the committed column becomes 0. Each project is then
// tidied and every division marked. Nothing is saved.
void shiftFunding(DataSet& data, ShiftDirection direction);

// One year heading moved by `step` years: "1998-99" + 1 is "1999-00". Nothing when a
// year of it moved is beyond the numbers the program counts with.
std::optional<std::string> shiftedFiscalYear(const std::string& heading, int step);

// Moves the seven year headings by one year and rewrites years.prg; on success the
// caller shows NewYearHeadingsMessage. A heading whose year cannot be moved stops the
// shift with a message naming it, and nothing is changed.
WriteStatus shiftYearHeadings(DataSet& data, const Environment& environment,
                              ShiftDirection direction);

}  // namespace tip
