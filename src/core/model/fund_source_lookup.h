// The fund source a funding row counts under in the reports: the entry its code names
// as the division files are read, so that a row counts as it will stand after the
// next save and load (a code standing twice names the later entry). Built once for a
// report, it answers each row without searching the table again.
#pragma once

#include <vector>

#include "model/data_set.h"

namespace tip {

class FundSourceLookup {
  public:
    explicit FundSourceLookup(const DataSet& data);

    // The position of the entry; 0 for a row that names no entry.
    int positionOf(const FundingRow& row) const {
        auto index = static_cast<std::size_t>(row.fundSourceIndex);
        return index < positions_.size() ? positions_[index] : 0;
    }
    // The entry itself; none for a row that names no entry.
    const FundSource* of(const FundingRow& row) const {
        int position = positionOf(row);
        return position > 0 ? &data_.fundSource(position) : nullptr;
    }

  private:
    const DataSet& data_;
    std::vector<int> positions_;  // by a row's fundSourceIndex; [0] is no entry
};

}  // namespace tip
