/*
 * Compares a data directory with the history's last revision and builds the revisions that record
 * the difference. Building a HistoryCatchUp stamps the files, revisionToCatchUp then fills in
 * their digests, and saveRevision works from those and from the bytes that bytesOf caches. A
 * division file's content is kept in two parts, a frame listing its blocks in order and the
 * records keyed by TIP number, which bytesFromFrame joins again. The old bytes of a file about to
 * be saved must be in the cache before it is replaced, since bytesOf reads the disk on first use.
 */
#include "storage/history_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <unordered_map>

#include "storage/data_set_lock.h"
#include "storage/file_access.h"
#include "storage/save_journal.h"
#include "text/blanks.h"
#include "text/sha256.h"

namespace fs = std::filesystem;

namespace tip {

const char* const HistoryFilePrefix = "tiphist.";

namespace {

// The next line of `bytes` from `at`, with its line end.
std::string_view nextLine(std::string_view bytes, std::size_t& at) {
    // With "ab\ncd" the first call gives "ab\n" and moves `at` to 3, the second gives "cd" and
    // moves it to 5. At the end of the bytes the result is an empty view.
    std::size_t end = bytes.find('\n', at);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(at, end - at);
    at = end;
    return line;
}

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// The TIP number of a block: the first item of its field line, its second line.
std::string tipNumberOf(std::string_view block) {
    // A block of one line gives an empty number; a field line without a comma is taken whole,
    // because substr accepts npos as "to the end".
    std::size_t at = 0;
    nextLine(block, at);
    std::string_view fields = withoutLineEnd(nextLine(block, at));
    return std::string(trimBlanks(fields.substr(0, fields.find(','))));
}

// Files of the data directory that are not the data: the history's own, the lock,
// the save journal and what a stopped save left beside a division file.
bool leftOut(const std::string& name) {
    return name.rfind(HistoryFilePrefix, 0) == 0 || name == DataSetLockFileName ||
           name == SaveJournalName || name.find(".tmp-") != std::string::npos ||
           name.find(".old-") != std::string::npos;
}

// stat() follows links, so a linked file gets the stamp of its target. The digest stays empty
// here; revisionToCatchUp and saveRevision fill it in.
std::optional<TrackedFile> stampOf(const fs::path& path, const std::string& name) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // A tracked file that outgrows the limit drops out of files_, and revisionToCatchUp then
    // records it as gone.
    if (status.st_size > MaxTrackedFileBytes) return std::nullopt;
    TrackedFile file;
    file.name = name;
    file.size = status.st_size;
    // One number in nanoseconds: 2 s and 5 ns give 2000000005. The cast comes before the product
    // so that it is computed in 64 bits.
    file.modified = std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return file;
}

bool sameStamp(const TrackedFile& a, const TrackedFile& b) {
    return a.size == b.size && a.modified == b.modified;
}

using ProjectsByTip = std::map<std::string, ProjectState>;

// Keys are unique within one split, but a TIP number already added from another file is
// overwritten, so the file added last holds it.
void addProjects(ProjectsByTip& projects, const std::string& file, const DivisionBlocks& split) {
    for (const auto& [tip, record] : split.blocks)
        projects[tip] = ProjectState{file, std::string(record)};
}

// A project's block where a save found it: a view into the bytes of its file.
struct BlockAt {
    const std::string* file;
    std::string_view record;
};
using BlocksByTip = std::unordered_map<std::string, BlockAt>;

void addBlocks(BlocksByTip& blocks, const std::string& file, const DivisionBlocks& split) {
    for (const auto& [tip, record] : split.blocks)
        blocks[tip] = BlockAt{&file, record};
}

ProjectState stateOf(const BlockAt& block) {
    return ProjectState{*block.file, std::string(block.record)};
}

// The changes that take the blocks of `before` to those of `after`, by TIP number; only
// the blocks that changed are copied out of their files.
std::vector<ProjectChange> changesBetween(const BlocksByTip& before, const BlocksByTip& after) {
    std::vector<ProjectChange> changes;
    for (const auto& [tip, block] : before) {
        auto now = after.find(tip);
        if (now == after.end()) {
            // An empty optional stands for the missing side: a removed project has no state after,
            // a new one below has none before.
            changes.push_back({tip, stateOf(block), std::nullopt});
        } else if (*now->second.file != *block.file || now->second.record != block.record) {
            // A block that moved to another division file counts as changed even when its text is
            // the same.
            changes.push_back({tip, stateOf(block), stateOf(now->second)});
        }
    }
    for (const auto& [tip, block] : after) {
        if (!before.count(tip)) changes.push_back({tip, std::nullopt, stateOf(block)});
    }
    // A hash map has no dependable order, so the list is sorted. The numbers compare as text: "10"
    // comes before "9".
    std::sort(changes.begin(), changes.end(), [](const ProjectChange& a, const ProjectChange& b) {
        return a.tipNumber < b.tipNumber;
    });
    return changes;
}

// The changes that take `before` to `after`, by TIP number.
std::vector<ProjectChange> changesBetween(const ProjectsByTip& before, const ProjectsByTip& after) {
    std::vector<ProjectChange> changes;
    for (const auto& [tip, state] : before) {
        auto now = after.find(tip);
        if (now == after.end()) {
            changes.push_back({tip, state, std::nullopt});
        } else if (!(now->second == state)) {
            changes.push_back({tip, state, now->second});
        }
    }
    for (const auto& [tip, state] : after) {
        if (!before.count(tip)) changes.push_back({tip, std::nullopt, state});
    }
    return changes;
}

}  // namespace

