// saveData: writes back exactly the division files whose modified flag is set, each
// project tidied and in the listing order, as one step: the next load sees every one
// of them saved or none. It refuses in read-only mode, and refuses a file that would
// hold a line the next load refuses (longer than MaxLineLength: a field typed too
// long), naming the project. When the save fails, every file keeps its old content
// and every division stays marked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/save_journal.h"

namespace tip {

extern const char* const ReadOnlyRefusal;

struct SaveResult {
    bool refused = false;  // read-only: nothing written, ReadOnlyRefusal shown
    int filesWritten = 0;
    std::vector<std::string> errors;  // why the save failed: it saved nothing
    // Why the history could not record the save, which was made all the same; empty
    // when it was recorded (or the data set keeps no history). The user is told.
    std::string historyProblem;

    bool ok() const { return !refused && errors.empty(); }
};

// REQUIRES: the program holds the data directory for writing (lockDataSet), so that
// no other program saves it meanwhile. `command` names the command that saves, for the
// history ("Save Data", "pack-funds", …). `fault` lets a test make a step fail.
SaveResult saveData(DataSet& data, const Environment& environment, const std::string& command,
                    const SaveFault& fault = {});

}  // namespace tip
