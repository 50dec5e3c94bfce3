/*
 * Answers questions about a data set's saved revisions and turns a stored revision back into files
 * or projects. The listing functions open the store for reading on each call and treat a missing
 * store as an empty history. Marking a version is the one path here that writes to the history: it
 * brings the history up to date through HistoryRecorder before naming the last revision. Loading a
 * revision writes it out into a scratch directory and runs the ordinary load on that. Single
 * projects are read back by wrapping their stored record in a division file of one project.
 */
#include "storage/revision_history.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "model/data_error.h"
#include "storage/division_reader.h"
#include "storage/division_writer.h"
#include "storage/file_access.h"
#include "storage/history_files.h"
#include "storage/load_data_set.h"
#include "storage/revision_store.h"
#include "storage/save_record.h"
#include "text/blanks.h"

namespace fs = std::filesystem;

namespace tip {

std::string revisionKindName(RevisionKind kind) {
    switch (kind) {
        case RevisionKind::First:
            return "first";
        case RevisionKind::Save:
            return "save";
        case RevisionKind::OutsideChange:
            return "outside change";
    }
    // The switch covers every enumerator, so only a value cast from outside the enumeration gets
    // here.
    return "save";
}

namespace {

// The history for reading; null when none is kept or the data set has none yet.
std::unique_ptr<RevisionStore> storeToRead(const Environment& environment) {
    if (!environment.history) return nullptr;
    return environment.history->open(environment.dataDirectory, StoreAccess::Read).store;
}

// The division files division.lst names, for a caller that holds no loaded data set.
std::vector<std::string> divisionFilesOnDisk(const fs::path& directory) {
    fs::path list = resolveDataPath(directory, "division.lst");
    std::string bytes = readRequiredFile(list);
    std::vector<std::string> names;
    for (const DivisionListEntry& entry : readDivisionList(bytes, list.string()))
        names.push_back(entry.fileName);
    return names;
}

// The directory test comes first because is_empty also accepts a regular file of zero length. A
// path that cannot be examined counts as not empty, so the caller refuses it.
bool isEmptyDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error) && fs::is_empty(path, error) && !error;
}

// Writes `bytes` as a new file; errno when it cannot.
int writeNewFile(const fs::path& path, std::string_view bytes) {
    // O_EXCL makes an existing name an error, so nothing is overwritten, and a history that lists
    // one name twice stops at the second with EEXIST.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return errno;
    int err = writeAll(fd, bytes);
    // close can be the first call to report a failed write, so its result counts too, but an
    // earlier error from writeAll is kept as the cause.
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// More than any data set holds: a history from elsewhere that names more files, or
// more bytes in all, is refused before it can fill the disk.
constexpr std::size_t MaxWrittenFiles = 10000;
// This is 1,073,741,824 bytes. The test below uses >, so a revision of exactly that size still
// passes.
constexpr std::uintmax_t MaxWrittenBytes = 1024ull * 1024 * 1024;

// Writes every file of revision `revision` into `target`; the error, or empty.
std::string writeFiles(RevisionStore& store, long long revision, const fs::path& target) {
    // The projects are fetched once for all files, since a division file's frame holds only its
    // header line and TIP numbers and needs the records to become a whole file again.
    std::map<std::string, ProjectState> projects = store.projectsAt(revision);
    std::vector<FileContent> files = store.filesAt(revision);
    if (files.size() > MaxWrittenFiles)
        return "The history's revision " + std::to_string(revision) + " names " +
               std::to_string(files.size()) + " files, more than any data set holds.";
    std::uintmax_t written = 0;
    for (const FileContent& file : files) {
        // A file without bytes was removed by the revision, so the written directory must not hold
        // it.
        if (!file.bytes) continue;
        // The name is checked before it is joined to the target: an absolute path would replace
        // the target altogether, and ".." would climb out of it.
        if (!isSafeRelativeName(file.name))
            return "The history names a file '" + file.name +
                   "' that is not a plain name inside a data directory.";
        fs::path path = target / fs::path(file.name);
        std::error_code error;
        // The error is not looked at here, because a directory that could not be made causes the
        // open in writeNewFile to fail, and that failure is reported.
        fs::create_directories(path.parent_path(), error);
        std::string bytes =
            file.divisionFrame ? bytesFromFrame(*file.bytes, projects) : *file.bytes;
        // The size is added before the file is written, so the file that would cross the limit
        // never reaches the disk. Files written earlier stay in the target for writeRevisionOut to
        // clear away.
        written += bytes.size();
        if (written > MaxWrittenBytes)
            return "The history's revision " + std::to_string(revision) +
                   " holds more bytes than any data set.";
        if (int err = writeNewFile(path, bytes); err != 0) return writeFailure(path, err).error;
    }
    return {};
}

}  // namespace

