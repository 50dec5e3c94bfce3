// One funding row of a project: a fund source and, for each of the seven year
// columns, an amount and a phase code. Columns are numbered 1 to 7 here
// (committed, program years 1 to 5, post).
#pragma once

#include <array>
#include <string>

#include "model/amount.h"
#include "model/capacities.h"
#include "text/counted.h"

namespace tip {

struct FundingRow {
    int fundSourceIndex = 0;  // position in the fund-source table; 0 in a row not in use
    std::array<Amount, YearColumnCount> amounts{};
    std::array<std::string, YearColumnCount> phases{};

    Amount& amount(int column) { return nth(amounts, column); }
    const Amount& amount(int column) const { return nth(amounts, column); }
    std::string& phase(int column) { return nth(phases, column); }
    const std::string& phase(int column) const { return nth(phases, column); }

    // True when at least one amount is greater than zero.
    bool hasPositiveAmount() const;

    // Fund source 0, every amount the number 0, every phase empty.
    void clear();

    bool operator==(const FundingRow&) const = default;
};

}  // namespace tip
