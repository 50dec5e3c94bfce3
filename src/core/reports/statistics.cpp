/*
 * Turns the data set into three separate texts: a printed page of project counts and dollar
 * totals, a column-aligned list with one line per funded cell, and a table of program-year dollars
 * by plan type. The page and the plan type table work in two passes, first summing over the
 * projects and then formatting the sums. For the page, gatherStatistics fills a class-by-period
 * grid and merges the first year into the five years for the dollar classes, and the writing
 * functions rely on that merge being done. The list has no sums and writes its lines while it
 * walks the projects by division. The three share no state: each builds its own ReportStream and
 * only reads the data.
 */
#include "reports/statistics.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "model/fund_source_lookup.h"
#include "print/report_stream.h"
#include "reports/table_formats.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {
namespace {

using year_column::FifthProgramYear;
using year_column::FirstProgramYear;

// ---------------------------------------------------------------------------------
// Miscellaneous Information

// The classes of the statistics: the three project groups, then the totals.
namespace statistic {
// Highway, Transit and Airport must keep the values of FundSource::group, because projectGroup
// returns that group directly as a class. Classes count from 1, so ClassCount equals the last
// class.
enum : int {
    Highway = 1,  // the project groups 1, 2 and 3
    Transit = 2,
    Airport = 3,
    AllDollars = 4,
    ProjectCounts = 5,
    RightOfWay = 6,   // phases I and R
    Engineering = 7,  // phases D and P
    Construction = 8,
    ClassCount = 8,
};
}  // namespace statistic

// The periods: the committed column, the first program year, program years 2 to 5
// (all five once gathered, for the dollar classes 1 to 4) and, for counts only, the
// six years.
namespace period {
constexpr int Committed = 1;
constexpr int FirstYear = 2;
constexpr int LaterYears = 3;
constexpr int SixYears = 4;
}  // namespace period

// The longest label given to valueLine, "Con. & Sup. Dollars:", takes 20 characters, so a longer
// label would need this column moved.
constexpr int ValueColumn = 22;

// S[class][period], summed in single precision as the amounts are held.
class Statistics {
  public:
    // Both k and p count from 1 and neither is checked, so a class of 0 must be filtered out
    // before the call, as gatherDollars does with its group.
    float& at(int k, int p) { return s_[index(k, p)]; }
    float at(int k, int p) const { return s_[index(k, p)]; }

  private:
    // Four periods stand together for each class: Highway with Committed is index 0, and
    // Construction with SixYears is 7 * 4 + 4 - 1 = 31, the last of the 32 cells.
    static std::size_t index(int k, int p) { return static_cast<std::size_t>((k - 1) * 4 + p - 1); }
    std::array<float, statistic::ClassCount * 4> s_{};
};

// Any column that is neither the committed one nor the first year falls into LaterYears, so a
// caller must leave the post column out itself.
int periodOfColumn(int c) {
    if (c == year_column::Committed) return period::Committed;
    if (c == FirstProgramYear) return period::FirstYear;
    return period::LaterYears;
}

// projectGroup: the group of the first row's fund source, when it is one of the three
// classes; 0 (no class) otherwise, so that a group 4 or a project without funding
// never lands in the totals' classes.
int projectGroup(const FundSourceLookup& sources, const Project& project) {
    // Without this test a project with no funding would be asked for a first row it does not have.
    if (project.fundingCount < 1) return 0;
    const FundSource* source = sources.of(project.fundingRow(1));
    if (source == nullptr) return 0;
    int group = source->group;
    return group >= statistic::Highway && group <= statistic::Airport ? group : 0;
}

// Rows are tested one by one and never netted: amounts of 5 and -5 in the same column still make
// the project count there, while a column of only zero or negative amounts does not.
bool hasPositiveAmount(const Project& project, int c) {
    for (int r = 1; r <= project.fundingCount; ++r) {
        if (project.fundingRow(r).amount(c).value() > 0) return true;
    }
    return false;
}

// Adds each amount up to the fifth program year to AllDollars, and besides that to at most one
// phase class and at most one group. The group comes from the project's first row and takes the
// amounts of all its rows, even those whose own fund source belongs to another group.
void gatherDollars(Statistics& s, const FundSourceLookup& sources, const Project& project) {
    using namespace statistic;
    int group = projectGroup(sources, project);
    for (int c = year_column::Committed; c <= FifthProgramYear; ++c) {
        int p = periodOfColumn(c);
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            float amount = row.amount(c).value();
            const std::string& phase = row.phase(c);
            // The phase must match exactly, capital letter and no blanks. An amount with another
            // code still counts in AllDollars, so the three phase classes can add up to less than
            // the total.
            if (phase == "I" || phase == "R") s.at(RightOfWay, p) += amount;
            if (phase == "D" || phase == "P") s.at(Engineering, p) += amount;
            if (phase == "C") s.at(Construction, p) += amount;
            s.at(AllDollars, p) += amount;
            if (group != 0) s.at(group, p) += amount;
        }
    }
}

