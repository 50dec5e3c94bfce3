// loadDataSet: reads the whole data set from the data directory in the order the
// later files depend on — year headings, choice lists and settings, the reference
// tables, division.lst and the division files. A fatal fault throws DataError.
// Findings that do not stop the load are returned for the caller to show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"

namespace tip {

struct LoadResult {
    // Functional classes removed while the division files were read, in order.
    std::vector<std::string> warnings;
    // Settings or site files that were missing, with the defaults used instead.
    std::vector<std::string> notes;
    // What the load did about a save found stopped part-way: completed or taken back
    // by the holder of the data set, read through by a reader. Empty when there was
    // none. The user is told.
    std::string recoveredSave;
};

// Loads every table of `data` from environment.dataDirectory. The write mode and
// window state are kept; they are read at start-up (readStartUpSettings).
//
// `writer` is the caller's hold of the data set for writing, or null for a program
// that only reads it. Only the holder finishes a save that was stopped part-way and
// removes what stopped saves left behind; a reader writes nothing into the data
// directory (it may be an archive, or another person's), and reads each division
// file as the stopped save leaves it once finished.
LoadResult loadDataSet(DataSet& data, const Environment& environment,
                       const DataSetLock* writer = nullptr,
                       const std::function<void()>& progressStep = {});

// Reads write.def (writeMode and defaultWriteMode) and state.def. A missing write.def
// leaves the data set read-only; the returned notes say so.
std::vector<std::string> readStartUpSettings(DataSet& data, const Environment& environment);

// Reads division.lst anew and hands the data set's division files, one a division in
// its order, to `read`, which reads them while no save renames them: each file as a
// stopped save leaves it once finished, as a reader's load reads it. Nothing in the
// data directory is changed.
void readDivisionFilesAsStored(
    const Environment& environment,
    const std::function<void(const std::vector<std::filesystem::path>&)>& read);

// Re-reads division.lst and the division files into an emptied data set, as the
// integrity check does after checking; returns the functional classes removed.
// `writer` as for loadDataSet.
std::vector<std::string> rereadDivisions(DataSet& data, const Environment& environment,
                                         const DataSetLock* writer = nullptr);

}  // namespace tip
