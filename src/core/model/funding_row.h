// One funding row of a project: a fund source and, for each of the seven year
// columns, an amount and a phase code. Columns are numbered 1 to 7 here
// (committed, program years 1 to 5, post).
#pragma once

#include <array>
#include <string>

#include "model/amount.h"
#include "model/capacities.h"

namespace tip {

struct FundingRow {
    int fundSourceIndex = 0;  // position in the fund-source table; 0 in a row not in use
    std::array<Amount, YearColumnCount> amounts{};
    std::array<std::string, YearColumnCount> phases{};

    Amount& amount(int column) { return amounts[static_cast<std::size_t>(column - 1)]; }
    const Amount& amount(int column) const { return amounts[static_cast<std::size_t>(column - 1)]; }
    std::string& phase(int column) { return phases[static_cast<std::size_t>(column - 1)]; }
    const std::string& phase(int column) const {
        return phases[static_cast<std::size_t>(column - 1)];
    }

    // True when at least one amount is greater than zero.
    bool hasPositiveAmount() const;

    // Fund source 0, every amount the number 0, every phase empty.
    void clear();

    bool operator==(const FundingRow&) const = default;
};

}  // namespace tip
