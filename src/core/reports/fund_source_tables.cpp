// Table 1 and Modified Table 1.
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

constexpr int Table1Margin = 19;
constexpr std::array<int, 9> Table1Stops = {54, 67, 79, 91, 103, 115, 127, 139, 151};
constexpr std::string_view Table1Unit = "________";
constexpr int AvailableFundsColumn = 52;

int table1Stop(int k) {
    return nth(Table1Stops, k);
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
        beginContinuationPage(out_, "Table 1 (Continued)");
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
        if (availableFundsValue(f) == 0) memory_.availableFunds[f] = shortestDecimalText(s);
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

}  // namespace

std::string printTable1(const DataSet& data, const TableRun& run, TableMemory& memory,
                        Table1Form form) {
    bool construction = form == Table1Form::Construction;
    TableFrame frame;
    frame.title = construction ? "Modified Table 1" : "Table 1";
    frame.subtitle =
        subtitleWithPeriod(construction ? "Construction Obligations by Fund Source By Program Year"
                                        : "Obligations by Fund Source By Program Year",
                           data);
    ReportStream out;
    beginLandscapeTable(out, run, frame);
    Table1Printer(data, memory, form, out).print();
    endTable(out);
    return out.take();
}

}  // namespace tip