// A project counts once in each period it has a positive amount in; the first year
// belongs to the five years too, and the post column to nothing.
void countProject(Statistics& s, const Project& project) {
    using statistic::ProjectCounts;
    // A project funded in the committed column and the first year adds one to all four periods, so
    // the printed counts overlap and cannot be added to give the six-year count.
    bool committed = hasPositiveAmount(project, year_column::Committed);
    bool firstYear = hasPositiveAmount(project, FirstProgramYear);
    bool laterYears = false;
    for (int c = FirstProgramYear + 1; c <= FifthProgramYear; ++c)
        laterYears = laterYears || hasPositiveAmount(project, c);
    if (committed) s.at(ProjectCounts, period::Committed) += 1;
    if (firstYear) s.at(ProjectCounts, period::FirstYear) += 1;
    if (firstYear || laterYears) s.at(ProjectCounts, period::LaterYears) += 1;
    if (committed || firstYear || laterYears) s.at(ProjectCounts, period::SixYears) += 1;
}

Statistics gatherStatistics(const DataSet& data) {
    Statistics s;
    FundSourceLookup sources(data);
    for (int p = 1; p <= data.projectCount; ++p) {
        gatherDollars(s, sources, data.project(p));
        countProject(s, data.project(p));
    }
    // Runs once, after the last project; a second run would add the first year twice. With 2 in
    // the first year and 3 in the later ones, LaterYears becomes 5. ProjectCounts is left out
    // because countProject already includes the first year, and the phase classes because
    // writeStatisticLines adds it for them.
    for (int k = statistic::Highway; k <= statistic::AllDollars; ++k)
        s.at(k, period::LaterYears) += s.at(k, period::FirstYear);
    return s;
}

// Counts and percentages: right-aligned in four places, a value not above 0 written
// as a number.
std::string countText(long long value) {
    // Each test adds one blank, so 7 gets three, 42 gets two and 1000 none.
    std::string text;
    if (value < 1000) text += ' ';
    if (value < 100) text += ' ';
    if (value < 10) text += ' ';
    text += value > 0 ? formatMask(static_cast<double>(value), "#####") : asNumber(value);
    return text;
}

// Pads the whole part to three places, so 7.5 gets two blanks and 42 gets one; amounts of 1000 or
// more run wider than the column.
std::string dollarText(float value) {
    std::string text;
    if (value < 100) text += ' ';
    if (value < 10) text += ' ';
    return text + formatMask(value, "###0.000") + " M";
}

// Rounds halves up: 1 of 8 is 12.5 and gives 13. The whole must not be 0, which the callers check.
// Each share is rounded alone, so three equal groups show 33 each and add up to 99.
long long wholePercent(float part, float whole) {
    return static_cast<long long>(std::floor(0.5f + 100.0f * part / whole));
}

void emptyLines(ReportStream& out, int n) {
    for (int i = 0; i < n; ++i)
        out.lineEnd();
}

void valueLine(ReportStream& out, std::string_view label, const std::string& value) {
    out.text(label);
    out.at(ValueColumn, value);
    out.lineEnd();
}

// Expects the line before to be ended already; otherwise the first of the two line ends would only
// close it and one empty line would be lost.
void sectionHeading(ReportStream& out, std::string_view heading) {
    emptyLines(out, 2);
    out.text(heading);
    out.lineEnd();
    emptyLines(out, 1);
}

// Looked up by class number through nth, which counts from 1, so the order here must follow
// Highway, Transit, Airport; the same holds for the percentage labels.
constexpr std::array<const char*, 3> GroupDollarLabels = {
    "Highway Dollars:", "Transit Dollars:", "Airport Dollars:"};
