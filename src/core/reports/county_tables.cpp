#include "reports/county_tables.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "model/fund_source_lookup.h"
#include "reports/table_formats.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/numbers.h"

namespace tip {
namespace {

using year_column::FifthProgramYear;
using year_column::FirstProgramYear;

constexpr int ValueColumns = 8;
constexpr std::string_view Unit = "________";

// Where a table puts its labels and values.
struct CountyLayout {
    int leftMargin;
    std::array<int, ValueColumns> stops;

    int stop(int k) const { return nth(stops, k); }
};

constexpr CountyLayout Table3Layout = {25, {55, 68, 81, 94, 107, 120, 133, 146}};
constexpr CountyLayout DistributionLayout = {20, {48, 61, 74, 87, 105, 118, 131, 144}};

// The columns of Tables 5, 6 and 7.
namespace column {
constexpr int urban = 1;  // Table 5
constexpr int rural = 2;
constexpr int nysdot = 1;  // Tables 6 and 7
constexpr int local = 2;   // also holds the county, city, town and village amounts
constexpr int other = 3;
constexpr int total = 4;
constexpr int county = 5;
constexpr int city = 6;
constexpr int town = 7;
constexpr int village = 8;
}  // namespace column

// The sums of one table: a row of eight values for every division and the column
// totals. Single precision, as the amounts are held: a total may differ in its last
// thousandth from the sum of the printed figures, which the rounding note owns up to.
class CountySums {
  public:
    explicit CountySums(int divisionCount) : rows_(static_cast<std::size_t>(divisionCount)) {}

    // Adds to column k of row `row` and to the column total; a row that is no
    // division counts in the total only.
    void add(int row, int k, float amount) {
        if (row >= 1 && row <= static_cast<int>(rows_.size())) nth(rows_, row)[index(k)] += amount;
        totals_[index(k)] += amount;
    }

    const std::array<float, ValueColumns>& row(int d) const { return nth(rows_, d); }
    const std::array<float, ValueColumns>& totals() const { return totals_; }

  private:
    static std::size_t index(int k) { return static_cast<std::size_t>(k - 1); }

