/*
 * Compares two states of the data set and lists what was added, deleted or changed, with funding
 * differences summed by fund source. compareDataSets first pairs the projects of both sets, then
 * builds a ProjectDiff for each present project and each unpaired earlier one, keeps those that
 * differ, orders them and lastly sums their funding changes. Slots and fund-source positions may
 * differ between the sets, so projects are paired by TIP number or PIN, and divisions and fund
 * sources are compared by name and code. Amounts are handled as whole thousandths.
 */
#include "exports/data_set_diff.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "text/blanks.h"
#include "text/counted.h"

namespace tip {
namespace {

using Matches = std::vector<int>;  // by earlier slot: the present slot, 0 when none

// Rounded to a whole number so that sums and equality tests on amounts are exact, without float
// residue showing up as a change.
long long thousandths(const Amount& amount) {
    return std::llround(AmountSum::thousandthsOf(amount.value()));
}

// Sums up one project's funding. `data` must be the set the project belongs to, since the row's
// fund-source position is looked up in its table. Rows without a fund source and cells without an
// amount add nothing, not even their phase.
FundingProfile profileOf(const DataSet& data, const Project& project) {
    FundingProfile profile;
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        if (row.fundSourceIndex == 0) continue;
        bool federal = data.fundSource(row.fundSourceIndex).isFederal();
        for (int c = 1; c <= YearColumnCount; ++c) {
            if (row.amount(c).isEmpty()) continue;
            long long amount = thousandths(row.amount(c));
            if (amount == 0) continue;
            profile.total += amount;
            if (c >= year_column::FirstProgramYear && c <= year_column::FifthProgramYear)
                profile.programYears += amount;
            if (c == year_column::Post) profile.post += amount;
            if (federal) {
                profile.federal += amount;
                profile.hasFederal = true;
            }
            // Phases are trimmed and upper-cased so that " pe" and "PE" are listed once. The cast
            // to unsigned char is needed because toupper is undefined for negative char values.
            std::string phase = trimmed(row.phase(c));
            for (char& ch : phase)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (!phase.empty()) profile.phases.push_back(std::move(phase));
        }
    }
    // unique drops only neighbouring duplicates, so the phases must be sorted first.
    std::sort(profile.phases.begin(), profile.phases.end());
    profile.phases.erase(std::unique(profile.phases.begin(), profile.phases.end()),
                         profile.phases.end());
    return profile;
}

// Matches earlier projects to present ones by TIP number, then by PIN.
Matches matchProjects(const DataSet& present, const DataSet& earlier) {
    // emplace keeps the first entry, so among present projects with the same TIP number the lowest
    // slot is the one that can be matched by number.
    std::unordered_map<std::string, int> byTip;
    for (int p = 1; p <= present.projectCount; ++p)
        byTip.emplace(present.project(p).tipNumber(), p);
    // One element more than there are projects, because slots count from 1; element 0 stays
    // unused.
    Matches matches(static_cast<std::size_t>(earlier.projectCount) + 1, 0);
    std::vector<bool> taken(static_cast<std::size_t>(present.projectCount) + 1, false);
    for (int o = 1; o <= earlier.projectCount; ++o) {
        auto found = byTip.find(earlier.project(o).tipNumber());
        // A present project is matched once. A second earlier project with the same TIP number
        // stays unmatched here and goes on to the PIN pass.
        if (found == byTip.end() || indexed(taken, found->second)) continue;
        indexed(matches, o) = found->second;
        indexed(taken, found->second) = true;
    }
    // A PIN renumbers only when it points one way: one present holder, and that one
    // unmatched, and one unmatched earlier holder.
    std::unordered_map<std::string, std::vector<int>> presentPins;
    // Matched projects are counted as holders too, so a PIN shared by a matched and an unmatched
    // present project is ambiguous and matches nothing.
    for (int p = 1; p <= present.projectCount; ++p) {
        const std::string& pin = present.project(p).field(field::pin);
        if (!pin.empty()) presentPins[pin].push_back(p);
    }
    std::unordered_map<std::string, int> unmatchedPins;
    for (int o = 1; o <= earlier.projectCount; ++o) {
        const std::string& pin = earlier.project(o).field(field::pin);
        if (indexed(matches, o) == 0 && !pin.empty()) ++unmatchedPins[pin];
    }
    // Example: earlier number 12 with PIN 700 is gone, and present number 15 is the only holder of
    // PIN 700. If 15 is still unmatched, the two are paired and compareProject reports a
    // renumbering. Were two unmatched earlier projects to hold PIN 700, neither would be paired.
    for (int o = 1; o <= earlier.projectCount; ++o) {
        const std::string& pin = earlier.project(o).field(field::pin);
        if (indexed(matches, o) != 0 || pin.empty() || unmatchedPins[pin] != 1) continue;
        auto holders = presentPins.find(pin);
        if (holders == presentPins.end() || holders->second.size() != 1) continue;
        int p = holders->second.front();
        // The only present holder may already be paired through its TIP number, and that pairing
        // stands.
        if (indexed(taken, p)) continue;
        indexed(matches, o) = p;
        indexed(taken, p) = true;
    }
    return matches;
}

// The position of a fund source code for ordering: its place in the present table,
// codes the table does not hold after every one that it does.
int fundRank(const DataSet& present, const std::string& code) {
    int position = present.fundSourcePosition(code);
    return position > 0 ? position : MaxFundSources + 1;
}

// Adds the cells whose amounts differ to diff.funding. The phase is part of the key, so 500 moved
// from one phase to another under the same source and column gives two changes: the old phase from
// 500 to none, the new one from none to 500.
void compareFunding(const DataSet& present, const FundingCells& before, const FundingCells& after,
                    ProjectDiff& diff) {
    auto add = [&](const FundingCellKey& key, std::optional<long long> old,
                   std::optional<long long> now) {
        // A missing cell equals a cell of zero, so a zero amount that appears or disappears is no
        // change.
        if (old.value_or(0) == now.value_or(0)) return;
        diff.funding.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), old, now});
    };
    for (const auto& [key, amount] : before) {
        auto found = after.find(key);
        add(key, amount, found == after.end() ? std::nullopt : std::optional(found->second));
    }
    // Keys held on both sides were handled in the first loop; only those new in `after` are left.
    for (const auto& [key, amount] : after) {
        if (!before.contains(key)) add(key, std::nullopt, amount);
    }
    // Codes missing from the present table share one rank, so the code itself comes next in the
    // key to keep their cells together.
    std::stable_sort(
        diff.funding.begin(), diff.funding.end(),
        [&](const FundingChange& a, const FundingChange& b) {
            return std::tuple(fundRank(present, a.fundSource), a.fundSource, a.column, a.phase) <
                   std::tuple(fundRank(present, b.fundSource), b.fundSource, b.column, b.phase);
        });
}

