/*
 * Tests and resets a row's cells; a text amount counts by its leading number, and cleared cells
 * hold 0, not empty.
 */
#include "model/funding_row.h"

namespace tip {

bool FundingRow::hasPositiveAmount() const {
    for (const Amount& a : amounts) {
        if (a.value() > 0) return true;
    }
    return false;
}

void FundingRow::clear() {
    fundSourceIndex = 0;
    for (Amount& a : amounts)
        a.setZero();
    for (std::string& p : phases)
        p.clear();
}

}  // namespace tip
