// The spreadsheet export: the data set as two CSV files an analyst opens in any
// spreadsheet. projects.csv holds a row a project (its division, TIP number, PIN, every
// other field and its description as one field with its lines); funding.csv a row a
// funded cell (division, TIP number, PIN, fund source code, phase, year heading and the
// amount as written in the data). Both are UTF-8, converted from the data's code page
// and opened by the byte-order mark, with CR LF line ends; each field as csv_field.h
// writes every CSV field, so that a value a spreadsheet would take for a formula stays text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/data_set.h"
#include "storage/file_access.h"

namespace tip {

struct SpreadsheetFiles {
    std::string projects;  // projects.csv
    std::string funding;   // funding.csv
};

// The two files of `data`, projects in the data set's order (division by division, each
// in listing order, as the division files hold them). A funding cell that the funding
// grid shows empty (no amount, or zero) gives no row of funding.csv.
SpreadsheetFiles spreadsheetFiles(const DataSet& data);

// Writes projects.csv and funding.csv into `directory`, both or neither (each replaced
// whole); the status names the file that could not be written.
WriteStatus writeSpreadsheetFiles(const DataSet& data, const std::filesystem::path& directory);

}  // namespace tip
