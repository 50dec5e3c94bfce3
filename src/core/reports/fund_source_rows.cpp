#include "reports/fund_source_rows.h"

#include "text/blanks.h"

namespace tip::fund_source_rows {

int fundSourceCount(const DataSet& data) {
    return static_cast<int>(data.fundSources.size());
}

// The tableRow of the funding row's fund source; 0 when the row cannot be placed (no
// fund source, no row, or a row number below 1, which no table has).
int tableRowOf(const DataSet& data, const FundSourceLookup& sources, const FundingRow& row) {
    int f = sources.positionOf(row);
    if (f == 0) return 0;
    return std::max(data.fundSource(f).tableRow, 0);
}

// The largest tableRow of the fund-source table: the grand-total row. The rows of the
// tables are 1 to one less.
int grandTotalRow(const DataSet& data) {
    int largest = 0;
    for (const FundSource& source : data.fundSources)
        largest = std::max(largest, source.tableRow);
    return largest;
}

// A fund source's row label: its trimmed description, when that is longer than one
// character; empty otherwise (a fund source with such a description is no label).
std::string_view labelOf(const FundSource& source) {
    std::string_view description = trimBlanks(source.description);
    return description.size() > 1 ? description : std::string_view();
}

std::vector<std::string_view> rowLabels(const DataSet& data, int row) {
    std::vector<std::string_view> labels;
    for (const FundSource& source : data.fundSources) {
        std::string_view label = labelOf(source);
        if (source.tableRow == row && !label.empty()) labels.push_back(label);
    }
    return labels;
}

// Every label of a row at the left margin; labels of one row overprint each other on
// the same line, each written by a pass of its own.
void writeRowLabels(ReportStream& out, const DataSet& data, int row, int leftMargin) {
    for (const FundSource& source : data.fundSources) {
        std::string_view label = labelOf(source);
        if (source.tableRow == row && !label.empty()) out.at(leftMargin, label);
    }
}

std::string underscores(int count) {
    return std::string(static_cast<std::size_t>(count), '_');
}

// The error line of a funding row that no row of the table takes.
void writeFundSourceError(ReportStream& out, const Project& project, int fortyEighths) {
    out.text("Error: Fund source for project " + project.tipNumber() + " is not in the list.");
    out.advance(fortyEighths);
}

}  // namespace tip::fund_source_rows
