#include "reports/fund_source_tables.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "model/fund_source_lookup.h"
#include "reports/report_stream.h"
#include "reports/table_formats.h"
#include "text/blanks.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {

namespace {

// ---------------------------------------------------------------------------------------
// What the three tables share.

// Figures by column, columns counted from 1 (position 0 is never used).
class ColumnFigures {
  public:
    explicit ColumnFigures(int columns) : figures_(static_cast<std::size_t>(columns) + 1, 0.0f) {}
    float& operator[](int column) { return figures_[static_cast<std::size_t>(column)]; }
    float operator[](int column) const { return figures_[static_cast<std::size_t>(column)]; }

  private:
    std::vector<float> figures_;
};

// Sums by table row and column, both counted from 1.
class RowSums {
  public:
    RowSums(int rows, int columns)
        : rows_(static_cast<std::size_t>(std::max(rows, 0)) + 1, ColumnFigures(columns)) {}
    ColumnFigures& operator[](int row) { return rows_[static_cast<std::size_t>(row)]; }
    const ColumnFigures& operator[](int row) const { return rows_[static_cast<std::size_t>(row)]; }

  private:
    std::vector<ColumnFigures> rows_;
};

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

std::string period(const DataSet& data, int lastColumn = 6) {
    return "(" + periodText(data, lastColumn) + ")";
}

// ---------------------------------------------------------------------------------------
// Table 1 and Modified Table 1.

constexpr int Table1Margin = 19;
constexpr std::array<int, 9> Table1Stops = {54, 67, 79, 91, 103, 115, 127, 139, 151};
constexpr std::string_view Table1Unit = "________";
constexpr int AvailableFundsColumn = 52;

int table1Stop(int k) {
    return Table1Stops[static_cast<std::size_t>(k - 1)];
}

const char* const Table1Footnotes[] = {
    "All federal-aid funds include a 20% non-federal share unless otherwise noted.  The State "
    "provides the non-federal share for all projects",
    "under state jurisdiction.  For projects not under state jurisdiction, the 20% match may be "
    "required from the agency of jurisdiction.  ",
    "However, the State has traditionally supplied 3/4 of the non-federal share for most "
    "non-state highway projects through Greystone funds",
    "and 1/2 of the non-federal share of most transit projects.  Funding shown as `Local' is "
    "beyond that required to match federal funds.",
    "* If funding availability was unknown at the TIP update, it was assumed to be equal to the "
    "five-year total.",
};

// The two pages of the body: federal fund sources first, then the others.
enum class Pass { Federal, Other };

bool belongsTo(const FundSource& source, Pass pass) {
    return pass == Pass::Federal ? source.shares[0] > 0 : source.shares[0] == 0;
}

bool isConstructionPhase(std::string_view phase) {
    phase = trimBlanks(phase);
    return phase == "C" || phase == "S" || phase == "F" || phase == "V";
}

// A pass's figures for its subtotal line.
struct PassTotals {
    float availableFunds = 0;
    float fiveYear = 0;
    ColumnFigures columns{YearColumnCount};
};

class Table1Printer {
  public:
    Table1Printer(const DataSet& data, TableMemory& memory, Table1Form form, ReportStream& out)
        : data_(data),
          memory_(memory),
          form_(form),
          out_(out),
          grandTotalRow_(grandTotalRow(data)),
          T_(grandTotalRow_, YearColumnCount),
          columnTotal_(YearColumnCount) {}

    void print() {
        gather();
        writeHeadings();
        PassTotals federal = writePass(Pass::Federal);
        out_.moveToFooter();
        writeFootnotes();
        out_.setVerticalPosition(0);
        out_.formFeed();
        writeContinuationTitle();
        writeHeadings();
        PassTotals other = writePass(Pass::Other);
        writeGrandTotal(federal.availableFunds + other.availableFunds);
        out_.moveToFooter();
        writeFootnotes();
    }

