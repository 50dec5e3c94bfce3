// saveData: writes back exactly the division files whose modified flag is set, each
// project tidied and in the listing order. It refuses in read-only mode. A file that
// cannot be written is reported and keeps its old content; its division stays marked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"

namespace tip {

extern const char* const ReadOnlyRefusal;

struct SaveResult {
    bool refused = false;  // read-only: nothing written, ReadOnlyRefusal shown
    int filesWritten = 0;
    std::vector<std::string> errors;  // one message a file that could not be written

    bool ok() const { return !refused && errors.empty(); }
};

SaveResult saveData(DataSet& data, const Environment& environment);

}  // namespace tip