// Fills in the differences of a matched pair. The caller must have set diff.division first,
// because the move is judged against it.
void compareProject(const DataSet& present, const DataSet& earlier, int p, int o,
                    ProjectDiff& diff) {
    const Project& now = present.project(p);
    const Project& old = earlier.project(o);
    diff.renumbered = now.tipNumber() != old.tipNumber();
    if (diff.renumbered) diff.oldTipNumber = old.tipNumber();
    diff.oldDivision = earlier.division(old.divisionIndex).name;
    // Compared by name, so a division that only changed its position in the list does not count as
    // a move.
    diff.moved = diff.oldDivision != diff.division;
    // Starts at the PIN because the TIP number is reported through renumbered and oldTipNumber.
    for (int n = field::pin; n <= ProjectFieldCount; ++n) {
        if (now.field(n) != old.field(n)) diff.fields.push_back({n, old.field(n), now.field(n)});
    }
    diffLines(descriptionLinesOf(old), descriptionLinesOf(now), diff.linesRemoved, diff.linesAdded);
    // Each project's cells are built with its own data set, whose table turns the row's position
    // into a code.
    compareFunding(present, fundingCellsOf(earlier, old), fundingCellsOf(present, now), diff);
    diff.before = profileOf(earlier, old);
    diff.after = profileOf(present, now);
}

// The before and after profiles are not consulted. An added or deleted project differs by its kind
// alone, even without funding.
bool differs(const ProjectDiff& diff) {
    return diff.kind != ProjectDiff::Kind::Matched || diff.renumbered || diff.moved ||
           !diff.fields.empty() || !diff.linesRemoved.empty() || !diff.linesAdded.empty() ||
           !diff.funding.empty();
}