constexpr std::array<const char*, 3> GroupPercentLabels = {
    "Dollars % Highway:", "Dollars % Transit:", "Dollars % Airport:"};

void groupDollarLines(ReportStream& out, const Statistics& s, int p) {
    for (int k = statistic::Highway; k <= statistic::Airport; ++k)
        valueLine(out, nth(GroupDollarLabels, k), dollarText(s.at(k, p)));
}

// Needs the sums as gatherStatistics leaves them, with the first year already inside LaterYears
// for the dollar classes.
void writeStatisticLines(ReportStream& out, const DataSet& data, const Statistics& s) {
    using namespace statistic;
    emptyLines(out, 2);
    out.text("Number of Projects in Listings:");
    out.number(data.projectCount);
    out.lineEnd();

    sectionHeading(out, "Six-Year TIP:");
    // Counts are held as floats like the dollars, so they are rounded back to whole numbers for
    // countText.
    valueLine(out,
              "Number of Projects:", countText(std::lround(s.at(ProjectCounts, period::SixYears))));
    // LaterYears already holds all five program years here, so adding FirstYear as well would
    // count that year twice.
    valueLine(
        out, "Total Dollars:",
        dollarText(s.at(AllDollars, period::LaterYears) + s.at(AllDollars, period::Committed)));

    sectionHeading(out, "Five-Year TIP:");
    float fiveYears = s.at(AllDollars, period::LaterYears);
    valueLine(out, "Number of Projects:",
              countText(std::lround(s.at(ProjectCounts, period::LaterYears))));
    valueLine(out, "Total Dollars:", dollarText(fiveYears));
    groupDollarLines(out, s, period::LaterYears);
    for (int k = Highway; k <= Airport; ++k) {
        float part = s.at(k, period::LaterYears);
        // A group's share of a five-year total that is not positive (possible only
        // with negative amounts) would divide by zero: it is shown as 0.
        long long percent = part > 0 && fiveYears > 0 ? wholePercent(part, fiveYears) : 0;
        valueLine(out, nth(GroupPercentLabels, k), countText(percent));
    }
    // The phase classes were not merged: the first year is added here.
    auto fiveYearPhase = [&](int k) {
        return dollarText(s.at(k, period::LaterYears) + s.at(k, period::FirstYear));
    };
    valueLine(out, "Con. & Sup. Dollars:", fiveYearPhase(Construction));
    valueLine(out, "Engineering Dollars:", fiveYearPhase(Engineering));
    valueLine(out, "ROW Dollars:", fiveYearPhase(RightOfWay));

    sectionHeading(out, "First Year:");
    float firstYear = s.at(AllDollars, period::FirstYear);
    valueLine(
        out, "Number of Projects:", countText(std::lround(s.at(ProjectCounts, period::FirstYear))));
    valueLine(out, "Total Dollars:", dollarText(firstYear));
    groupDollarLines(out, s, period::FirstYear);
    for (int k = Highway; k <= Airport; ++k) {
        float part = s.at(k, period::FirstYear);
        // Only the whole is tested, as it is the divisor; a group without first-year money comes
        // out as 0 through the rounding itself.
        long long percent = firstYear > 0 ? wholePercent(part, firstYear) : 0;
        valueLine(out, nth(GroupPercentLabels, k), countText(percent));
    }

    sectionHeading(out, "Committed:");
    valueLine(
        out, "Number of Projects:", countText(std::lround(s.at(ProjectCounts, period::Committed))));
    valueLine(out, "Total Dollars:", dollarText(s.at(AllDollars, period::Committed)));
}

// The federal, state and local parts of the first program year's federal funding,
// each row split by its fund source's shares as if no project had an exception.
void writeFirstYearSplits(ReportStream& out, const DataSet& data) {
    // An amount of 2.0 with shares 80, 10 and 10 adds 1.6, 0.2 and 0.2. The total printed is the
    // sum of the three parts, so it equals the funding itself only where the shares add up to 100.
    float federal = 0;
    float state = 0;
    float local = 0;
    FundSourceLookup sources(data);
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            const FundSource* source = sources.of(row);
            // The test is made row by row, so one project can have some rows split here and others
            // passed over.
            if (source == nullptr || !source->isFederal()) continue;
            float a = row.amount(FirstProgramYear).value();
            federal += a * static_cast<float>(source->shares[0]) / 100.0f;
            state += a * static_cast<float>(source->shares[1]) / 100.0f;
            local += a * static_cast<float>(source->shares[2]) / 100.0f;
        }
    }
    emptyLines(out, 3);
    out.text("First Year Splits For Federal Sources (Assumes No Exceptions):");
    out.lineEnd();
    emptyLines(out, 1);
    valueLine(out, "Federal Funds:", dollarText(federal));
    valueLine(out, "State Funds:", dollarText(state));
    valueLine(out, "Local Funds:", dollarText(local));
    valueLine(out, "Total Funds:", dollarText(federal + state + local));
}

