// The figures the public site shows, worked out once from the data set: for each
// project what the finder filters on (fund sources, phases, funded program years,
// federal funds) and its sums by year column, and for the program the programmed
// funds by year and fund source and the fiscal-constraint picture (programmed
// against available funds by fund source in program years 1 to 3). Sums are worked
// out in thousandths, as every report of the program adds amounts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/amount.h"
#include "model/capacities.h"
#include "model/data_set.h"
#include "model/fund_source_lookup.h"

namespace tip::site {

struct ProjectFigures {
    std::vector<int> fundSources;     // positions in the table, in row order, each once
    std::vector<std::string> phases;  // codes of the cells above 0, each once, in order met
    std::vector<int> fundedYears;     // program-year columns with a cell above 0, ascending
    bool federal = false;             // a row of a fund source with a federal share
    std::array<AmountSum, YearColumnCount> byColumn{};  // every row's cells, by column
    AmountSum programYears;                             // columns 2 to 6
};

// A row counts under the fund source `sources` gives it, as in the reports.
// REQUIRES: 1 <= p <= data.projectCount; `sources` was made from `data`.
ProjectFigures projectFigures(const DataSet& data, const FundSourceLookup& sources, int p);

// The programmed funds of one fund source.
struct SourceFigures {
    int fundSource = 0;                                 // position in the table
    std::array<AmountSum, YearColumnCount> byColumn{};  // by year column
    AmountSum programYears;
};

// The fiscal constraint of one fund source that gives available funds for a program
// year (yearAvailable): program years 1 to 3 and their total, index 0 to 3.
struct ConstraintFigures {
    int fundSource = 0;
    std::array<double, 4> available{};
    std::array<double, 4> programmed{};
    // Programmed above available by a thousandth or more (k = 3: the three years).
    bool over(int k) const;
    bool overInAnyYear() const { return over(0) || over(1) || over(2) || over(3); }
};

struct ProgramFigures {
    std::vector<SourceFigures> sources;  // fund sources with any amount, in table order
    std::array<AmountSum, YearColumnCount> byColumn{};
    AmountSum programYears;
    std::vector<ConstraintFigures> constraint;  // in table order
};

ProgramFigures programFigures(const DataSet& data);

}  // namespace tip::site
