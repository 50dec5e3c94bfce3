#include "exports/spreadsheet_export.h"

#include <algorithm>

#include "exports/csv_field.h"
#include "storage/division_writer.h"
#include "storage/report_files.h"
#include "text/blanks.h"
#include "text/code_page.h"

namespace tip {
namespace {

constexpr std::string_view RowEnd = "\r\n";

// Each file starts with the UTF-8 byte-order mark: without it a spreadsheet opened with
// a double click reads the bytes in the system's own code page, and accented letters
// come out garbled.
constexpr std::string_view ProjectsHeader =
    "\xEF\xBB\xBF"
    "Division,TIP Number,PIN,Project Type,Jurisdiction,Municipality,Responsible Agency,"
    "Letting Date,Functional Class,Length,Plan Reference,EAP,Air Quality,Plan Type 1,"
    "Plan Type 2,Plan Type 3,Plan Type 4,Table Group,Description\r\n";

constexpr std::string_view FundingHeader =
    "\xEF\xBB\xBF"
    "Division,TIP Number,PIN,Fund Source,Phase,Year,Amount\r\n";

// Appends one field: the code page's bytes as UTF-8, by the rule of every CSV file.
void appendField(std::string& out, std::string_view bytes) {
    // Most of the data is ASCII, which is its own UTF-8.
    bool ascii = std::none_of(bytes.begin(), bytes.end(),
                              [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    std::string converted;
    std::string_view text = bytes;
    if (!ascii) {
        converted = codePageToUtf8(bytes);
        text = converted;
    }
    appendCsvField(out, text);
}

// Division, TIP number and PIN: the fields that open a row of either file.
void appendProjectKey(std::string& out, const DataSet& data, const Project& project) {
    const std::string& division =
        project.divisionIndex >= 1 && project.divisionIndex <= data.divisionCount()
            ? data.division(project.divisionIndex).name
            : std::string();
    appendField(out, trimBlanks(division));
    out += ',';
    appendField(out, project.field(field::tipNumber));
    out += ',';
    appendField(out, project.field(field::pin));
}

void appendProjectRow(std::string& out, const DataSet& data, const Project& project,
                      std::string& description) {
    appendProjectKey(out, data, project);
    for (int n = field::projectType; n <= field::tableGroup; ++n) {
        out += ',';
        appendField(out, project.field(n));
    }
    description.clear();
    for (int i = 1; i <= project.descriptionCount; ++i) {
        if (i > 1) description += RowEnd;
        description += project.descriptionLine(i);
    }
    out += ',';
    appendField(out, description);
    out += RowEnd;
}

// A cell the funding grid shows empty: no amount, or zero, which is what a cell the
// user cleared holds and what the division files then write for it.
bool isEmptyCell(const Amount& amount) {
    if (amount.isEmpty()) return true;
    if (amount.isText()) return trimBlanks(amount.textValue()) == "0";
    return amount.value() == 0;
}

void appendFundingRows(std::string& out, const DataSet& data, const Project& project,
                       std::string& amount) {
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        std::string_view code;
        if (row.fundSourceIndex >= 1 &&
            row.fundSourceIndex <= static_cast<int>(data.fundSources.size()))
            code = trimBlanks(data.fundSource(row.fundSourceIndex).code);
        for (int c = 1; c <= YearColumnCount; ++c) {
            if (isEmptyCell(row.amount(c))) continue;
            appendProjectKey(out, data, project);
            out += ',';
            appendField(out, code);
            out += ',';
            appendField(out, trimBlanks(row.phase(c)));
            out += ',';
            appendField(out, trimBlanks(data.yearHeading(c)));
            out += ',';
            amount.clear();
            appendWrittenAmount(amount, row.amount(c));
            appendField(out, trimBlanks(amount));
            out += RowEnd;
        }
    }
}

}  // namespace

SpreadsheetFiles spreadsheetFiles(const DataSet& data) {
    SpreadsheetFiles files;
    files.projects.reserve(static_cast<std::size_t>(data.projectCount) * 512 + 256);
    files.funding.reserve(static_cast<std::size_t>(data.projectCount) * 512 + 64);
    files.projects += ProjectsHeader;
    files.funding += FundingHeader;
    std::string scratch;
    data.forEachByDivision([&](int p) {
        const Project& project = data.project(p);
        appendProjectRow(files.projects, data, project, scratch);
        appendFundingRows(files.funding, data, project, scratch);
    });
    return files;
}

WriteStatus writeSpreadsheetFiles(const DataSet& data, const std::filesystem::path& directory) {
    SpreadsheetFiles files = spreadsheetFiles(data);
    return replaceReportFiles({{directory / "projects.csv", std::move(files.projects)},
                               {directory / "funding.csv", std::move(files.funding)}});
}

}  // namespace tip