// ---------------------------------------------------------------------------------
// Meridian

constexpr int PercentColumn = 30;
constexpr int AmountColumn = 35;

// add keeps the grand total in step with the types, which the percentages depend on. byType must
// be sized before the first add, and types count from 1.
struct PlanTypeTotals {
    std::vector<float> byType;  // T[1..n] at index t-1
    float grandTotal = 0;

    void add(int type, float amount) {
        nth(byType, type) += amount;
        grandTotal += amount;
    }
    float at(int type) const { return nth(byType, type); }
};

// Takes the five program years only; the committed and post columns stay out of the plan type
// table. The product is formed in double precision and narrowed before it is summed.
void addProgramYears(PlanTypeTotals& totals, const Project& project, int type, double share) {
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        for (int c = FirstProgramYear; c <= FifthProgramYear; ++c)
            totals.add(type, static_cast<float>(share * row.amount(c).value()));
    }
}

// Each of a project's plan type fields that planShareOf accepts takes its own share of the same
// funding. Fields "1.4" and "2.6" split 10 into 4 for type 1 and 6 for type 2; the shares are used
// as they stand, not scaled to add up to 1.
PlanTypeTotals gatherPlanTypes(const DataSet& data) {
    int n = data.planProjectTypeCount;
    PlanTypeTotals totals;
    totals.byType.assign(static_cast<std::size_t>(n), 0.0f);
    // The fallback below books to type n, which with n = 0 would reach outside the empty list.
    if (n < 1) return totals;  // no type to hold any funding
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        bool counted = false;
        for (int f = field::planType1; f <= field::planType4; ++f) {
            std::optional<PlanShare> share = planShareOf(project.field(f), n);
            if (!share) continue;
            addProgramYears(totals, project, share->type, share->share);
            counted = true;
        }
        // A project without a usable type is taken as the last type's.
        if (!counted) addProgramYears(totals, project, n, 1.0);
    }
    return totals;
}

std::string percentText(float p) {
    return (p < 10 ? " " : "") + formatMask(p, "#0") + "%";
}

std::string planAmountText(float value) {
    std::string text;
    if (value < 100) text += ' ';
    if (value < 10) text += ' ';
    return text + formatMask(value, "##0.000");
}

}  // namespace

// The escape codes are PCL: portrait and the left margin come first so that the title block is set
// under them, and the line spacing follows the title. That spacing is in 48ths of an inch, so 8
// gives six lines to the inch. The closing form feed ejects the page.
std::string printStatistics(const DataSet& data, const TableRun& run) {
    ReportStream out;
    // Portrait, with the left margin at column 10, in the printer's own font.
    out.codes("\x1b&l0O\x1b&a10L");
    TableFrame frame;
    frame.title = "Miscellaneous Information";
    frame.dateOnOwnLine = true;
    frame.centreRight = 61;
    writeTitleBlock(out, run, frame);
    // From here every line end moves the paper one line.
    out.codes("\x1b&l8C");
    writeStatisticLines(out, data, gatherStatistics(data));
    writeFirstYearSplits(out, data);
    out.formFeed();
    return out.take();
}

namespace {

// The funded cells of the data set, each a line of tipcheck.dat.
std::size_t fundedCellCount(const DataSet& data) {
    // Uses the same column range and test as checkDataLines. The result only sizes that function's
    // buffer, so it does not affect the text written.
    std::size_t cells = 0;
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        for (int r = 1; r <= project.fundingCount; ++r) {
            for (int c = year_column::Committed; c <= year_column::Post; ++c)
                cells += project.fundingRow(r).amount(c).value() > 0 ? 1 : 0;
        }
    }
    return cells;
}

}  // namespace