  private:
    bool counts(const FundingRow& row, int column) const {
        return form_ == Table1Form::AllPhases || isConstructionPhase(row.phase(column));
    }

    // The sums are gathered before the headings, so the error lines stand above them.
    void gather() {
        for (int p = 1; p <= data_.projectCount; ++p) {
            const Project& project = data_.project(p);
            for (int r = 1; r <= project.fundingCount; ++r) {
                const FundingRow& row = project.fundingRow(r);
                int tableRow = tableRowOf(data_, sources_, row);
                if (tableRow == 0) {
                    writeFundSourceError(out_, project, 10);
                    continue;
                }
                for (int c = 1; c <= YearColumnCount; ++c) {
                    if (!counts(row, c)) continue;
                    float amount = row.amount(c).value();
                    T_[tableRow][c] += amount;
                    columnTotal_[c] += amount;
                    if (c >= 2 && c <= 6) fiveYearTotal_ += amount;
                }
            }
        }
    }

    void writeHeadings() {
        static const char* const shortYears[] = {"Commit'd", "1st Year", "2nd Year", "3rd Year",
                                                 "4th Year", "5th Year", "Post"};
        out_.advance(8);
        out_.advance(8);
        out_.selectFont(PrintFont::Pitch16);
        writeHeading(1, "Estimated");
        out_.advance(6);
        writeHeading(1, "Available");
        writeHeading(2, "5-Year");
        for (int c = 1; c <= YearColumnCount; ++c)
            writeHeading(c + 2, shortYears[c - 1]);
        out_.advance(6);
        out_.at(Table1Margin, "Fund Source");
        writeHeading(1, "Funds*");
        writeHeading(2, "Total");
        for (int c = 1; c <= YearColumnCount; ++c)
            writeHeading(c + 2, trimBlanks(data_.yearHeading(c)));
        out_.advance(2);
        out_.at(Table1Margin, underscores(24));
        out_.at(table1Stop(1), underscores(9));
        for (int k = 2; k <= 9; ++k)
            out_.at(table1Stop(k), underscores(8));
        out_.advance(6);
    }

    void writeHeading(int stop, std::string_view heading) {
        out_.at(table1Stop(stop), centredHeading(heading, Table1Unit));
    }

    void writeContinuationTitle() {
        out_.selectFont(PrintFont::Pitch12);
        for (int k = 0; k < 4; ++k)
            out_.advance(8);
        out_.setVerticalPosition(out_.verticalPosition() - 16);
        out_.centre("Table 1 (Continued)", 9, 120);
        out_.advance(10);
    }

    PassTotals writePass(Pass pass) {
        PassTotals totals;
        for (int r = 1; r < grandTotalRow_; ++r) {
            float s = T_[r][2] + T_[r][3] + T_[r][4] + T_[r][5] + T_[r][6];
            if (!(T_[r][1] > 0 || s > 0)) continue;
            if (writePassLabels(r, s, pass, totals)) writeRowAmounts(r, s, totals);
        }
        out_.advance(2);
        out_.at(Table1Margin, underscores(24));
        out_.advance(8);
        out_.at(Table1Margin, pass == Pass::Federal ? "Subtotal (Federal Including Match)"
                                                    : "Subtotal (Other State and Local)");
        writeFigures(totals.availableFunds, totals.fiveYear, totals.columns);
        out_.advance(8);
        return totals;
    }

    // The labels of row r that belong to the pass, each on a line of its own; true when
    // at least one was printed.
    bool writePassLabels(int r, float s, Pass pass, PassTotals& totals) {
        bool printed = false;
        for (int f = 1; f <= fundSourceCount(data_); ++f) {
            const FundSource& source = data_.fundSource(f);
            if (source.tableRow != r || !belongsTo(source, pass)) continue;
            printed = rowLabel(f, s, totals) || printed;
        }
        return printed;
    }