DivisionBlocks splitDivisionFile(std::string_view bytes) {
    DivisionBlocks split;
    std::size_t at = 0;
    split.header = nextLine(bytes, at);
    std::map<std::string, int> seen;
    std::size_t blockStart = at;
    while (at < bytes.size()) {
        std::string_view line = nextLine(bytes, at);
        // A block closes at a line that holds only "End", blanks around it ignored, and includes
        // that line. The next block starts right after it.
        if (trimBlanks(withoutLineEnd(line)) != "End") continue;
        std::string_view record = bytes.substr(blockStart, at - blockStart);
        std::string tip = tipNumberOf(record);
        // The count covers this file only: the second block numbered 12 gets the key "12 #2".
        // Frames and projects share these keys, so a change to their form would part them from
        // those already stored.
        int n = ++seen[tip];
        if (n > 1) tip += " #" + std::to_string(n);
        split.blocks.emplace_back(std::move(tip), record);
        blockStart = at;
    }
    return split;
}

std::string divisionFrame(const DivisionBlocks& blocks) {
    std::string frame(blocks.header);
    // The header needs a line end of its own, even when the file is empty or has no line break, or
    // the first key would run into it and bytesFromFrame would read both as the header.
    if (frame.empty() || frame.back() != '\n') frame += '\n';
    for (const auto& block : blocks.blocks) {
        frame += block.first;
        frame += '\n';
    }
    return frame;
}

std::string bytesFromFrame(std::string_view frame, const ProjectsByTip& projects) {
    std::size_t at = 0;
    std::string bytes(nextLine(frame, at));
    while (at < frame.size()) {
        std::string tip(withoutLineEnd(nextLine(frame, at)));
        auto found = projects.find(tip);
        if (found == projects.end()) continue;
        // A frame from a history someone else wrote may name one block a million times.
        if (bytes.size() + found->second.record.size() > MaxFileBytes)
            throw HistoryError(
                "A division file the history holds would be larger than any "
                "file of a data set.");
        bytes += found->second.record;
    }
    return bytes;
}

bool isSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    // "div/a" passes; "a/../b", "./a" and "a/" do not, the last because iterating a path ends with
    // an empty part after a trailing slash.
    for (const auto& part : fs::path(name)) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return true;
}

