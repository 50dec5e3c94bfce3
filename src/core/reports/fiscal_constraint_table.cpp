// Table 4: fiscal constraint of the first three program years.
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

constexpr int Table4Margin = 19;
// Stops go in pairs, the amount available at the odd one and the over-program figure at the even
// one: pairs 1 to 3 are the program years, pair 4 their total.
constexpr std::array<int, 8> Table4Stops = {54, 66, 81, 93, 108, 120, 135, 147};
constexpr std::string_view Table4Unit = "_______";
// Table4Years + 1 has two meanings: in programmed_ it is the year column of the third year, in the
// total arrays the slot of the three-year sum. Raising the count needs another pair of stops.
constexpr int Table4Years = 3;

int table4Stop(int k) {
    return nth(Table4Stops, k);
}

// One filled-in year is enough, and a written zero counts as filled in; a source with all years
// blank stays out of the table.
bool hasYearAvailable(const FundSource& source) {
    return std::any_of(source.yearAvailable.begin(), source.yearAvailable.end(),
                       [](const std::string& text) { return !isAllBlank(text); });
}

// The test on `from` keeps substr from throwing when a heading is shorter than expected.
std::string characters(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

// Text no longer than `count` comes back whole.
std::string lastCharacters(const std::string& text, std::size_t count) {
    return text.substr(text.size() > count ? text.size() - count : 0);
}

// Prints the body of the table in one pass over the fund sources, adding up the column totals
// while the rows are written. It holds references to the data and the stream, so both must outlive
// it.
class Table4Printer {
  public:
    Table4Printer(const DataSet& data, const TableRun& run, ReportStream& out)
        : data_(data),
          out_(out),
          decimalPlaces_(run.settings.decimalPlaces),
          programmed_(fundSourceCount(data), Table4Years + 1),
          availableTotal_(Table4Years + 1),
          overProgramTotal_(Table4Years + 1) {}

    // The order matters: gather fills the programmed sums that each row subtracts from, and the
    // totals line is complete only after the last row. A source without a label is skipped here,
    // so its amounts reach neither a row nor the totals.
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
                // Position 0 means that the row's code matches no fund source; such funding is
                // left out of the table altogether.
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
        // Joins the start of the first heading to the end of the third: "1998-99" and "2000-01"
        // give "1998-01".
        writeHeading(
            7, 1, " Total: " + characters(first, 0, 5) + lastCharacters(data_.yearHeading(4), 2));
        out_.advance(2);
        for (int k = 1; k <= 7; k += 2)
            writeHeading(k, 1, underscores(17));
        out_.advance(8);
        for (int k = 1; k <= 7; k += 2) {
            // The amount columns are underlined nine wide but centred on a unit of seven, so a
            // short heading moves one column right to sit in the middle.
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
        // Year 2, for example, uses stops 3 and 4, putting its figures at columns 81 and 92.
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
            // The three indexes differ for the same year: y = 1 reads yearAvailable[0] and year
            // column 2. A blank year beside a filled one reads as 0, so everything programmed in
            // it shows as over-program.
            float available = toSingle(leadingNumber(source.yearAvailable[y - 1]));
            // With 5 available, 7.5 programmed gives 2.5, and 4 programmed gives -1, which is
            // underprogramming.
            float overProgram = programmed_[f][y + 1] - available;
            writeYear(y, available, overProgram);
            availableTotal_[y] += available;
            overProgramTotal_[y] += overProgram;
            availableSum += available;
            overProgramSum += overProgram;
        }
        writeYear(Table4Years + 1, availableSum, overProgramSum);
        // The grand total is built from the row sums, so it covers exactly the sources printed.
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
        // Each string is one printed line and sentences run on across them, so a change of wording
        // may mean moving the breaks by hand.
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
        // The first line prints where moveToFooter left the position; only the later ones advance.
        bool first = true;
        for (const std::string& line : lines) {
            if (!first) out_.advance(6);
            out_.at(Table4Margin, line);
            first = false;
        }
    }

    const DataSet& data_;
    // Initialised from data_, so it must stay declared after it.
    FundSourceLookup sources_{data_};
    ReportStream& out_;
    DecimalPlaces decimalPlaces_;
    RowSums programmed_;  // by fund source and year column 2 to 4
    ColumnFigures availableTotal_;
    ColumnFigures overProgramTotal_;
};

}  // namespace

std::string printTable4(const DataSet& data, const TableRun& run) {
    TableFrame frame;
    frame.title = "Table 4";
    frame.subtitle =
        subtitleWithPeriod("Fiscal Constraint By Fund Source By Program Year", data, 4);
    ReportStream out;
    beginLandscapeTable(out, run, frame);
    Table4Printer(data, run, out).print();
    endTable(out);
    return out.take();
}

}  // namespace tip
