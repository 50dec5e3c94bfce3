// Table 2: five-year totals by fund source and project type.
#include "reports/fund_source_tables.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "reports/fund_source_rows.h"
#include "reports/table_formats.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {

namespace {

using namespace fund_source_rows;

constexpr int Table2Margin = 9;
constexpr int Table2MaxColumns = 14;
constexpr std::string_view Table2Unit = "_________";

// The columns of Table 2 and where they stand.
struct Table2Layout {
    int highwayTotalColumn = 0;  // h; the columns right of it stand 3 columns further right
    int columns = 0;             // N: N - 1 is the transit total, N the total

    int stop(int k) const { return 44 + 10 * (k - 1) + (k > highwayTotalColumn ? 3 : 0); }
};

// h: one left of the column of the first transit type (category 2) that follows a type
// of another category.
int highwayTotalColumn(const DataSet& data) {
    int before = 0;
    for (const ProjectType& type : data.projectTypes) {
        if (type.category == 2 && before != 2) return type.groupNumber - 1;
        before = type.category;
    }
    return 0;
}

// N: the largest groupNumber. The table has room for 14 columns; a larger group number
// is no column, and projects of such a type are reported as not in the list.
int table2Columns(const DataSet& data) {
    int largest = 0;
    for (const ProjectType& type : data.projectTypes) {
        if (type.groupNumber <= Table2MaxColumns) largest = std::max(largest, type.groupNumber);
    }
    return largest;
}

// A banner of width w: "|", dashes, the text, dashes up to w - 1 characters, "|".
std::string banner(std::string_view text, int width) {
    int before = std::max((width - 2 - static_cast<int>(text.size())) / 2, 0);
    std::string line = "|" + std::string(static_cast<std::size_t>(before), '-');
    line += text;
    int after = width - 1 - static_cast<int>(line.size());
    if (after > 0) line.append(static_cast<std::size_t>(after), '-');
    return line + "|";
}

bool hasHeading(const ProjectType& type) {
    return !isAllBlank(type.groupText[0]) || !isAllBlank(type.groupText[1]);
}

class Table2Printer {
  public:
    Table2Printer(const DataSet& data, ReportStream& out)
        : data_(data),
          out_(out),
          layout_{highwayTotalColumn(data), table2Columns(data)},
          grandTotalRow_(grandTotalRow(data)),
          T_(grandTotalRow_, layout_.columns),
          G_(grandTotalRow_, 2),
          columnTotal_(layout_.columns) {}

    void print() {
        gather();
        writeHeadings();
        for (int r = 1; r < grandTotalRow_; ++r) {
            if (G_[r][1] + G_[r][2] > 0) writeRow(r);
        }
        writeTotalLine();
    }

  private:
    // The column of a project: the group of the type its code names (the later entry
    // when a code stands twice); 0 when no column of the table takes it.
    int columnOf(const Project& project) const {
        std::string_view code = trimBlanks(project.field(field::projectType));
        int column = 0;
        for (const ProjectType& type : data_.projectTypes) {
            if (trimBlanks(type.code) == code) column = type.groupNumber;
        }
        return column >= 1 && column <= layout_.columns ? column : 0;
    }

    // The group (1 highway, 2 transit) whose total a column's amounts go to: the
    // category of the first type of the column. Amounts of other categories count in
    // no group total.
    int groupOf(int column) const {
        for (const ProjectType& type : data_.projectTypes) {
            if (type.groupNumber == column) return type.category;
        }
        return 0;
    }

    void gather() {
        for (int p = 1; p <= data_.projectCount; ++p) {
            const Project& project = data_.project(p);
            int column = columnOf(project);
            if (column == 0) {
                out_.text("Error: Project type `" + project.field(field::projectType) +
                          "' for project " + project.tipNumber() + " is not in the list.");
                out_.advance(8);
                continue;
            }
            gatherFunding(project, column, groupOf(column));
        }
    }

    void gatherFunding(const Project& project, int column, int group) {
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            int tableRow = tableRowOf(data_, sources_, row);
            if (tableRow == 0) {
                writeFundSourceError(out_, project, 8);
                continue;
            }
            for (int c = 2; c <= 6; ++c) {
                float amount = row.amount(c).value();
                T_[tableRow][column] += amount;
                columnTotal_[column] += amount;
                grandTotal_ += amount;
                if (group == 1 || group == 2) G_[tableRow][group] += amount;
            }
        }
    }