HistoryCatchUp::HistoryCatchUp(const fs::path& dataDirectory,
                               const std::vector<std::string>& divisionFiles)
    : directory_(dataDirectory) {
    for (const std::string& file : divisionFiles) {
        fs::path resolved = resolveDataPath(directory_, file);
        std::string name = resolved.lexically_relative(directory_).generic_string();
        // A division file outside the data directory has a relative name that begins with "..", so
        // it is not tracked and trackedName gives an empty string for it.
        if (!isSafeRelativeName(name)) continue;
        divisionTrackedNames_[file] = name;
        divisionNames_.insert(name);
    }
    // Must come after the loop, since scan() also stamps the names gathered in divisionNames_.
    scan();
}

void HistoryCatchUp::scan() {
    std::error_code error;
    // Looks at the top level only; division files in subdirectories come in through the second
    // loop. An error ends the listing without throwing.
    for (fs::directory_iterator entry(directory_, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        // is_regular_file follows links, so links need a test of their own.
        if (leftOut(name) || !entry->is_regular_file(error) || entry->is_symlink(error)) continue;
        if (auto file = stampOf(entry->path(), name)) files_[name] = *file;
    }
    // A division file may be reached through a link, as the load reads it.
    for (const std::string& name : divisionNames_) {
        if (auto file = stampOf(directory_ / name, name)) files_[name] = *file;
    }
}

std::string HistoryCatchUp::trackedName(const std::string& divisionFile) const {
    auto found = divisionTrackedNames_.find(divisionFile);
    return found == divisionTrackedNames_.end() ? std::string() : found->second;
}

const std::string& HistoryCatchUp::bytesOf(const std::string& name) {
    auto found = bytes_.find(name);
    if (found != bytes_.end()) return found->second;
    // The entry is made before reading, so a file that cannot be read counts as empty and is not
    // tried again. References handed out stay valid, because a std::map does not move its
    // elements.
    std::string& bytes = bytes_[name];
    if (auto read = readWholeFile(directory_ / name)) bytes = std::move(*read);
    return bytes;
}

std::optional<NewRevision> HistoryCatchUp::revisionToCatchUp(RevisionStore& store,
                                                             const RevisionInfo& info) {
    std::map<std::string, TrackedFile> head;
    for (TrackedFile& file : store.head())
        head[file.name] = std::move(file);
    bool first = !store.lastRevision().has_value();
    std::set<std::string> changed;
    for (auto& [name, file] : files_) {
        auto was = head.find(name);
        // An equal stamp spares reading the file: its digest is carried over from the last
        // revision.
        if (!first && was != head.end() && sameStamp(was->second, file)) {
            file.digest = was->second.digest;
            continue;
        }
        file.digest = sha256Hex(bytesOf(name));
        // A file with a new time but the same bytes has the same digest and is not a change.
        if (first || was == head.end() || was->second.digest != file.digest) changed.insert(name);
    }
    // What the last revision held and the directory no longer has is a change too.
    for (const auto& [name, file] : head) {
        if (!files_.count(name)) changed.insert(name);
    }
    // Which files the history takes for division files changes only with division.lst,
    // which is a file of the data directory too: with nothing changed, nothing is read.
    if (changed.empty()) return std::nullopt;
    ProjectsByTip before;
    if (!first) {
        ProjectsByTip last = store.projectsAt(*store.lastRevision());
        // A file that became a division file or stopped being one changed as the
        // history sees it, even with the same bytes.
        for (const auto& [tip, state] : last) {
            // Its projects must leave the history's view, so the file is put through the
            // comparison again.
            if (!isDivisionFile(state.divisionFile)) changed.insert(state.divisionFile);
        }
        std::set<std::string> held;
        for (const auto& [tip, state] : last)
            held.insert(state.divisionFile);
        // The opposite case: a division file with blocks of which the last revision holds no
        // project. One without blocks is passed over, or it would count as changed each time.
        for (const std::string& name : divisionNames_) {
            if (files_.count(name) && !held.count(name) &&
                !splitDivisionFile(bytesOf(name)).blocks.empty())
                changed.insert(name);
        }
        for (const auto& [tip, state] : last) {
            // `after` will hold blocks of changed files only, so `before` is limited likewise;
            // otherwise the projects of untouched files would look removed.
            if (changed.count(state.divisionFile)) before.emplace(tip, state);
        }
    }
    if (changed.empty()) return std::nullopt;
    NewRevision revision;
    revision.info = info;
    revision.info.kind = first ? RevisionKind::First : RevisionKind::OutsideChange;
    ProjectsByTip after;
    for (const std::string& name : changed) {
        // A file that is gone is recorded without content, a division file by its frame, with its
        // blocks going into `after`, and other files by their whole bytes.
        if (!files_.count(name)) {
            revision.files.push_back({name, false, std::nullopt});
        } else if (isDivisionFile(name)) {
            DivisionBlocks split = splitDivisionFile(bytesOf(name));
            addProjects(after, name, split);
            revision.files.push_back({name, true, divisionFrame(split)});
        } else {
            revision.files.push_back({name, false, bytesOf(name)});
        }
    }
    revision.projects = changesBetween(before, after);
    revision.info.projectsChanged = static_cast<int>(revision.projects.size());
    // The head lists all tracked files, not just the changed ones, as the next catch-up compares
    // against it.
    for (const auto& [name, file] : files_)
        revision.head.push_back(file);
    return revision;
}

// Call revisionToCatchUp first: it fills in the digests of the files that this save does not
// touch, which go into the new head as they stand.
NewRevision HistoryCatchUp::saveRevision(
    const std::vector<std::pair<std::string, std::string>>& written, const RevisionInfo& info) {
    NewRevision revision;
    revision.info = info;
    revision.info.kind = RevisionKind::Save;
    BlocksByTip before;
    BlocksByTip after;
    for (const auto& [name, bytes] : written) {
        // These must be the bytes from before the save. Were they first read now, they would equal
        // the new ones and the file would pass for unchanged.
        const std::string& old = bytesOf(name);
        // A file that cannot be stamped still gets an entry, with -1 and 0 as its stamp, which an
        // ordinary file will not match later.
        TrackedFile file = stampOf(directory_ / name, name).value_or(TrackedFile{name, {}, -1, 0});
        // A file written again as it was (a save of every division that changed few of
        // them) changed no project and keeps the digest it had.
        auto was = files_.find(name);
        // The digest is empty until a catch-up has computed it, and an empty one must not be kept.
        // The stamp is renewed even here, since writing changed the file's time.
        if (was != files_.end() && !was->second.digest.empty() && old == bytes) {
            file.digest = was->second.digest;
            files_[name] = file;
            continue;
        }
        DivisionBlocks oldBlocks = splitDivisionFile(old);
        DivisionBlocks newBlocks = splitDivisionFile(bytes);
        addBlocks(before, name, oldBlocks);
        addBlocks(after, name, newBlocks);
        std::string frame = divisionFrame(newBlocks);
        // An edit inside a block leaves the frame as it was; a new header, or a block added,
        // removed or moved within the file, changes it.
        if (frame != divisionFrame(oldBlocks))
            revision.files.push_back({name, true, std::move(frame)});
        file.digest = sha256Hex(bytes);
        files_[name] = file;
    }
    revision.projects = changesBetween(before, after);
    revision.info.projectsChanged = static_cast<int>(revision.projects.size());
    for (const auto& [name, file] : files_)
        revision.head.push_back(file);
    return revision;
}

std::string currentUserName() {
    // The effective user counts. An account without a password entry falls back to USER, then to
    // "unknown".
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    if (const char* user = std::getenv("USER")) return user;
    return "unknown";
}

std::string currentHostName() {
    std::array<char, 256> name{};
    // One byte less than the array is offered, so the last zero remains and ends the name even if
    // it was cut short.
    if (::gethostname(name.data(), name.size() - 1) != 0) return "unknown";
    return name.data();
}

std::string historyTime(const Environment& environment) {
    DateTime now = environment.now();
    std::array<char, 32> text{};
    // Padding with zeros (month 3 is written "03") makes the texts sort in order of time.
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d", now.year, now.month,
                  now.day, now.hour, now.minute);
    return text.data();
}

}  // namespace tip
