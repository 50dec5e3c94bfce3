// The comparison of the data set as it is against an earlier copy, for the report of
// an amendment: which projects were added, deleted, renumbered or moved to another
// division, which fields, description lines and funding cells changed, and the net
// change of funding by fund source and year column.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/data_set.h"

namespace tip {

// The name users see for project field n (1-17), as the editor's captions give it.
const std::string& diffFieldName(int n);

struct FieldChange {
    int field = 0;
    std::string oldValue;
    std::string newValue;
};

// One funding cell of a project, keyed by fund source code, phase code and year
// column, summed over the rows that share the key. An amount is in thousandths;
// none when no row has an entry there.
struct FundingChange {
    std::string fundSource;
    std::string phase;
    int column = 0;
    std::optional<long long> oldAmount;
    std::optional<long long> newAmount;
    // New less old, an empty amount counting as 0.
    long long difference() const { return newAmount.value_or(0) - oldAmount.value_or(0); }
};

// What a project's funding held on one side of the comparison, for the rules that
// class a change (revision_classes.h). Amounts in thousandths; cells of 0 hold none.
struct FundingProfile {
    long long total = 0;         // every year column, committed to post
    long long programYears = 0;  // program years 1 to 5
    long long post = 0;
    long long federal = 0;    // in fund sources with a federal share above 0
    bool hasFederal = false;  // some cell of such a fund source holds an amount
    // The phase codes of the cells that hold an amount, blanks dropped, in capitals,
    // sorted and each once.
    std::vector<std::string> phases;
};

struct ProjectDiff {
    enum class Kind { Added, Deleted, Matched };
    Kind kind = Kind::Matched;
    std::string tipNumber;     // the new TIP number; the old one for a deleted project
    std::string oldTipNumber;  // when renumbered
    bool renumbered = false;
    std::string division;     // the division the project is listed under
    std::string oldDivision;  // when moved
    bool moved = false;
    std::vector<FieldChange> fields;  // field 1 (the TIP number) never: see renumbered
    std::vector<std::string> linesRemoved;
    std::vector<std::string> linesAdded;
    std::vector<FundingChange> funding;
    FundingProfile before;  // empty for an added project
    FundingProfile after;   // empty for a deleted project
};

// The net change of one fund source, in thousandths, by year column.
struct FundSourceChange {
    std::string fundSource;  // empty: the total of every fund source
    std::array<long long, YearColumnCount> columns{};
    // Program years 1 to 5 together.
    long long programYears() const;
};

struct DataSetDiff {
    // The present data set's year headings, under which both are compared.
    std::array<std::string, YearColumnCount> yearHeadings{};
    // True when the earlier copy's year headings differ from the present ones.
    bool yearsRolled = false;
    // The projects that differ, by division and then listing order.
    std::vector<ProjectDiff> projects;
    // Fund sources whose net change is not zero in some column, in the order of the
    // present fund-source table (codes only the earlier copy knows after them).
    std::vector<FundSourceChange> fundSources;
    FundSourceChange total;

    bool anyDifference() const { return yearsRolled || !projects.empty(); }
};

// Compares `present` against `earlier`. Projects are matched by TIP number; a project
// whose TIP number is gone but whose non-empty PIN is held by exactly one present
// project (one not matched by TIP number, and no other unmatched earlier project
// holding that PIN) is taken as renumbered. Funding is compared column by column:
// when the year headings differ the earlier columns are read as the present ones.
// A funding cell differs when its amount differs; empty and 0 move no money and are
// the same here.
DataSetDiff compareDataSets(const DataSet& present, const DataSet& earlier);

// One project's funding cells keyed by fund source code, phase code and year column,
// each the sum in thousandths of the rows that share the key; empty cells have none.
using FundingCellKey = std::tuple<std::string, std::string, int>;
using FundingCells = std::map<FundingCellKey, long long>;
FundingCells fundingCellsOf(const DataSet& data, const Project& project);

// A project's description lines, trailing blanks dropped.
std::vector<std::string> descriptionLinesOf(const Project& project);

// The line diff of two texts' lines by their longest common subsequence: the lines
// of `before` not kept and the lines of `after` not kept, each in order.
void diffLines(const std::vector<std::string>& before, const std::vector<std::string>& after,
               std::vector<std::string>& removed, std::vector<std::string>& added);

}  // namespace tip
