// What the history of saves sees of a data directory: the files a revision keeps
// (every plain file of the directory and every division file, but not the history's
// own files, the lock, the save journal or what a stopped save left), their stamps
// and digests, and each division file split into its header line and its project
// blocks. The holder of the data set uses it to bring the history up to the files as
// they stand (HistoryCatchUp) before it records a save or marks a version.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/revision_store.h"

namespace tip {

// The names of the history's own files begin with this ("tiphist.db" and its journal,
// and a damaged one set aside).
extern const char* const HistoryFilePrefix;  // "tiphist."

// A file larger than this is no file of a data set; the history leaves it out.
constexpr std::int64_t MaxTrackedFileBytes = 16 * 1024 * 1024;

// A division file split: its header line (with its line end) and its project blocks
// in file order, each keyed by its TIP number (a TIP number that stands again in the
// same file gets " #2", " #3", …). What follows the last block is left out.
struct DivisionBlocks {
    std::string header;
    std::vector<std::pair<std::string, std::string>> blocks;
};
DivisionBlocks splitDivisionFile(std::string_view bytes);

// A division file's frame as the history keeps it (revision_store.h), and a division
// file's bytes made again from its frame and its projects' records. A TIP number the
// frame names that `projects` does not hold is left out.
std::string divisionFrame(const DivisionBlocks& blocks);
std::string bytesFromFrame(std::string_view frame,
                           const std::map<std::string, ProjectState>& projects);

// Whether `name`, read from a history, is a plain relative path inside a directory.
bool isSafeRelativeName(std::string_view name);

// The holder's view of the data directory against the history's last revision.
class HistoryCatchUp {
  public:
    // `divisionFiles`: the division files' names as division.lst gives them.
    HistoryCatchUp(const std::filesystem::path& dataDirectory,
                   const std::vector<std::string>& divisionFiles);

    // Compares the files as they stand with `store`'s last revision and returns the
    // revision that brings the history up to them: the first revision when the store
    // holds none, an outside change when a file differs, none when it is up to date.
    // `info` gives who and when.
    std::optional<NewRevision> revisionToCatchUp(RevisionStore& store, const RevisionInfo& info);

    // The stamps of every file as they stand now (after revisionToCatchUp).
    const std::map<std::string, TrackedFile>& files() const { return files_; }

    // The name a division file of division.lst has in the history.
    std::string trackedName(const std::string& divisionFile) const;

    // The bytes of tracked file `name` as it stands now, read when not yet read.
    const std::string& bytesOf(const std::string& name);

    // The revision of a save that replaced `written` (tracked name and new bytes): the
    // projects whose block or division file changed, the frames that changed, and every
    // file's stamp after it. Call after the files are written.
    NewRevision saveRevision(const std::vector<std::pair<std::string, std::string>>& written,
                             const RevisionInfo& info);

  private:
    void scan();
    bool isDivisionFile(const std::string& name) const { return divisionNames_.count(name) > 0; }

    std::filesystem::path directory_;
    std::set<std::string> divisionNames_;
    std::map<std::string, std::string> divisionTrackedNames_;  // division.lst name -> tracked
    std::map<std::string, TrackedFile> files_;
    std::map<std::string, std::string> bytes_;
};

// Who saves, as the history records it: the login name and the machine's name.
std::string currentUserName();
std::string currentHostName();

// "YYYY-MM-DD HH:MM" of `environment`'s clock.
std::string historyTime(const Environment& environment);

}  // namespace tip
