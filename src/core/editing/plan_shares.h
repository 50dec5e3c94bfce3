// The Meridian plan project types of a project as the Meridian dialog gathers them:
// four rows of a chosen plan type and a percent of cost, stored into fields 13 to 16
// once they total 100.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/data_set.h"

namespace tip {

struct PlanShareRow {
    int typePosition = 0;   // the plan type's position in the table, from 1; 0: none chosen
    std::string shareText;  // the percent box's text
};
using PlanShareRows = std::array<PlanShareRow, 4>;

// The total of the four percents, each read by sharePercentOf.
int planShareTotal(const PlanShareRows& rows);

// Stores the rows into fields 13 to 16 of project p. Refused with its message, and
// nothing changed, unless the total is 100. A row of 0 % stores "0"; a row with a
// percent and no type chosen leaves its field as it was; every other row stores the
// type's number with its percent and marks the project's division.
std::optional<std::string> storePlanShares(DataSet& data, int p, const PlanShareRows& rows);

}  // namespace tip