// Sums the funding changes of the listed projects by fund source and over all of them. Opposite
// changes cancel: +200 in one project and -200 in another, for the same source and column, leave
// 0.
void addToSummary(const DataSet& present, const DataSet& earlier, const DataSetDiff& diff,
                  std::vector<FundSourceChange>& sources, FundSourceChange& total) {
    std::map<std::string, FundSourceChange> byCode;
    for (const ProjectDiff& project : diff.projects) {
        for (const FundingChange& cell : project.funding) {
            FundSourceChange& source = byCode[cell.fundSource];
            source.fundSource = cell.fundSource;
            nth(source.columns, cell.column) += cell.difference();
            nth(total.columns, cell.column) += cell.difference();
        }
    }
    auto take = [&](const std::string& code) {
        auto found = byCode.find(code);
        if (found == byCode.end()) return;
        const auto& columns = found->second.columns;
        // A source whose changes cancel in each column is left out.
        if (std::any_of(columns.begin(), columns.end(), [](long long v) { return v != 0; }))
            sources.push_back(found->second);
        // Erased once taken, so that a code found in both tables is listed once, at its place in
        // the present table.
        byCode.erase(found);
    };
    for (const FundSource& source : present.fundSources)
        take(source.code);
    for (const FundSource& source : earlier.fundSources)
        take(source.code);
}

}  // namespace

// `n` counts from 1, so 3 gives "Project Type". The names must stay in field order; a field added
// without a name here would show an empty one.
const std::string& diffFieldName(int n) {
    static const std::array<std::string, ProjectFieldCount> names = {"TIP Number",
                                                                     "PIN",
                                                                     "Project Type",
                                                                     "Jurisdiction",
                                                                     "Municipality",
                                                                     "Responsible Agency",
                                                                     "Letting Date",
                                                                     "Functional Class",
                                                                     "Project Length",
                                                                     "Plan Reference",
                                                                     "EAP",
                                                                     "Air Quality Status",
                                                                     "Meridian Type 1",
                                                                     "Meridian Type 2",
                                                                     "Meridian Type 3",
                                                                     "Meridian Type 4",
                                                                     "Table Group"};
    return nth(names, n);
}

// Sums the differences of the program-year columns only; what the source gained or lost in other
// columns is not included.
long long FundSourceChange::programYears() const {
    long long sum = 0;
    for (int c = year_column::FirstProgramYear; c <= year_column::FifthProgramYear; ++c)
        sum += nth(columns, c);
    return sum;
}

// Adds up a project's amounts by fund source code, phase and column. Rows with the same key merge:
// 100 and 50 become one cell of 150, so splitting a row in two is no change. The phase enters the
// key as it is held, not trimmed and upper-cased as in profileOf.
FundingCells fundingCellsOf(const DataSet& data, const Project& project) {
    FundingCells cells;
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        if (row.fundSourceIndex == 0) continue;
        const std::string& code = data.fundSource(row.fundSourceIndex).code;
        for (int c = 1; c <= YearColumnCount; ++c) {
            if (row.amount(c).isEmpty()) continue;
            cells[{code, row.phase(c), c}] += thousandths(row.amount(c));
        }
    }
    return cells;
}

// Trailing blanks are cut so that padding at the end of a line does not make it differ.
std::vector<std::string> descriptionLinesOf(const Project& project) {
    std::vector<std::string> lines;
    for (int i = 1; i <= project.descriptionCount; ++i)
        lines.emplace_back(trimTrailingBlanks(project.descriptionLine(i)));
    return lines;
}