    std::vector<std::array<float, ValueColumns>> rows_;
    std::array<float, ValueColumns> totals_{};
};

bool isFederal(const FundSourceLookup& sources, const FundingRow& row) {
    const FundSource* source = sources.of(row);
    return source != nullptr && source->isFederal();
}

// Table 7 counts only the federal programs STP, NHS and CMAQ.
bool isTable7Program(const FundSourceLookup& sources, const FundingRow& row) {
    static constexpr std::array<std::string_view, 5> Codes = {"STP-Flex", "STP-Urb.", "STP-Safe",
                                                              "CMAQ", "NHS"};
    if (!isFederal(sources, row)) return false;
    std::string_view code = trimBlanks(sources.of(row)->code);
    for (std::string_view listed : Codes) {
        if (code == listed) return true;
    }
    return false;
}

template <typename Visit>
void forEachFundingRow(const DataSet& data, Visit visit) {
    // Slot order: it sets the order of the error lines in the stream and of the
    // single-precision additions.
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        for (int r = 1; r <= project.fundingCount; ++r)
            visit(project, project.fundingRow(r));
    }
}

void writeValues(ReportStream& out, const CountyLayout& layout,
                 const std::array<float, ValueColumns>& values, DecimalPlaces decimalPlaces) {
    int k = 0;
    for (float value : values)
        out.at(layout.stop(++k), decimalsAmount(value, decimalPlaces));
}

void writeRule(ReportStream& out, const CountyLayout& layout) {
    out.at(layout.leftMargin, std::string(24, '_'));
    for (int k = 1; k <= ValueColumns; ++k)
        out.at(layout.stop(k), Unit);
}

// One line per printed division, then the totals line.
template <typename Printed>
void writeBody(ReportStream& out, const DataSet& data, const CountyLayout& layout,
               const CountySums& sums, DecimalPlaces decimalPlaces, Printed printed) {
    for (int d = 1; d <= data.divisionCount(); ++d) {
        if (!printed(data.division(d))) continue;
        out.advance(8);
        out.at(layout.leftMargin, trimLeadingBlanks(data.division(d).name));
        writeValues(out, layout, sums.row(d), decimalPlaces);
    }
    out.advance(6);
    out.advance(6);
    out.advance(6);
    out.at(layout.leftMargin, "Totals");
    writeValues(out, layout, sums.totals(), decimalPlaces);
}

// Table 3 ---------------------------------------------------------------------------

enum class FundScope { Federal, All };

CountySums gatherTable3(const DataSet& data, FundScope scope) {
    CountySums sums(data.divisionCount());
    FundSourceLookup sources(data);
    forEachFundingRow(data, [&](const Project& project, const FundingRow& row) {
        if (scope == FundScope::Federal && !isFederal(sources, row)) return;
        int county = countyRow(data, project);
        for (int c = 1; c <= YearColumnCount; ++c) {
            float amount = row.amount(c).value();
            sums.add(county, c, amount);
            // The total is the five program years: committed and post funds stay out.
            if (c >= FirstProgramYear && c <= FifthProgramYear) sums.add(county, 8, amount);
        }
    });
    return sums;
}

void writeTable3Heading(ReportStream& out, const DataSet& data, std::string_view title) {
    static constexpr std::array<std::string_view, ValueColumns> ShortHeadings = {
        "Commit'd", "1st Year", "2nd Year", "3rd Year", "4th Year", "5th Year", "  Post", " Total"};
    const CountyLayout& layout = Table3Layout;
    out.advance(8);
    out.advance(8);
    out.advance(6);
    // The short headings are centred without the blanks they carry in the listing.
    int k = 0;
    for (std::string_view heading : ShortHeadings)
        out.at(layout.stop(++k), centredHeading(trimLeadingBlanks(heading), Unit));
    out.advance(6);
    out.at(layout.leftMargin, title);
    for (int c = 1; c <= YearColumnCount; ++c)
        out.at(layout.stop(c), centredHeading(trimBlanks(data.yearHeading(c)), Unit));
    out.at(layout.stop(8), centredHeading(periodText(data), Unit));
    out.advance(2);
    writeRule(out, layout);
}

void writeTable3Section(ReportStream& out, const DataSet& data, const TableRun& run,
                        std::string_view title, FundScope scope) {
    CountySums sums = gatherTable3(data, scope);
    writeTable3Heading(out, data, title);
    // Divisions of kind 2 span counties; their projects are counted in the county
    // their tableGroup names, so they have no row of their own.
    writeBody(out, data, Table3Layout, sums, run.settings.decimalPlaces,
              [](const Division& division) { return division.kind != 2; });
}

// Tables 5, 6 and 7 -----------------------------------------------------------------

enum class Distribution { UrbanRural, Jurisdiction, Table7Programs };

// The kind of the project's own division; -1 when it names none.
int divisionKind(const DataSet& data, const Project& project) {
    int d = project.divisionIndex;
    return d >= 1 && d <= data.divisionCount() ? data.division(d).kind : -1;
}

// Table 5's column: urban unless the functional class is a rural one; a division of
// kind 0 is neither.
int urbanRuralColumn(const DataSet& data, const Project& project) {
    if (divisionKind(data, project) == 0) return column::other;
    std::string_view functionalClass = project.field(field::functionalClass);
    bool rural = !functionalClass.empty() &&
                 (functionalClass.front() == 'R' || functionalClass.front() == 'r');
    return rural ? column::rural : column::urban;
}

int jurisdictionColumn(std::string_view jurisdiction) {
    struct Owner {
        std::string_view name;
        int column;
    };
    static constexpr std::array<Owner, 6> Owners = {{{"State", column::nysdot},
                                                     {"Local", column::local},
                                                     {"County", column::county},
                                                     {"City", column::city},
                                                     {"Town", column::town},
                                                     {"Village", column::village}}};
    for (const Owner& owner : Owners) {
        if (jurisdiction == owner.name) return owner.column;
    }
    return column::other;
}

// The sums of Tables 5 to 7 over the five program years. A project without a
// jurisdiction is told in the stream, once for every funding row it counts.
CountySums gatherDistribution(ReportStream& out, const DataSet& data, Distribution table) {
    CountySums sums(data.divisionCount());
    FundSourceLookup sources(data);
    forEachFundingRow(data, [&](const Project& project, const FundingRow& row) {
        bool inScope = table == Distribution::Table7Programs ? isTable7Program(sources, row)
                                                             : isFederal(sources, row);
        if (!inScope) return;
        int k = column::other;
        if (table == Distribution::UrbanRural) {
            k = urbanRuralColumn(data, project);
        } else {
            std::string_view jurisdiction = trimBlanks(project.field(field::jurisdiction));
            if (jurisdiction.empty()) {
                out.text("No jurisdiction for project " + project.tipNumber());
                out.advance(6);
            }
            k = jurisdictionColumn(jurisdiction);
        }
        int county = countyRow(data, project);
        for (int c = FirstProgramYear; c <= FifthProgramYear; ++c) {
            float amount = row.amount(c).value();
            sums.add(county, k, amount);
            sums.add(county, column::total, amount);
            if (k > column::total) sums.add(county, column::local, amount);
        }
    });
    return sums;
}

void writeDistributionHeading(ReportStream& out, Distribution table) {
    static constexpr std::array<std::string_view, 4> UrbanRural = {"Urban", "Rural", "Other",
                                                                   "Total"};
    static constexpr std::array<std::string_view, 8> Owners = {
        "NYSDOT", "Local", "Other", "Total", "County", "City", "Town", "Village"};
    const CountyLayout& layout = DistributionLayout;
    out.advance(8);
    out.advance(8);
    out.advance(6);
    out.at(layout.leftMargin, "County");
    // Table 5 heads only its first four columns; the other four print zeros.
    std::span<const std::string_view> headings = Owners;
    if (table == Distribution::UrbanRural) headings = UrbanRural;
    int k = 0;
    for (std::string_view heading : headings)
        out.at(layout.stop(++k), centredHeading(heading, Unit));
    out.advance(2);
    writeRule(out, layout);
}

std::string printDistributionTable(const DataSet& data, const TableRun& run, Distribution table,
                                   const TableFrame& frame) {
    ReportStream out;
    beginLandscapeTable(out, run, frame);
    out.selectFont(PrintFont::Pitch16);
    out.advance(8);
    CountySums sums = gatherDistribution(out, data, table);
    writeDistributionHeading(out, table);
    // Every division has a row here, kind 2 included.
    writeBody(out, data, DistributionLayout, sums, run.settings.decimalPlaces,
              [](const Division&) { return true; });
    writeRoundingNote(out, DistributionLayout.leftMargin);
    endTable(out);
    return out.take();
}

}  // namespace

