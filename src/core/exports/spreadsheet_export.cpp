#include "exports/spreadsheet_export.h"

namespace tip {

SpreadsheetFiles spreadsheetFiles(const DataSet&) {
    return {};
}

WriteStatus writeSpreadsheetFiles(const DataSet&, const std::filesystem::path&) {
    return {"The spreadsheet files are not written yet."};
}

}  // namespace tip
