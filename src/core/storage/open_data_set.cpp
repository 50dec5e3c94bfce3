/*
 * Opens a data directory for a front end in a fixed order: start-up settings, hold for writing,
 * load. settleHold acts on the write mode just read and stores the hold in the result. The load
 * gets that pointer, and null makes it a reader.
 */
#include "storage/open_data_set.h"

namespace tip {

namespace {

// Step 2: the hold, or why there is none. Returns false when the front end gave up.
bool settleHold(DataSet& data, const Environment& environment, const OpenSteps& steps,
                OpenedDataSet& opened) {
    if (!steps.mayWrite || !data.settings.isWriteEnabled()) return true;
    LockAttempt attempt = lockDataSet(environment);
    if (attempt.ok()) {
        opened.lock = std::move(attempt.lock);
        opened.takenOver = std::move(attempt.takenOver);
        return true;
    }
    if (!steps.readOnlyInstead || !steps.readOnlyInstead(attempt.refusal)) {
        opened.outcome = OpenOutcome::Refused;
        opened.refusal = std::move(attempt.refusal);
        return false;
    }
    data.settings.writeMode = WriteMode::ReadOnly;  // this run only: write.def stays
    return true;
}

}  // namespace

OpenedDataSet openDataSet(DataSet& data, const Environment& environment, const OpenSteps& steps) {
    OpenedDataSet opened;
    try {
        opened.settingsNotes = readStartUpSettings(data, environment);
        if (!settleHold(data, environment, steps, opened)) return opened;
        if (steps.beforeLoad) steps.beforeLoad(opened.takenOver);
        opened.loaded = loadDataSet(data, environment, opened.lock.get(), steps.progressStep);
    } catch (const DataError& error) {
        opened.outcome = OpenOutcome::Fault;
        opened.fault = error;
        // The fault may come after the hold was taken. Giving it up here frees the data set even
        // while the caller still keeps the result.
        opened.lock.reset();
    }
    return opened;
}

}  // namespace tip