// Writes a line of three blanks before each project, even one with no funded cell, then one line
// per positive amount, row by row and within a row from the committed to the post column.
std::string checkDataLines(const DataSet& data) {
    constexpr std::size_t TypicalLine = 112;  // the fields to column 87, a municipality
    ReportStream out;
    // The 5 bytes per project allow for the separating line. For 100 cells and 20 projects this
    // reserves 100 * 112 + 20 * 5 = 11,300 bytes.
    out.reserve(fundedCellCount(data) * TypicalLine +
                static_cast<std::size_t>(data.projectCount) * 5);
    FundSourceLookup sources(data);
    // Sized to Post + 1 so that a column number is itself the index. The headings are trimmed once
    // here, not again for each line.
    std::array<std::string_view, year_column::Post + 1> headings{};
    for (int c = year_column::Committed; c <= year_column::Post; ++c)
        indexed(headings, c) = trimBlanks(data.yearHeading(c));
    data.forEachByDivision([&](int p) {
        const Project& project = data.project(p);
        out.text("   ");
        out.lineEnd();
        auto text = [&](int n) { return trimBlanks(project.field(n)); };
        const std::string_view tipNumber = text(field::tipNumber), pin = text(field::pin),
                               letting = text(field::lettingDate), type = text(field::projectType),
                               jurisdiction = text(field::jurisdiction),
                               municipality = text(field::municipality);
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            const FundSource* source = sources.of(row);
            // A row whose fund source is not found still gets its lines, with the code column left
            // blank.
            std::string_view code = source != nullptr ? trimBlanks(source->code) : "";
            for (int c = year_column::Committed; c <= year_column::Post; ++c) {
                float amount = row.amount(c).value();
                // Written as a negated comparison so that a value that is not a number is skipped
                // along with zero and negative amounts.
                if (!(amount > 0)) continue;
                out.text(tipNumber);
                out.at(11, pin);
                out.at(21, indexed(headings, c));
                out.at(30, code);
                out.at(39, tableAmount(amount));
                out.at(47, trimBlanks(row.phase(c)));
                out.at(50, letting);
                out.at(60, type);
                out.at(71, jurisdiction);
                out.at(87, municipality);
                out.lineEnd();
            }
        }
    });
    return out.take();
}

// Prints one line for each plan type, also for those with no money, and then the total. With no
// plan types only the total line appears.
std::string printPlanTypeTable(const DataSet& data) {
    PlanTypeTotals totals = gatherPlanTypes(data);
    ReportStream out;
    for (int k = 1; k <= data.planProjectTypeCount; ++k) {
        float t = totals.at(k);
        // The test keeps a table without funding from dividing by zero; every type then shows 0
        // percent.
        float p = totals.grandTotal != 0 ? t * 100.0f / totals.grandTotal : 0.0f;
        out.text(nth(data.planProjectTypes, k).name);
        out.at(PercentColumn, percentText(p));
        out.at(AmountColumn, planAmountText(t));
        out.lineEnd();
    }
    out.text("Total");
    out.nextZone();
    out.at(AmountColumn, formatMask(totals.grandTotal, "##0.000"));
    out.lineEnd();
    out.formFeed();
    return out.take();
}

// The first digit names the type and the fraction gives the share: "2.35" is type 2 with 0.35, and
// "3" is type 3 with the whole amount. A blank field, "0", a first character that is no digit, or
// a type above typeCount gives no share, and gatherPlanTypes then ignores the field.
std::optional<PlanShare> planShareOf(std::string_view field, int typeCount) {
    std::string_view text = trimBlanks(field);
    if (text.empty() || text == "0") return std::nullopt;
    // std::isdigit is undefined for negative values, which a plain char can have for characters
    // beyond ASCII.
    unsigned char first = static_cast<unsigned char>(text.front());
    // Only one digit is read, so a field can name types 1 to 9 and no higher.
    int type = std::isdigit(first) != 0 ? first - '0' : 0;
    if (type < 1 || type > typeCount) return std::nullopt;
    double value = leadingNumber(text);
    double fraction = value - std::floor(value);
    // A fraction of 0 means no share was written and stands for the whole, so the share returned
    // is above 0 and at most 1.
    return PlanShare{type, fraction == 0 ? 1.0 : fraction};
}

}  // namespace tip
