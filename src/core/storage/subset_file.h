// Subset files (*.sub in the data directory): the TIP numbers of a saved subset of
// projects, one a line, in project index order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"

namespace tip {

// The values of a subset file: one a line, blanks around it ignored, quotes removed,
// a comma ending it.
std::vector<std::string> readSubsetValues(std::string_view bytes);

// The TIP numbers of the projects a subset's values select, in project index order:
// for each value, the first project whose trimmed TIP number equals it.
std::vector<std::string> subsetMembers(const DataSet& data, const std::vector<std::string>& values);

// The bytes of a subset file holding these TIP numbers.
std::string subsetFileBytes(const std::vector<std::string>& tipNumbers);

}  // namespace tip