std::vector<RevisionInfo> listRevisions(const Environment& environment, const std::string& since) {
    auto store = storeToRead(environment);
    return store ? store->revisions(since) : std::vector<RevisionInfo>{};
}

std::vector<ProjectRevision> projectHistory(const Environment& environment,
                                            const std::string& tipNumber,
                                            const std::string& since) {
    auto store = storeToRead(environment);
    // The store takes an empty TIP number to mean every project, so it is answered here with an
    // empty list instead of the whole history.
    if (!store || tipNumber.empty()) return {};
    return store->projectChanges(tipNumber, since);
}

std::vector<ProjectRevision> changesSince(const Environment& environment,
                                          const std::string& since) {
    auto store = storeToRead(environment);
    return store ? store->projectChanges({}, since) : std::vector<ProjectRevision>{};
}

std::vector<VersionInfo> listVersions(const Environment& environment) {
    auto store = storeToRead(environment);
    return store ? store->versions() : std::vector<VersionInfo>{};
}

std::optional<long long> versionRevision(const Environment& environment, const std::string& name) {
    // Names are compared exactly, case included. markVersion stores them with surrounding blanks
    // trimmed, so a name passed here with such blanks finds nothing.
    for (const VersionInfo& version : listVersions(environment)) {
        if (version.name == name) return version.revision;
    }
    return std::nullopt;
}

std::optional<long long> lastRevision(const Environment& environment) {
    auto store = storeToRead(environment);
    return store ? store->lastRevision() : std::nullopt;
}

Outcome markVersion(const Environment& environment, const DataSetLock& holder,
                    const std::string& name, const std::string& program) {
    (void)holder;  // only the holder may call: it writes the history
    std::string trimmed(trimBlanks(name));
    if (trimmed.empty()) return stoppedBy("A version needs a name.");
    if (trimmed.size() > 200)
        return stoppedBy("A version's name may be 200 characters long at most.");
    if (!environment.history) return stoppedBy("This data set keeps no history of its saves.");
    // The recorder works from a copy carrying the caller's program name, which leaves the caller's
    // environment unchanged.
    Environment marking = environment;
    marking.programName = program;
    std::vector<std::string> divisionFiles;
    try {
        divisionFiles = divisionFilesOnDisk(environment.dataDirectory);
    } catch (const std::exception& e) {
        return stoppedBy(std::string("The version was not marked: ") + e.what());
    }
    HistoryRecorder recorder(marking, divisionFiles, "version-mark");
    // This must come before lastRevision is asked: if a division file was edited after revision 7,
    // the change is first recorded as revision 8 and the version then names 8, not 7.
    RevisionStore* store = recorder.catchUp();
    if (!store) return stoppedBy(recorder.problem());
    try {
        // addVersion refuses a name in use as well; looking first lets the message say which
        // revision holds it.
        for (const VersionInfo& version : store->versions()) {
            if (version.name == trimmed)
                return stoppedBy("A version named '" + trimmed + "' exists already (revision " +
                                 std::to_string(version.revision) + ").");
        }
        std::optional<long long> last = store->lastRevision();
        if (!last) return stoppedBy("The history holds no revision to name.");
        store->addVersion({trimmed, *last, historyTime(environment), currentUserName()});
    } catch (const HistoryError& e) {
        return stoppedBy(std::string("The version was not marked: ") + e.what());
    }
    return {};
}

Outcome writeRevisionOut(const Environment& environment, long long revision,
                         const fs::path& target) {
    std::unique_ptr<RevisionStore> store;
    try {
        store = storeToRead(environment);
        if (!store) return stoppedBy("This data set has no history of its saves yet.");
        std::optional<long long> last = store->lastRevision();
        // With 12 revisions, 0 and 13 are refused and 1 to 12 go on. An empty history has no last
        // number, so the message then leaves out the range.
        if (!last || revision < 1 || revision > *last)
            return stoppedBy(
                "The history holds no revision " + std::to_string(revision) +
                (last ? " (its revisions are 1 to " + std::to_string(*last) + ")." : "."));
    } catch (const HistoryError& e) {
        return stoppedBy(e.what());
    }
    std::error_code error;
    // Remembered for the cleanup after a failure: a directory made here is removed again, while
    // one that was already there is only emptied.
    bool made = !fs::exists(target, error);
    if (!made && !isEmptyDirectory(target))
        return stoppedBy("The directory '" + target.string() +
                         "' is not empty: a revision is written out only into a new or an "
                         "empty directory.");
    // create_directories also returns false when the directory exists already, so only false
    // together with an error is a failure.
    if (made && !fs::create_directories(target, error) && error)
        return stoppedBy("The directory '" + target.string() +
                         "' could not be made: " + error.message() + ".");
    std::string problem;
    try {
        problem = writeFiles(*store, revision, target);
    } catch (const HistoryError& e) {
        problem = e.what();
    }
    if (problem.empty()) return {};
    // Nothing half written stays behind: the directory was new or empty.
    for (const auto& entry : fs::directory_iterator(target, error))
        fs::remove_all(entry.path(), error);
    if (made) fs::remove(target, error);
    return stoppedBy(problem + "  Nothing was written.");
}