    // The label of fund source f and its available funds; an availability of 0 becomes
    // the five-year total s of the row, here and in every later printing of the run.
    bool rowLabel(int f, float s, PassTotals& totals) {
        std::string_view label = labelOf(data_.fundSource(f));
        if (label.empty()) return false;
        if (availableFundsValue(f) == 0) memory_.availableFunds[f] = formatGeneral(s);
        out_.advance(8);
        out_.at(Table1Margin, label);
        out_.at(AvailableFundsColumn,
                availableFundsPadding(f) + tableAmount(availableFundsValue(f)));
        totals.availableFunds += availableFundsValue(f);
        return true;
    }

    // The amounts of row r on the line of its last label.
    void writeRowAmounts(int r, float s, PassTotals& totals) {
        out_.at(table1Stop(2), tableAmount(s));
        for (int c = 1; c <= YearColumnCount; ++c) {
            out_.at(table1Stop(c + 2), tableAmount(T_[r][c]));
            totals.columns[c] += T_[r][c];
        }
        totals.fiveYear += s;
    }

    // The figures of a subtotal or the grand-total line: the available funds one column
    // right of their stop, then the five-year total and the seven year columns.
    void writeFigures(float availableFunds, float fiveYear, const ColumnFigures& columns) {
        out_.at(table1Stop(1) + 1, tableAmount(availableFunds));
        out_.at(table1Stop(2), tableAmount(fiveYear));
        for (int c = 1; c <= YearColumnCount; ++c)
            out_.at(table1Stop(c + 2), tableAmount(columns[c]));
    }

    // Its figures cover every gathered row, printed or not.
    void writeGrandTotal(float availableFunds) {
        out_.advance(10);
        writeRowLabels(out_, data_, grandTotalRow_, Table1Margin);
        writeFigures(availableFunds, fiveYearTotal_, columnTotal_);
        out_.advance(6);
    }

    void writeFootnotes() {
        constexpr int last = 5;
        for (int k = 1; k <= last; ++k) {
            if (k == last) out_.advance(6);
            out_.at(Table1Margin, Table1Footnotes[k - 1]);
            if (k != last) out_.advance(6);
        }
    }

    // The text of f's available funds: what an earlier printing filled in, else the
    // fund source's own.
    const std::string& availableFundsText(int f) const {
        auto filled = memory_.availableFunds.find(f);
        return filled != memory_.availableFunds.end() ? filled->second
                                                      : data_.fundSource(f).availableFunds;
    }

    float availableFundsValue(int f) const {
        return toSingle(leadingNumber(availableFundsText(f)));
    }

    // Three blanks, and one more for each blank (up to two) within the first six
    // characters of the text, which keeps the figure where the text stood in the file.
    std::string availableFundsPadding(int f) const {
        std::string_view first = std::string_view(availableFundsText(f)).substr(0, 6);
        auto blanks = std::count(first.begin(), first.end(), ' ');
        std::string padding = "   ";
        if (blanks == 1) padding += " ";
        if (blanks == 2) padding += "  ";
        return padding;
    }

