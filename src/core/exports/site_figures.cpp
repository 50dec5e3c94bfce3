/*
 * Adds up the funding rows of the data set, cell by cell, into sums for one project or for the
 * whole program. Both functions find a row's fund source through a FundSourceLookup, where
 * position 0 means none, and add each cell to its year column before they decide anything else
 * about it. The program's pass first fills one entry a fund source, then reads those entries for
 * the list of sources and the fiscal constraint.
 */
#include "exports/site_figures.h"

#include <algorithm>

#include "exports/site_html.h"
#include "text/blanks.h"
#include "text/numbers.h"

namespace tip::site {
namespace {

template <typename T>
void addOnce(std::vector<T>& items, const T& item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

bool hasYearAvailable(const FundSource& source) {
    return std::any_of(source.yearAvailable.begin(), source.yearAvailable.end(),
                       [](const std::string& text) { return !isAllBlank(text); });
}

}  // namespace

// Half a thousandth is the limit, so the small error of binary fractions does not count as
// overspending: 1.501 against 1.5 is over, while 1.5 against 1.5 is not.
bool ConstraintFigures::over(int k) const {
    auto i = static_cast<std::size_t>(k);
    return programmed[i] - available[i] >= 0.0005;
}

ProjectFigures projectFigures(const DataSet& data, const FundSourceLookup& sources, int p) {
    const Project& project = data.project(p);
    ProjectFigures figures;
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        // A row without a known fund source gives 0: it names no source, but its cells still count
        // in the sums below.
        int f = sources.positionOf(row);
        if (f > 0) {
            addOnce(figures.fundSources, f);
            figures.federal = figures.federal || data.fundSource(f).isFederal();
        }
        for (int c = 1; c <= YearColumnCount; ++c) {
            float amount = row.amount(c).value();
            nth(figures.byColumn, c).add(amount);
            // Zero and negative cells have gone into the sum above, but they make neither a phase
            // nor a year funded.
            if (!(amount > 0)) continue;
            std::string_view phase = trimBlanks(row.phase(c));
            if (!phase.empty()) addOnce(figures.phases, std::string(phase));
            if (c >= FirstProgramYear && c <= LastProgramYear) addOnce(figures.fundedYears, c);
        }
    }
    // Years are met row by row: a first row funding column 4 and a second funding column 2 give 4,
    // 2 until sorted.
    std::sort(figures.fundedYears.begin(), figures.fundedYears.end());
    for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
        figures.programYears += nth(figures.byColumn, c);
    return figures;
}

ProgramFigures programFigures(const DataSet& data) {
    FundSourceLookup lookup(data);
    // Indexed by table position, which starts at 1, so entry 0 stays unused.
    std::vector<SourceFigures> bySource(data.fundSources.size() + 1);
    std::vector<bool> used(data.fundSources.size() + 1);
    ProgramFigures figures;
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            auto f = static_cast<std::size_t>(lookup.positionOf(row));
            for (int c = 1; c <= YearColumnCount; ++c) {
                float amount = row.amount(c).value();
                nth(figures.byColumn, c).add(amount);
                if (f == 0) continue;
                nth(bySource[f].byColumn, c).add(amount);
                // Tested on each cell, not on the sum: amounts of 1 and -1 cancel out, yet the
                // source is still listed.
                used[f] = used[f] || amount != 0;
            }
        }
    }
    for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
        figures.programYears += nth(figures.byColumn, c);
    for (std::size_t f = 1; f < bySource.size(); ++f) {
        SourceFigures& source = bySource[f];
        source.fundSource = static_cast<int>(f);
        for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
            source.programYears += nth(source.byColumn, c);
        const FundSource& entry = data.fundSource(source.fundSource);
        // Does not depend on `used`: a source with available funds and nothing programmed gets its
        // constraint too.
        if (hasYearAvailable(entry)) {
            // Program years 1 to 3 are year columns 2 to 4.
            ConstraintFigures constraint;
            constraint.fundSource = source.fundSource;
            for (std::size_t y = 0; y < 3; ++y) {
                constraint.available[y] = toSingle(leadingNumber(entry.yearAvailable[y]));
                constraint.programmed[y] = nth(source.byColumn, static_cast<int>(y) + 2).exact();
                // Index 3 gathers the three years as the loop passes them.
                constraint.available[3] += constraint.available[y];
                constraint.programmed[3] += constraint.programmed[y];
            }
            figures.constraint.push_back(constraint);
        }
        if (used[f]) figures.sources.push_back(source);
    }
    return figures;
}

}  // namespace tip::site
