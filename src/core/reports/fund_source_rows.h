// What the tables by fund source share: sums by column and by table row, the row a
// funding row counts in, the grand-total row, the rows' labels and the error line of
// funding that no row takes.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"
#include "model/fund_source_lookup.h"
#include "print/report_stream.h"
#include "text/counted.h"

namespace tip::fund_source_rows {

// Figures by column, columns counted from 1 (position 0 is never used).
class ColumnFigures {
  public:
    explicit ColumnFigures(int columns) : figures_(static_cast<std::size_t>(columns) + 1, 0.0f) {}
    float& operator[](int column) { return indexed(figures_, column); }
    float operator[](int column) const { return indexed(figures_, column); }

  private:
    std::vector<float> figures_;
};

// Sums by table row and column, both counted from 1.
class RowSums {
  public:
    RowSums(int rows, int columns)
        : rows_(static_cast<std::size_t>(std::max(rows, 0)) + 1, ColumnFigures(columns)) {}
    ColumnFigures& operator[](int row) { return indexed(rows_, row); }
    const ColumnFigures& operator[](int row) const { return indexed(rows_, row); }

  private:
    std::vector<ColumnFigures> rows_;
};

int fundSourceCount(const DataSet& data);

// The tableRow of the funding row's fund source; 0 when the row cannot be placed (no
// fund source, no row, or a row number below 1, which no table has).
int tableRowOf(const DataSet& data, const FundSourceLookup& sources, const FundingRow& row);

// The largest tableRow of the fund-source table: the grand-total row. The rows of the
// tables are 1 to one less.
int grandTotalRow(const DataSet& data);

// A fund source's row label: its trimmed description, when that is longer than one
// character; empty otherwise (a fund source with such a description is no label).
std::string_view labelOf(const FundSource& source);

// The labels of a row, in fund-source table order.
std::vector<std::string_view> rowLabels(const DataSet& data, int row);

// Every label of a row at the left margin; labels of one row overprint each other on
// the same line, each written by a pass of its own.
void writeRowLabels(ReportStream& out, const DataSet& data, int row, int leftMargin);

std::string underscores(int count);

// The error line of a funding row that no row of the table takes.
void writeFundSourceError(ReportStream& out, const Project& project, int fortyEighths);

}  // namespace tip::fund_source_rows
