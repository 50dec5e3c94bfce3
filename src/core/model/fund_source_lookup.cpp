/*
 * Maps each table position to the last one holding the same trimmed code: if 3 and 7 match, both
 * give 7.
 */
#include "model/fund_source_lookup.h"

#include "text/blanks.h"
#include "text/counted.h"

namespace tip {

FundSourceLookup::FundSourceLookup(const DataSet& data)
    : data_(data), positions_(data.fundSources.size() + 1, 0) {
    for (int i = 1; i <= static_cast<int>(data.fundSources.size()); ++i)
        indexed(positions_, i) = data.fundSourcePosition(trimBlanks(data.fundSource(i).code));
}

}  // namespace tip
