// The three side files of the project monitoring export, kept in the directory "data"
// beside the program: the project managers by PIN (prjman.mon), the fund source that
// marks enhancement projects (enhfs.mon) and the TIP numbers of further enhancement
// projects (enhance.mon).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "storage/environment.h"
#include "storage/outcome.h"

namespace tip {

// One record of prjman.mon: a PIN without blanks and periods, and the manager as
// written there ("TBA" or a name in capital letters).
struct ManagerEntry {
    std::string pinKey;
    std::string manager;
};

struct MonitoringSideFiles {
    std::vector<ManagerEntry> managers;           // in file order
    std::string enhancementFundSource;            // empty when enhfs.mon holds no record
    std::vector<std::string> enhancementEntries;  // TIP numbers, in file order
};

// The records of prjman.mon. A line that holds only blanks is no record; a record
// without a second item has an empty manager. A line longer than MaxLineLength is a
// DataError naming `path`.
std::vector<ManagerEntry> readManagerRecords(std::string_view bytes, std::string_view path);

// The first item of every record: the one value of enhfs.mon is the first of these,
// and enhance.mon holds one TIP number a record. A line longer than MaxLineLength is a
// DataError naming `path`.
std::vector<std::string> readFirstItems(std::string_view bytes, std::string_view path);

// The side files read from `programDirectory`/data (either name matched in any
// letter case). A missing directory or file is not taken as empty, because the
// export would then quietly go without its managers or its enhancement projects:
// `error` names what is missing, or the file and line too long, and nothing else is
// filled in.
struct SideFilesRead : Outcome {
    MonitoringSideFiles files;
};
SideFilesRead readMonitoringSideFiles(const std::filesystem::path& programDirectory);

}  // namespace tip