int countyRow(const DataSet& data, const Project& project) {
    int row = project.divisionIndex;
    if (divisionKind(data, project) == 2) {
        std::string_view group = project.field(field::tableGroup);
        double value = leadingNumber(group);
        // Only a whole number names a division; text without digits reads as 0 and so
        // names none either.
        row =
            value == std::floor(value) && std::fabs(value) < 1e6 ? static_cast<int>(value) - 10 : 0;
    }
    return row >= 1 && row <= data.divisionCount() ? row : 0;
}

std::string printTable3(const DataSet& data, const TableRun& run) {
    ReportStream out;
    beginLandscapeTable(
        out, run, {"Table 3", subtitleWithPeriod("Cost Summaries by County", data), true, false});
    out.selectFont(PrintFont::Pitch16);
    out.advance(8);
    writeTable3Section(out, data, run, "Federally Funded Projects", FundScope::Federal);
    out.advance(8);
    out.advance(8);
    writeTable3Section(out, data, run, "All Fund Sources", FundScope::All);
    writeRoundingNote(out, Table3Layout.leftMargin);
    endTable(out);
    return out.take();
}

std::string printTable5(const DataSet& data, const TableRun& run) {
    return printDistributionTable(
        data, run, Distribution::UrbanRural,
        {"Table 5", subtitleWithPeriod("Urban/Rural Federal-Aid Distribution by County", data),
         true, true});
}

std::string printTable6(const DataSet& data, const TableRun& run) {
    return printDistributionTable(
        data, run, Distribution::Jurisdiction,
        {"Table 6", subtitleWithPeriod("Federal-Aid Distribution by County and Jurisdiction", data),
         true, true});
}

std::string printTable7(const DataSet& data, const TableRun& run) {
    return printDistributionTable(
        data, run, Distribution::Table7Programs,
        {"Table 7",
         subtitleWithPeriod(
             "STP-Urb, -Flex, -Safe, NHS and CMAQ Distribution by County and Jurisdiction", data),
         true, false});
}

}  // namespace tip
