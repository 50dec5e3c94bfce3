// The data integrity check: the division files read again by the checking reader,
// seven coded fields of every project held against their lists. Findings for five
// of them go to baddata.lst beside the program; an unknown jurisdiction or plan
// reference is told in a message box instead.
#pragma once

#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"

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

}  // namespace tip