    void writeHeadings() {
        int h = layout_.highwayTotalColumn;
        int n = layout_.columns;
        out_.advance(8);
        out_.advance(8);
        out_.selectFont(PrintFont::Pitch16);
        out_.at(layout_.stop(1),
                banner(" Highway Projects ", layout_.stop(h + 1) - layout_.stop(1) - 4));
        out_.at(layout_.stop(h + 1),
                banner(" Transit Projects ", layout_.stop(n) - layout_.stop(h + 1) - 1));
        out_.advance(8);
        writeGroupHeadings(1);
        out_.advance(6);
        out_.at(Table2Margin, "Fund Source");
        writeGroupHeadings(2);
        out_.advance(2);
        out_.at(Table2Margin, underscores(27));
        for (int c = 1; c <= n; ++c)
            out_.at(layout_.stop(c), Table2Unit);
        out_.advance(8);
        out_.advance(8);
    }

    // Heading line 1 or 2: the k-th type with a heading at the k-th stop, types taken
    // by column.
    void writeGroupHeadings(int line) {
        int k = 0;
        for (int c = 1; c <= layout_.columns; ++c) {
            for (const ProjectType& type : data_.projectTypes) {
                if (type.groupNumber != c || !hasHeading(type)) continue;
                std::string text =
                    centredHeading(trimBlanks(nth(type.groupText, line)), Table2Unit);
                out_.at(layout_.stop(++k), text + "  ");
            }
        }
    }

    void writeRow(int r) {
        int h = layout_.highwayTotalColumn;
        int n = layout_.columns;
        writeLabels(r, 0);
        for (int c = 1; c <= n; ++c) {
            float value = T_[r][c];
            if (c == h) {
                value = G_[r][1];
            } else if (c == n - 1) {
                value = G_[r][2];
            } else if (c == n) {
                value = G_[r][1] + G_[r][2];
            }
            out_.at(layout_.stop(c), tableAmount(value));
        }
        out_.advance(8);
    }

    // The labels of row r at the margin, the first `advance` 48ths of an inch below the
    // current line, each on a line of its own as Table 1 prints them (on one line the
    // labels of fund sources sharing a row would print over each other); the row's
    // figures follow on the line of the last. A row whose last line would pass the
    // page's last line begins the next page, under its title and the column headings.
    void writeLabels(int r, int advance) {
        std::vector<std::string_view> labels = rowLabels(data_, r);
        int extraLines = labels.empty() ? 0 : static_cast<int>(labels.size()) - 1;
        if (out_.verticalPosition() + advance + 8 * extraLines > LandscapeLastLine) {
            beginContinuationPage(out_, "Table 2 (Continued)");
            writeHeadings();
        }
        if (advance > 0) out_.advance(advance);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (i > 0) out_.advance(8);
            out_.at(Table2Margin, labels[i]);
        }
    }

    // The highway and transit totals of the total line sum their groups' columns only.
    void writeTotalLine() {
        int h = layout_.highwayTotalColumn;
        int n = layout_.columns;
        writeLabels(grandTotalRow_, 8);
        for (int c = 1; c <= n; ++c) {
            float value = columnTotal_[c];
            if (c == h) {
                value = sumOfColumns(1, h - 1);
            } else if (c == n - 1) {
                value = sumOfColumns(h + 1, n - 2);
            } else if (c == n) {
                value = grandTotal_;
            }
            out_.at(layout_.stop(c), tableAmount(value));
        }
    }

    float sumOfColumns(int first, int last) const {
        float sum = 0;
        for (int c = std::max(first, 1); c <= last; ++c)
            sum += columnTotal_[c];
        return sum;
    }

    const DataSet& data_;
    FundSourceLookup sources_{data_};
    ReportStream& out_;
    Table2Layout layout_;
    int grandTotalRow_;
    RowSums T_;
    RowSums G_;  // by row and group: 1 highway, 2 transit
    ColumnFigures columnTotal_;
    float grandTotal_ = 0;
};

}  // namespace

std::string printTable2(const DataSet& data, const TableRun& run) {
    TableFrame frame;
    frame.title = "Table 2";
    frame.subtitle =
        subtitleWithPeriod("Five-Year Obligations By Fund Source By Project Type", data);
    ReportStream out;
    beginLandscapeTable(out, run, frame);
    Table2Printer(data, out).print();
    endTable(out);
    return out.take();
}

}  // namespace tip
