/*
 * Turns four rows of plan type and percent into coded project fields: the percents are totalled
 * first, and only a total of 100 lets the rows be encoded and stored.
 */
#include "editing/plan_shares.h"

#include "editing/entry_rules.h"
#include "editing/record_operations.h"
#include "text/counted.h"

namespace tip {

int planShareTotal(const PlanShareRows& rows) {
    int sum = 0;
    for (const PlanShareRow& row : rows)
        sum += sharePercentOf(row.shareText);
    return sum;
}

std::optional<std::string> storePlanShares(DataSet& data, int p, const PlanShareRows& rows) {
    // Fractions are dropped before adding, so 49.5 and 50.5 count as 49 + 50 = 99 and are refused.
    if (planShareTotal(rows) != 100) return "You cannot exit this screen until your total is 100%.";
    Project& project = data.project(p);
    for (int k = 0; k < 4; ++k) {
        const PlanShareRow& row = indexed(rows, k);
        int percent = sharePercentOf(row.shareText);
        std::string& field = project.field(field::planType1 + k);
        if (percent == 0) {
            field.assign(1, '0');  // not from a literal: g++ 12 warns falsely (-Wrestrict)
            continue;
        }
        // Positions count from 1; nth must not be given one outside the table.
        if (row.typePosition < 1 || row.typePosition > data.planProjectTypeCount) continue;
        const PlanProjectType& type = nth(data.planProjectTypes, row.typePosition);
        field = encodePlanShare(type.number, percent);
        data.markModified(project.divisionIndex);
    }
    return std::nullopt;
}

}  // namespace tip