void loadRevision(DataSet& data, const Environment& environment, long long revision) {
    // mkdtemp overwrites the six X in place, so the string must be writable, and afterwards it
    // holds the real directory name.
    std::string pattern = (fs::temp_directory_path() / "tip-revision-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw HistoryError("No scratch directory could be made for revision " +
                           std::to_string(revision) + ": " + std::strerror(errno) + ".");
    fs::path scratch = pattern;
    struct Removed {
        fs::path path;
        // Runs on a normal return and on every throw below, so the scratch directory goes in
        // either case. The error_code overload keeps a failed removal from throwing while another
        // exception is under way.
        ~Removed() {
            std::error_code error;
            fs::remove_all(path, error);
        }
    } removed{scratch};
    Outcome written = writeRevisionOut(environment, revision, scratch);
    if (!written.ok()) throw HistoryError(written.error);
    Environment reading = environment;
    reading.dataDirectory = scratch;
    // The scratch directory is a plain copy with no history of its own, so the load runs without
    // one.
    reading.history.reset();
    loadDataSet(data, reading);
}

// Only the lookup tables are copied, not the projects. The divisions are still looked up in `data`
// at each read, so `data` must outlive the reader.
ProjectStateReader::ProjectStateReader(const DataSet& data)
    : data_(data), scratch_(std::make_unique<DataSet>()) {
    scratch_->fundSources = data.fundSources;
    scratch_->phases = data.phases;
    scratch_->projectTypes = data.projectTypes;
    scratch_->functionalClasses = data.functionalClasses;
    scratch_->yearHeadings = data.yearHeadings;
}

ProjectStateReader::~ProjectStateReader() = default;

namespace {

// The division of `data` whose file is `name` in the data directory: its file name as
// division.lst gives it, without the leading separators, matched ignoring case.
int divisionOfFile(const DataSet& data, const std::string& name) {
    // Brings both spellings to one form: "\Sub\North.TIP" and "sub/north.tip" both become
    // "sub/north.tip".
    auto plain = [](std::string text) {
        text.erase(0, text.find_first_not_of("\\/"));
        std::replace(text.begin(), text.end(), '\\', '/');
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    for (int d = 1; d <= data.divisionCount(); ++d) {
        if (plain(data.division(d).fileName) == plain(name)) return d;
    }
    // Divisions count from 1, so 0 can stand for no match.
    return 0;
}

}  // namespace

Project ProjectStateReader::read(const ProjectState& state) {
    int d = divisionOfFile(data_, state.divisionFile);
    DataSet& scratch = *scratch_;
    // The scratch set holds a single division, replaced at each call, so nothing from the previous
    // state carries over. One reader therefore must not be used by two threads at once.
    scratch.divisions.assign(1, d > 0 ? data_.division(d) : Division{});
    Division& division = scratch.division(1);
    division.projectCount = 0;
    if (d == 0) {
        // A division no longer in the data set: its record is read as a plain division's.
        division.kind = 1;
        division.tipPrefix = "X";
        division.headerTag = "X";
        division.name = state.divisionFile;
    }
    scratch.projectCount = 0;
    scratch.project(1).clear();
    // With the project count at zero the writer gives the division's heading without projects;
    // adding the record makes a division file of one project, which the ordinary reader can parse.
    std::string bytes = divisionFileBytes(scratch, 1) + state.record;
    readDivisionFile(scratch, 1, bytes, state.divisionFile, {});
    if (scratch.projectCount != 1)
        throw DataError(
            "The history's record of a project in '" + state.divisionFile + "' holds no project.",
            Beeps::DoNotFollow);
    Project project = scratch.project(1);
    // In the scratch set the division is number 1; the caller needs its number in `data`, say 7,
    // or 0 when the file is no longer there.
    project.divisionIndex = d;
    return project;
}

Project projectFromState(const DataSet& data, const ProjectState& state) {
    return ProjectStateReader(data).read(state);
}

}  // namespace tip
