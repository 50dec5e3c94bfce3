// openDataSet: the sequence both front ends run when they start on a data directory.
// The write mode is read first (write.def, with state.def beside it); a program that
// may save then holds the data set for writing, and only then loads it, so that
// nobody saves the data set between this program's load and its own save. The front
// end decides what a refusal means (the editor may go on read-only, tip-batch gives
// up) and tells the user what the result holds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/data_error.h"
#include "model/data_set.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"
#include "storage/load_data_set.h"

namespace tip {

// What the front end brings to the sequence; each hook may be left empty.
struct OpenSteps {
    // Whether this program may save what it opens. Only then, and only when write.def
    // enables writing, is the data set held; otherwise it is only read.
    bool mayWrite = false;
    // Asked with the refusal when another program holds the data set: true goes on
    // read-only for this run (the write mode becomes ReadOnly; write.def stays as it
    // is), false gives up. Left empty, a refusal gives up.
    std::function<bool(const std::string& refusal)> readOnlyInstead;
    // Called once the hold is settled, right before the load begins, with the note of
    // a hold taken over from a program that ended (empty when there was none).
    std::function<void(const std::string& takenOver)> beforeLoad;
    // Passed to the load (loadDataSet).
    std::function<void()> progressStep;
};

enum class OpenOutcome {
    Opened,   // the data set is loaded into `data`
    Refused,  // another program holds it and the front end gave up
    Fault,    // a fatal data error stopped the load
};

struct OpenedDataSet {
    OpenOutcome outcome = OpenOutcome::Opened;
    // The settings files that were missing, with the defaults used (readStartUpSettings).
    std::vector<std::string> settingsNotes;
    // Refused: the message naming the program that holds the data set.
    std::string refusal;
    // The note of a hold taken over from a program that ended; empty when none.
    std::string takenOver;
    // The hold of the data set for writing: set only when Opened with the data set held.
    std::unique_ptr<DataSetLock> lock;
    // Opened: the load's warnings, notes and what it did about a stopped save.
    LoadResult loaded;
    // Fault: the fatal data error. The hold, if one was taken, has been given up.
    std::optional<DataError> fault;
};

// Runs the open sequence on environment.dataDirectory into `data`:
//  1. reads write.def and state.def into data.settings (readStartUpSettings);
//  2. when `steps.mayWrite` and the write mode enables writing, takes the data set for
//     writing (lockDataSet). Refused: asks `steps.readOnlyInstead`, and either goes
//     on read-only without a hold or returns Refused with nothing loaded;
//  3. loads the data set (loadDataSet) with the hold as its writer: a holder finishes
//     a save found stopped part-way, a reader reads it through and changes nothing.
// A DataError in any step returns Fault; `data` then holds what was read before it,
// and the caller discards it. Other exceptions (memory that runs out) pass through.
OpenedDataSet openDataSet(DataSet& data, const Environment& environment, const OpenSteps& steps);

}  // namespace tip
