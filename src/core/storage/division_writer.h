// The division-file writer: one division's header and its projects, in the listing
// order, in exactly the form the division reader takes.
#pragma once

#include <string>

#include "model/data_set.h"

namespace tip {

// The bytes of division d's file. Projects are written as they stand (saveData
// tidies them first).
std::string divisionFileBytes(const DataSet& data, int d);

// An amount as the files hold it: a number as a number (" 1.5 ", "-2 "), text as
// it stands, empty as nothing.
void appendWrittenAmount(std::string& out, const Amount& amount);

}  // namespace tip