    const DataSet& data_;
    FundSourceLookup sources_{data_};
    TableMemory& memory_;
    Table1Form form_;
    ReportStream& out_;
    int grandTotalRow_;
    RowSums T_;
    ColumnFigures columnTotal_;
    float fiveYearTotal_ = 0;
};

// ---------------------------------------------------------------------------------------
// Table 2.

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
                std::string text = centredHeading(
                    trimBlanks(type.groupText[static_cast<std::size_t>(line - 1)]), Table2Unit);
                out_.at(layout_.stop(++k), text + "  ");
            }
        }
    }

    void writeRow(int r) {
        int h = layout_.highwayTotalColumn;
        int n = layout_.columns;
        writeRowLabels(out_, data_, r, Table2Margin);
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

    // The highway and transit totals of the total line sum their groups' columns only.
    void writeTotalLine() {
        int h = layout_.highwayTotalColumn;
        int n = layout_.columns;
        out_.advance(8);
        writeRowLabels(out_, data_, grandTotalRow_, Table2Margin);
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

// ---------------------------------------------------------------------------------------
// Table 4.

constexpr int Table4Margin = 19;
constexpr std::array<int, 8> Table4Stops = {54, 66, 81, 93, 108, 120, 135, 147};
constexpr std::string_view Table4Unit = "_______";
constexpr int Table4Years = 3;

int table4Stop(int k) {
    return Table4Stops[static_cast<std::size_t>(k - 1)];
}

bool hasYearAvailable(const FundSource& source) {
    return std::any_of(source.yearAvailable.begin(), source.yearAvailable.end(),
                       [](const std::string& text) { return !isAllBlank(text); });
}

std::string characters(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

std::string lastCharacters(const std::string& text, std::size_t count) {
    return text.substr(text.size() > count ? text.size() - count : 0);
}

class Table4Printer {
  public:
    Table4Printer(const DataSet& data, const TableRun& run, ReportStream& out)
        : data_(data),
          out_(out),
          decimalPlaces_(run.settings.decimalPlaces),
          programmed_(fundSourceCount(data), Table4Years + 1),
          availableTotal_(Table4Years + 1),
          overProgramTotal_(Table4Years + 1) {}

    void print() {
        gather();
        writeHeadings();
        for (int f = 1; f <= fundSourceCount(data_); ++f) {
            const FundSource& source = data_.fundSource(f);
            if (hasYearAvailable(source) && !labelOf(source).empty()) writeFundSource(f);
        }
        writeTotalLine();
        out_.moveToFooter();
        writeFootnotes();
    }

  private:
    // Program years 1 to 3 are year columns 2 to 4.
    void gather() {
        for (int p = 1; p <= data_.projectCount; ++p) {
            const Project& project = data_.project(p);
            for (int r = 1; r <= project.fundingCount; ++r) {
                const FundingRow& row = project.fundingRow(r);
                int f = sources_.positionOf(row);
                if (f == 0 || !hasYearAvailable(data_.fundSource(f))) continue;
                for (int c = 2; c <= Table4Years + 1; ++c)
                    programmed_[f][c] += row.amount(c).value();
            }
        }
    }

    void writeHeadings() {
        for (int k = 0; k < 5; ++k)
            out_.advance(8);
        out_.selectFont(PrintFont::Pitch16);
        const std::string& first = data_.yearHeading(2);
        writeHeading(1, 1, "1st Year: " + first);
        writeHeading(3, 1, "2nd Year: " + data_.yearHeading(3));
        writeHeading(5, 1, "3rd Year: " + data_.yearHeading(4));
        writeHeading(
            7, 1, " Total: " + characters(first, 0, 5) + lastCharacters(data_.yearHeading(4), 2));
        out_.advance(2);
        for (int k = 1; k <= 7; k += 2)
            writeHeading(k, 1, underscores(17));
        out_.advance(8);
        for (int k = 1; k <= 7; k += 2) {
            writeHeading(k, 1, "Amount");
            writeHeading(k + 1, 0, "Over-");
        }
        out_.advance(6);
        out_.at(Table4Margin, "Fund Source");
        for (int k = 1; k <= 7; k += 2) {
            writeHeading(k, 0, "Available");
            writeHeading(k + 1, 0, "Program");
        }
        out_.advance(2);
        out_.at(Table4Margin, underscores(24));
        for (int k = 1; k <= 7; k += 2) {
            out_.at(table4Stop(k), underscores(9));
            out_.at(table4Stop(k + 1), underscores(7));
        }
        out_.advance(6);
    }

    void writeHeading(int stop, int offset, std::string_view heading) {
        out_.at(table4Stop(stop) + offset, centredHeading(heading, Table4Unit));
    }

    // Year y's amount available and over-program figure; y = 4 is the three years'
    // total. The over-program figure stands one column left of its stop.
    void writeYear(int y, float available, float overProgram) {
        out_.at(table4Stop(2 * y - 1), decimalsAmount(available, decimalPlaces_));
        out_.at(table4Stop(2 * y) - 1, decimalsAmount(overProgram, decimalPlaces_));
    }

    void writeFundSource(int f) {
        const FundSource& source = data_.fundSource(f);
        out_.advance(8);
        out_.at(Table4Margin, labelOf(source));
        float availableSum = 0;
        float overProgramSum = 0;
        for (int y = 1; y <= Table4Years; ++y) {
            float available = toSingle(leadingNumber(source.yearAvailable[y - 1]));
            float overProgram = programmed_[f][y + 1] - available;
            writeYear(y, available, overProgram);
            availableTotal_[y] += available;
            overProgramTotal_[y] += overProgram;
            availableSum += available;
            overProgramSum += overProgram;
        }
        writeYear(Table4Years + 1, availableSum, overProgramSum);
        availableTotal_[Table4Years + 1] += availableSum;
        overProgramTotal_[Table4Years + 1] += overProgramSum;
    }

    void writeTotalLine() {
        out_.advance(2);
        out_.at(Table4Margin, underscores(24));
        out_.advance(8);
        out_.at(Table4Margin, "Total ");
        for (int y = 1; y <= Table4Years + 1; ++y)
            writeYear(y, availableTotal_[y], overProgramTotal_[y]);
        out_.advance(8);
    }

    void writeFootnotes() {
        const std::string lines[] = {
            "The `Amount Available' is the amount of authorized federal funds (including match), "
            "including carryover funds from the period prior to " +
                data_.yearHeading(2) + ".",
            "`Overprogram' is the difference between the amount available and the amount "
            "programmed.  Negative numbers indicate underprogramming.  The fiscal",
            "constraint data above is shown only for the years and federal fund sources for "
            "which it applies.  Amounts available are based upon the historic",
            "Lakeland shares of amounts allocated to NYSDOT Region 1.",
        };
        bool first = true;
        for (const std::string& line : lines) {
            if (!first) out_.advance(6);
            out_.at(Table4Margin, line);
            first = false;
        }
    }

    const DataSet& data_;
    FundSourceLookup sources_{data_};
    ReportStream& out_;
    int decimalPlaces_;
    RowSums programmed_;  // by fund source and year column 2 to 4
    ColumnFigures availableTotal_;
    ColumnFigures overProgramTotal_;
};

}  // namespace

std::string printTable1(const DataSet& data, const TableRun& run, TableMemory& memory,
                        Table1Form form) {
    bool construction = form == Table1Form::Construction;
    TableFrame frame;
    frame.title = construction ? "Modified Table 1" : "Table 1";
    frame.subtitle = std::string(construction ? "Construction Obligations" : "Obligations") +
                     " by Fund Source By Program Year " + period(data);
    ReportStream out;
    beginLandscapeTable(out, run, frame);
    Table1Printer(data, memory, form, out).print();
    endTable(out);
    return out.take();
}

std::string printTable2(const DataSet& data, const TableRun& run) {
    TableFrame frame;
    frame.title = "Table 2";
    frame.subtitle = "Five-Year Obligations By Fund Source By Project Type " + period(data);
    ReportStream out;
    beginLandscapeTable(out, run, frame);
    Table2Printer(data, out).print();
    endTable(out);
    return out.take();
}

std::string printTable4(const DataSet& data, const TableRun& run) {
    TableFrame frame;
    frame.title = "Table 4";
    frame.subtitle = "Fiscal Constraint By Fund Source By Program Year " + period(data, 4);
    ReportStream out;
    beginLandscapeTable(out, run, frame);
    Table4Printer(data, run, out).print();
    endTable(out);
    return out.take();
}

}  // namespace tip