// Splits two lists of lines into those removed and those added, keeping a longest common
// subsequence. For A B C against A C D it keeps A and C, removes B and adds D. Results are
// appended, so the caller passes in empty lists. Time and memory grow with the product of the two
// lengths.
void diffLines(const std::vector<std::string>& before, const std::vector<std::string>& after,
               std::vector<std::string>& removed, std::vector<std::string>& added) {
    std::size_t n = before.size(), m = after.size();
    // keep[i][j]: the longest common subsequence of before[i..] and after[j..].
    std::vector<std::vector<int>> keep(n + 1, std::vector<int>(m + 1, 0));
    // Filled from the end, since an entry needs the ones after it; the extra last row and column
    // stay 0 for an exhausted list. Testing before the decrement lets the unsigned index reach 0
    // without wrapping.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            keep[i][j] = before[i] == after[j] ? keep[i + 1][j + 1] + 1
                                               : std::max(keep[i + 1][j], keep[i][j + 1]);
        }
    }
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
        } else if (keep[i + 1][j] >= keep[i][j + 1]) {
            // On a tie the earlier line goes first, so a replaced line is recorded as removed
            // before its successor is added.
            removed.push_back(before[i++]);
        } else {
            added.push_back(after[j++]);
        }
    }
    // One list is used up here; what remains of the other has no counterpart.
    for (; i < n; ++i)
        removed.push_back(before[i]);
    for (; j < m; ++j)
        added.push_back(after[j]);
}

DataSetDiff compareDataSets(const DataSet& present, const DataSet& earlier) {
    DataSetDiff diff;
    for (int c = 1; c <= YearColumnCount; ++c) {
        nth(diff.yearHeadings, c) = present.yearHeading(c);
        // One differing heading, blanks at the ends aside, sets the flag. The funding cells are
        // still compared by column number, whatever year the headings give.
        if (trimBlanks(present.yearHeading(c)) != trimBlanks(earlier.yearHeading(c)))
            diff.yearsRolled = true;
    }
    Matches matches = matchProjects(present, earlier);
    std::vector<int> earlierOf(static_cast<std::size_t>(present.projectCount) + 1, 0);
    // Turns the matches round, from present slot to earlier slot. Unmatched earlier projects all
    // write to element 0, which is no project's slot and is not read; a present project left at 0
    // is an added one.
    for (int o = 1; o <= earlier.projectCount; ++o)
        indexed(earlierOf, indexed(matches, o)) = o;

    // Present projects by division and listing order; deleted ones after those of the
    // present division of the same name, or after every division when none has it.
    struct Ranked {
        int division;
        // 0 for present projects and 1 for deleted ones, which puts the deleted ones last within
        // their division.
        int group;
        int sequence;
        ProjectDiff diff;
    };
    std::vector<Ranked> ranked;
    int sequence = 0;
    present.forEachByDivision([&](int p) {
        ProjectDiff project;
        project.tipNumber = present.project(p).tipNumber();
        project.division = present.division(present.project(p).divisionIndex).name;
        int o = indexed(earlierOf, p);
        if (o == 0) {
            project.kind = ProjectDiff::Kind::Added;
            // An empty earlier side makes each nonzero cell a change from none.
            compareFunding(present, {}, fundingCellsOf(present, present.project(p)), project);
            project.after = profileOf(present, present.project(p));
        } else {
            compareProject(present, earlier, p, o, project);
        }
        if (differs(project))
            ranked.push_back({present.project(p).divisionIndex, 0, ++sequence, std::move(project)});
    });
    earlier.forEachByDivision([&](int o) {
        if (indexed(matches, o) != 0) return;
        const Project& old = earlier.project(o);
        ProjectDiff project;
        project.kind = ProjectDiff::Kind::Deleted;
        project.tipNumber = old.tipNumber();
        project.division = earlier.division(old.divisionIndex).name;
        compareFunding(present, fundingCellsOf(earlier, old), {}, project);
        project.before = profileOf(earlier, old);
        // The fallback when no present division has the name: with 3 present divisions, a deleted
        // project of earlier division 2 ranks at 5, behind all the present ones.
        int division = present.divisionCount() + old.divisionIndex;
        for (int d = 1; d <= present.divisionCount(); ++d) {
            if (present.division(d).name == project.division) division = d;
        }
        ranked.push_back({division, 1, ++sequence, std::move(project)});
    });
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.division, a.group, a.sequence) <
               std::tie(b.division, b.group, b.sequence);
    });
    for (Ranked& entry : ranked)
        diff.projects.push_back(std::move(entry.diff));
    // Runs last because it reads diff.projects. It fills two other members of the same diff, which
    // it does not read through its const reference.
    addToSummary(present, earlier, diff, diff.fundSources, diff.total);
    return diff;
}

}  // namespace tip
