#include "model/fund_source_lookup.h"

#include "text/blanks.h"

namespace tip {

FundSourceLookup::FundSourceLookup(const DataSet& data)
    : data_(data), positions_(data.fundSources.size() + 1, 0) {
    for (int i = 1; i <= static_cast<int>(data.fundSources.size()); ++i)
        positions_[static_cast<std::size_t>(i)] =
            data.fundSourcePosition(trimBlanks(data.fundSource(i).code));
}

}  // namespace tip
