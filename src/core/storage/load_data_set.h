// loadDataSet: reads the whole data set from the data directory in the order the
// later files depend on — year headings, choice lists and settings, the reference
// tables, division.lst and the division files. A fatal fault throws DataError.
// Findings that do not stop the load are returned for the caller to show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"

namespace tip {

struct LoadResult {
    // Functional classes removed while the division files were read, in order.
    std::vector<std::string> warnings;
    // Settings or site files that were missing, with the defaults used instead.
    std::vector<std::string> notes;
    // What was done with a save found stopped part-way (completed or taken back);
    // empty when there was none. The user is told.
    std::string recoveredSave;
};

// Loads every table of `data` from environment.dataDirectory. The write mode and
// window state are kept; they are read at start-up (readStartUpSettings).
LoadResult loadDataSet(DataSet& data, const Environment& environment,
                       const std::function<void()>& progressStep = {});

// Reads write.def (writeMode and defaultWriteMode) and state.def. A missing write.def
// leaves the data set read-only; the returned notes say so.
std::vector<std::string> readStartUpSettings(DataSet& data, const Environment& environment);

// Re-reads division.lst and the division files into an emptied data set, as the
// integrity check does after checking; returns the functional classes removed.
std::vector<std::string> rereadDivisions(DataSet& data, const Environment& environment);

}  // namespace tip
