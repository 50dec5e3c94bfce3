// Where the history of a data set is kept (revision_history.h tells what it holds):
// a store that adds revisions as one transaction each and answers the questions the
// history asks. The program keeps it in an embedded database in the data directory;
// an organisation that outgrows one data directory can put a server database in its
// place by giving the front ends another RevisionStores.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/revision_history.h"

namespace tip {

// A file of the data directory as the last revision left it: its name there, the
// digest of its bytes, and its size and modification time (nanoseconds) then, which
// tell a later save cheaply whether it may have changed since.
struct TrackedFile {
    std::string name;
    std::string digest;
    std::int64_t size = -1;
    std::int64_t modified = 0;
    bool operator==(const TrackedFile&) const = default;
};

// A file's content after a revision. A division file is kept as its frame (its
// header line and then the TIP numbers of its projects in file order, one a line,
// each line ended by LF); the projects themselves are kept one by one. Any other
// file is kept as its bytes. No bytes: the revision removed the file.
struct FileContent {
    std::string name;
    bool divisionFrame = false;
    std::optional<std::string> bytes;
    bool operator==(const FileContent&) const = default;
};

// What a revision did to one project (before none: added; after none: deleted).
struct ProjectChange {
    std::string tipNumber;
    std::optional<ProjectState> before;
    std::optional<ProjectState> after;
};

struct NewRevision {
    RevisionInfo info;  // the number is the store's to give
    std::vector<ProjectChange> projects;
    std::vector<FileContent> files;  // the files whose content changed
    std::vector<TrackedFile> head;   // every file of the data directory after it
};

// Every function of a store throws HistoryError when the store cannot do it.
class RevisionStore {
  public:
    virtual ~RevisionStore() = default;

    // Adds `revisions` in order as one transaction: all of them or none. Returns the
    // number given to the last.
    virtual long long record(const std::vector<NewRevision>& revisions) = 0;

    // The files as the last revision left them; empty when there is no revision.
    virtual std::vector<TrackedFile> head() = 0;
    virtual std::optional<long long> lastRevision() = 0;

    // Revisions oldest first; `since` as listRevisions takes it.
    virtual std::vector<RevisionInfo> revisions(const std::string& since) = 0;
    // What each revision did to each project, oldest first; an empty `tipNumber`
    // gives every project's.
    virtual std::vector<ProjectRevision> projectChanges(const std::string& tipNumber,
                                                        const std::string& since) = 0;

    // Every project as revision `number` left it, by TIP number, and every file.
    virtual std::map<std::string, ProjectState> projectsAt(long long number) = 0;
    virtual std::vector<FileContent> filesAt(long long number) = 0;

    virtual std::vector<VersionInfo> versions() = 0;
    // Throws HistoryError when the name is in use.
    virtual void addVersion(const VersionInfo& version) = 0;
};

enum class StoreAccess { Read, Write };

struct OpenedStore {
    // None: reading a data set that keeps no history yet.
    std::unique_ptr<RevisionStore> store;
    // What the user must be told: a damaged store set aside under a new name.
    std::string notice;
};

// Opens the history of a data directory. For Write (the holder of the data set
// only) a missing store is made, and a damaged one is set aside, never overwritten,
// and a new one made. Read never writes into the data directory.
class RevisionStores {
  public:
    virtual ~RevisionStores() = default;
    virtual OpenedStore open(const std::filesystem::path& dataDirectory,
                             StoreAccess access) const = 0;
};

}  // namespace tip
