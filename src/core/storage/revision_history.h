// The history of a data set's saves, as the front ends read and use it: every save
// (and every change made to the division files outside this program, found at the
// next save) is a numbered revision that says when, who, which program and command,
// and how each project it changed stood before and after. Named versions (an adopted
// TIP) point at a revision; any revision can be written out as a complete data
// directory, or loaded for a comparison. The division files stay the data of record:
// the history is kept beside them (revision_store.h) and a history that cannot be
// written never stops a save.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"
#include "storage/outcome.h"

namespace tip {

// A history that cannot be read: the message names the file and what went wrong.
class HistoryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// First: the data set as it stood before the first save the history saw. Save: a
// save of this program. OutsideChange: what changed between the last revision and
// the files as a later save found them (a save killed before its record, a division
// file edited by hand, a copy restored from a backup).
enum class RevisionKind { First, Save, OutsideChange };

// "first", "save", "outside change".
std::string revisionKindName(RevisionKind kind);

struct RevisionInfo {
    long long number = 0;  // 1, 2, … in the order recorded
    RevisionKind kind = RevisionKind::Save;
    std::string when;     // local time, "YYYY-MM-DD HH:MM"
    std::string user;     // the login name
    std::string host;     // the machine's name
    std::string program;  // "tip" or "tip-batch"
    std::string command;  // "Save Data", "save at exit", "pack-funds", …
    int projectsChanged = 0;
};

// A project as one revision left it: the division file it is in (its name in the
// data directory) and its block as that file holds it, from the separator line to
// "End", each line with its line end.
struct ProjectState {
    std::string divisionFile;
    std::string record;
    bool operator==(const ProjectState&) const = default;
};

// What one revision did to one project. No `before`: the revision added it; no
// `after`: the revision deleted it.
struct ProjectRevision {
    RevisionInfo revision;
    std::string tipNumber;
    std::optional<ProjectState> before;
    std::optional<ProjectState> after;
};

struct VersionInfo {
    std::string name;
    long long revision = 0;
    std::string when;  // when it was marked, as RevisionInfo::when
    std::string user;
};

// Every function below reads the history of environment.dataDirectory through
// environment.history (none: the data set keeps no history, and the lists are empty).
// A data set whose history holds no revision yet gives empty lists. A history that
// cannot be read throws HistoryError.

// The revisions, oldest first; with `since` ("YYYY-MM-DD"), those recorded on or
// after that day.
std::vector<RevisionInfo> listRevisions(const Environment& environment,
                                        const std::string& since = {});

// What each revision did to the project with `tipNumber`, oldest first; with `since`
// as for listRevisions.
std::vector<ProjectRevision> projectHistory(const Environment& environment,
                                            const std::string& tipNumber,
                                            const std::string& since = {});

// The revisions with the projects each changed, oldest first, for a report of them.
std::vector<ProjectRevision> changesSince(const Environment& environment,
                                          const std::string& since = {});

// The named versions, in the order they were marked.
std::vector<VersionInfo> listVersions(const Environment& environment);

// The revision that version `name` names; none when there is no such version.
std::optional<long long> versionRevision(const Environment& environment, const std::string& name);

// The number of the last revision; none when the history holds none.
std::optional<long long> lastRevision(const Environment& environment);

// Marks the data set as its files stand now as version `name` (a save whose record
// is missing, or a first revision, is recorded first, so that the version names
// exactly the saved state). Refused, with the reason, for an empty name, a name in
// use, or a history that cannot be written. `holder` is the caller's hold of the
// data set: only the holder writes the history.
Outcome markVersion(const Environment& environment, const DataSetLock& holder,
                    const std::string& name, const std::string& program);

// Writes revision `revision` out as a complete data directory in `target` (made when
// missing; refused when it holds anything, or when there is no such revision), so
// that every report, listing and export runs on the TIP as it was.
Outcome writeRevisionOut(const Environment& environment, long long revision,
                         const std::filesystem::path& target);

// Loads revision `revision` into `data` as loadDataSet loads a directory, for a
// comparison. Throws HistoryError for no such revision, DataError as the load does.
void loadRevision(DataSet& data, const Environment& environment, long long revision);

// The project `state` holds, its fund sources read by `data`'s fund-source table,
// for Restore: the caller puts it into the editor as an edit. Its divisionIndex is
// the division of `data` whose file it is in (0 when none is). Throws DataError when
// the record is not one this program reads.
Project projectFromState(const DataSet& data, const ProjectState& state);

// Reads many states against one data set's tables without copying them each time.
class ProjectStateReader {
  public:
    explicit ProjectStateReader(const DataSet& data);
    ~ProjectStateReader();
    Project read(const ProjectState& state);

  private:
    const DataSet& data_;
    std::unique_ptr<DataSet> scratch_;
};

}  // namespace tip
