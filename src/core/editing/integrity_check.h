// The data integrity check: the division files read again by the checking reader,
// seven coded fields of every project held against their lists, and every amount
// held against the phase table. Findings for five of the fields and for an amount
// without a phase go to baddata.lst beside the program; an unknown jurisdiction or
// plan reference is told in a message box instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"
#include "storage/save_data.h"

namespace tip {

extern const char* const IntegrityQuestion;  // asked before the data is saved and checked
extern const char* const NoBadDataMessage;

struct IntegrityReport {
    struct Event {
        bool messageBox = false;  // a message box; otherwise a line of baddata.lst
        std::string text;
    };
    std::vector<Event> events;  // in the order the check met them
    bool badData = false;       // some finding was written
    std::string badDataPath;    // full path of baddata.lst
    std::string writeError;     // baddata.lst could not be written (empty when it was)
};

// Runs the checking reader over division.lst and every division file of the data
// directory and writes baddata.lst. The data set is not changed; fatal faults of the
// files throw DataError as loading does.
IntegrityReport runCheckingReader(const DataSet& data, const Environment& environment);

// The message that ends the check.
std::string integrityFinalMessage(const IntegrityReport& report);

struct IntegrityRun {
    SaveResult save;  // a read-only refusal does not stop the check
    IntegrityReport report;
    std::vector<std::string> rereadWarnings;  // functional classes removed by the re-read
};

// What the caller shows between the steps of the check: each stage's busy notice,
// and the save's outcome before the checking starts.
struct IntegrityStages {
    std::function<void(const char* notice)> stage;
    std::function<void(const SaveResult&)> saved;
};

// The Check Data Integrity command once the user has confirmed IntegrityQuestion:
// saves ("Saving Data"), runs the checking reader ("Checking Data"), and reads the
// division files again ("Rereading Data"); the reference tables and choice lists stay
// and the listing order becomes the identity. `writer` is the caller's hold of the
// data set for writing (null when it only reads it), as loadDataSet takes it.
IntegrityRun checkDataIntegrity(DataSet& data, const Environment& environment,
                                const DataSetLock* writer, const IntegrityStages& stages = {});

// The Correct Data dialog's changes to project p's plan reference: a replacement or
// an empty reference ("Delete"), each marking the project's division.
void replacePlanReference(DataSet& data, int p, const std::string& reference);

// "Add to List": appends `reference` to the plan-reference list and rewrites
// planref.lst. Returns the message refusing it (the list is full, or the file could
// not be written), or nothing.
std::optional<std::string> addPlanReference(DataSet& data, const Environment& environment,
                                            const std::string& reference);
extern const char* const PlanReferenceListFullMessage;

// The projects, in slot order, whose plan reference is neither empty nor an entry of
// the plan-reference list.
std::vector<int> checkPlanReferences(const DataSet& data);

// The first such project after slot `after`, 0 when there is none. The repair walks
// the projects with it, so that an entry added to the list while one project is
// repaired makes the same value valid for every later project.
int nextInvalidPlanReference(const DataSet& data, int after);

}  // namespace tip
