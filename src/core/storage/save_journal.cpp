/*
 * Replaces several files as one step, and completes or takes back such a step that was stopped.
 * saveFilesTogether prepares the new files and old copies without a lock, then takes the commit
 * lock, writes the journal and renames. A later load goes through finishAnyStoppedSave, which
 * finds and checks the journal before finishStoppedSave changes files; a reader goes through
 * readThroughStoppedSave, which only exchanges paths. Progress is not written down: a temporary
 * that still exists means its rename has not happened. Both recovery directions rest on that, so
 * each can itself be stopped and run again.
 */
#include "storage/save_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "model/data_error.h"
#include "storage/data_set_lock.h"

namespace tip {
namespace fs = std::filesystem;

const char* const SaveJournalName = "tipsave.jnl";

namespace {

constexpr std::string_view JournalTitle = "TIP save journal";
constexpr std::size_t SuffixLength = 6;  // the XXXXXX of mkstemp

// Gives back the errno instead of a flag, so that callers can carry the reason along; 0 means
// renamed. The two names must be on one file system, which holds since temporaries and copies lie
// beside their target.
int renameFile(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// An empty path stands for an entry without an old copy. The result of unlink is not looked at, so
// a name already gone is no trouble and a removal can be repeated.
void removeFile(const fs::path& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

// A target reached through a link can lie outside the data directory, so its own directory needs
// the sync too. The set makes a directory shared by several targets be synced once.
void syncDirectoriesOf(const SaveJournal& journal, const fs::path& dataDirectory) {
    std::set<fs::path> directories{dataDirectory};
    for (const JournalEntry& entry : journal.entries)
        directories.insert(entry.target.parent_path());
    for (const fs::path& directory : directories)
        syncDirectory(directory);
}

// The directory is synced after the file is in place, so that the journal's name is on disk before
// the caller renames or puts back anything that relies on it.
WriteStatus writeJournal(const fs::path& dataDirectory, const SaveJournal& journal) {
    fs::path path = dataDirectory / SaveJournalName;
    WriteStatus status = replaceFile(path, saveJournalBytes(journal, dataDirectory));
    if (status.ok()) syncDirectory(dataDirectory);
    return status;
}

void removeJournal(const fs::path& dataDirectory) {
    removeFile(dataDirectory / SaveJournalName);
    syncDirectory(dataDirectory);
}

// Compares the paths as text only, so `path` must be absolute and normal already. With the
// directory /d/set, /d/set/a gives "a" and is inside, while /d/other/a gives "../other/a" and is
// not.
bool insideDirectory(const fs::path& path, const fs::path& directory) {
    fs::path relative = path.lexically_relative(fs::absolute(directory).lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

// Puts every old file back from its copy and removes the new ones. Returns the first
// file that could not be put back, with the reason.
std::optional<std::pair<fs::path, int>> undo(const SaveJournal& journal,
                                             const fs::path& dataDirectory) {
    // Only the first trouble is kept, but the loop goes on, so that one file that cannot be
    // replaced does not keep the others from being put back.
    std::optional<std::pair<fs::path, int>> trouble;
    for (const JournalEntry& entry : journal.entries) {
        if (nameTaken(entry.temporary)) {
            // Never renamed: the target still holds its old content. The copy goes
            // first, so that an undo run again cannot take this target for a renamed one.
            removeFile(entry.backup);
            removeFile(entry.temporary);
        } else if (entry.backup.empty()) {
            // A file the save made. One the data set reaches through a link lies
            // elsewhere and is left alone: it holds the save's content whole.
            if (insideDirectory(entry.target, dataDirectory)) removeFile(entry.target);
        } else if (nameTaken(entry.backup)) {
            // The rename uses up the copy. An undo run again finds neither temporary nor copy for
            // this entry and leaves the restored target alone.
            int err = renameFile(entry.backup, entry.target);
            if (err && !trouble) trouble = std::pair{entry.target, err};
        }
    }
    syncDirectoriesOf(journal, dataDirectory);
    return trouble;
}

// The old copies go last: until then an undo can still use them.
void finish(const SaveJournal& journal, const fs::path& dataDirectory) {
    // The renames must be on disk before the copies go; otherwise a crash could lose both a rename
    // and the copy that would make up for it. The journal is removed after the copies, so a stop
    // in between leaves a journal whose temporaries are all gone, and the next load just repeats
    // this clean-up.
    syncDirectoriesOf(journal, dataDirectory);
    for (const JournalEntry& entry : journal.entries)
        removeFile(entry.backup);
    removeJournal(dataDirectory);
}

// `dataDirectory` must be absolute and normal here, since the two paths are compared part by part
// as text. An empty path stays empty rather than becoming a path to the directory.
std::string relativeTo(const fs::path& dataDirectory, const fs::path& path) {
    return path.empty()
               ? std::string()
               : fs::absolute(path).lexically_normal().lexically_relative(dataDirectory).string();
}

}  // namespace

// Writes a title line, a direction line, three lines for each entry and "end"; two entries give 2
// + 6 + 1 = 9 lines. An entry without an old copy still gets its "old: " line, with nothing after
// it, so that the groups stay three lines long.
std::string saveJournalBytes(const SaveJournal& journal, const fs::path& dataDirectory) {
    fs::path base = fs::absolute(dataDirectory).lexically_normal();
    std::string bytes = std::string(JournalTitle) + "\r\n";
    bytes += journal.direction == JournalDirection::Forward ? "forward\r\n" : "undo\r\n";
    for (const JournalEntry& entry : journal.entries) {
        bytes += "file: " + relativeTo(base, entry.target) + "\r\n";
        bytes += "new: " + relativeTo(base, entry.temporary) + "\r\n";
        bytes += "old: " + relativeTo(base, entry.backup) + "\r\n";
    }
    // The closing line is how the parser tells a whole journal from one that was cut short.
    bytes += "end\r\n";
    return bytes;
}

// Reads back what saveJournalBytes writes and checks only the form. Whether the paths are ones a
// save may touch is left to checkEntries, which must run before the entries are used.
SaveJournal parseSaveJournal(std::string_view bytes, const fs::path& dataDirectory,
                             const std::string& path) {
    fs::path base = fs::absolute(dataDirectory).lexically_normal();
    std::vector<std::string> lines;
    // Cuts at each line feed and drops one carriage return before it, so both line endings are
    // read. A last line without a line feed is taken whole and ends the loop.
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    // This must not return: the code after each call indexes lines and uses values that the failed
    // check was there to vouch for.
    auto damaged = [&](int line) { reportBadFile(path, line, "it is not a whole save journal"); };
    if (lines.size() < 3 || lines[0] != JournalTitle || lines.back() != "end") damaged(0);
    SaveJournal journal;
    if (lines[1] == "undo") {
        journal.direction = JournalDirection::Undo;
    } else if (lines[1] != "forward") {
        damaged(2);
    }
    // The title, the direction and "end" are taken off, and the rest must be groups of three. Nine
    // lines leave 6, that is two entries; ten leave 7 and are refused.
    std::size_t count = lines.size() - 3;
    if (count % 3 != 0) damaged(0);
    // Gives the path after `key`, or an empty path when nothing follows it. The text is joined to
    // the base and normalised, so "../x/a" leads out of the data directory, as the target of a
    // link may. `index` counts from 0 and the reported line from 1, hence the + 1.
    auto value = [&](std::size_t index, std::string_view key) -> fs::path {
        const std::string& line = lines[index];
        if (line.compare(0, key.size(), key) != 0) damaged(static_cast<int>(index) + 1);
        std::string text = line.substr(key.size());
        return text.empty() ? fs::path() : (base / text).lexically_normal();
    };
    // Entries start at index 2, after title and direction, and the condition stops before "end":
    // with nine lines, i is 2 and 5, and 8 is refused since 8 + 1 is not below 9.
    for (std::size_t i = 2; i + 1 < lines.size(); i += 3) {
        JournalEntry entry{value(i, "file: "), value(i + 1, "new: "), value(i + 2, "old: ")};
        // Only the old copy may be missing; an entry without a target or new content could be
        // neither completed nor undone.
        if (entry.target.empty() || entry.temporary.empty()) damaged(static_cast<int>(i) + 1);
        journal.entries.push_back(std::move(entry));
    }
    return journal;
}

// Up to the journal, a failure only has to remove what was made beside the targets, since no
// target has been touched. Once the journal is written, each way out must leave either a finished
// state without a journal, or a journal from which the next load can reach one.
WriteStatus saveFilesTogether(const fs::path& dataDirectory, const std::vector<FileToSave>& files,
                              const SaveFault& fault) {
    auto injected = [&](SaveStep step, const fs::path& file) {
        return fault ? fault(step, file) : 0;
    };

    // The new files are written out together and then waited for, one sync each.
    std::vector<FileReplacement> replacements;
    replacements.reserve(files.size());
    for (const FileToSave& file : files) {
        FileReplacement& replacement = replacements.emplace_back(file.path);
        if (int err = injected(SaveStep::WriteFile, replacement.path()))
            return writeFailure(replacement.path(), err);
        WriteStatus status = replacement.write(file.bytes);
        if (!status.ok()) return status;
    }
    for (FileReplacement& replacement : replacements) {
        WriteStatus status = replacement.flush();
        if (!status.ok()) return status;
    }

    SaveJournal journal;
    // After release() the temporaries are tracked only by the journal entries, so from here each
    // early return before the renames has to call discardAll.
    for (FileReplacement& replacement : replacements)
        journal.entries.push_back({replacement.path(), replacement.release(), {}});
    // Serves only while nothing has been renamed: later the copies may be the sole old content
    // left. Entries that have no copy yet hold an empty path, which removeFile skips.
    auto discardAll = [&] {
        for (const JournalEntry& entry : journal.entries) {
            removeFile(entry.temporary);
            removeFile(entry.backup);
        }
    };
    for (JournalEntry& entry : journal.entries) {
        // A target that does not exist keeps an empty backup, and that is what later tells undo
        // that the save made this file.
        if (!nameTaken(entry.target)) continue;
        // The copy's name is built from the temporary's, so that both carry the same six
        // characters; entryFault refuses a journal where they differ.
        entry.backup = oldCopyBeside(entry.target, entry.temporary);
        int err = injected(SaveStep::KeepOldFile, entry.target);
        if (err == 0) err = keepOldCopy(entry.target, entry.backup, true);
        if (err != 0) {
            entry.backup.clear();  // nothing was made under that name
            discardAll();
            return writeFailure(entry.target, err);
        }
    }

    // Taken after the slow writing and syncing, so loads are shut out just for the journal and the
    // renames. It is held until the function returns, which covers the undo and the clean-up as
    // well.
    CommitLock committing(dataDirectory, CommitLock::Mode::Exclusive);
    int journalError = injected(SaveStep::WriteJournal, dataDirectory / SaveJournalName);
    WriteStatus written = journalError ? writeFailure(dataDirectory / SaveJournalName, journalError)
                                       : writeJournal(dataDirectory, journal);
    if (!written.ok()) {
        // The journal goes before the files it names. A forward journal left without its
        // temporaries would look like a save whose renames were all done, and the next load would
        // report it as completed.
        removeFile(dataDirectory / SaveJournalName);
        discardAll();
        return written;
    }
    for (const JournalEntry& entry : journal.entries) {
        int err = injected(SaveStep::RenameFile, entry.target);
        if (err == 0) err = renameFile(entry.temporary, entry.target);
        if (err == 0) continue;
        WriteStatus status = writeFailure(entry.target, err);
        // The journal must say undo on disk before any file is put back. Suppose A and B are
        // renamed and C fails: if the undo restored A and then stopped under a forward journal,
        // the next load would rename C's temporary and leave A old beside new B and C.
        journal.direction = JournalDirection::Undo;
        // Without the undo journal nothing is put back, and the temporaries and copies stay for
        // the next load.
        if (!writeJournal(dataDirectory, journal).ok()) {
            status.error += "  The save is finished by the next load of the data set.";
            return status;
        }
        // The journal now says undo and is kept on purpose, since the next load needs it to try
        // the remaining files again.
        if (undo(journal, dataDirectory)) {
            status.error +=
                "  The files saved before it could not all be put back; the next "
                "load of the data set puts them back.";
            return status;
        }
        removeJournal(dataDirectory);
        return status;
    }
    // The save is made: a failure from here on leaves a journal the next load finishes.
    if (injected(SaveStep::FinishSave, dataDirectory / SaveJournalName) == 0)
        finish(journal, dataDirectory);
    return {};
}

// Uses the same absolute, normal form as parseSaveJournal, because checkEntries and
// contentOnceFinished compare the two as plain paths.
fs::path saveTargetOf(const fs::path& divisionFile) {
    return fs::absolute(replacementTarget(divisionFile)).lexically_normal();
}

namespace {

// A name a save gives a file beside `target`: "NAME" + kind + six characters of
// mkstemp's alphabet. Returns the six characters, or nothing when `file` is no such name.
std::optional<std::string> suffixBeside(const fs::path& target, const fs::path& file,
                                        std::string_view kind) {
    // The file must lie in the target's own directory; a matching name elsewhere does not count.
    if (file.parent_path() != target.parent_path()) return std::nullopt;
    std::string expected = target.filename().string() + std::string(kind);
    std::string name = file.filename().string();
    // The length is checked first, so that exactly six characters remain after the prefix. For the
    // target NAME and ".tmp-" the prefix has 9 characters and the whole name must have 15.
    if (name.size() != expected.size() + SuffixLength || name.compare(0, expected.size(), expected))
        return std::nullopt;
    std::string suffix = name.substr(expected.size());
    for (char c : suffix) {
        bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return std::nullopt;
    }
    return suffix;
}

// A file a save made is a plain file; a link or a directory under its name was put
// there by someone else.
bool absentOrPlainFile(const fs::path& path) {
    // lstat looks at the name itself, so a link to a plain file is not taken for one. Absence is
    // accepted because a rename or a clean-up may already have used up the file; another error
    // counts as not plain.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

// Why `entry` is no entry a save of the data set writes, or empty when it is one.
std::string entryFault(const JournalEntry& entry, const std::set<fs::path>& targets) {
    auto quoted = [](const fs::path& path) { return "'" + path.string() + "'"; };
    // The target is checked first, since the names of the other two files are judged by it.
    if (targets.count(entry.target) == 0)
        return "it names the file " + quoted(entry.target) +
               ", which is not a division file of division.lst";
    std::optional<std::string> suffix = suffixBeside(entry.target, entry.temporary, ".tmp-");
    if (!suffix)
        return "it names " + quoted(entry.temporary) + " as the new content of " +
               quoted(entry.target) + ", which is not the name a save gives it";
    // One comparison covers two faults: a badly formed name gives no suffix, which differs from
    // the one found above, and so does a well-formed name with other characters. ".old-Ab3xYq"
    // beside ".tmp-Ab3xYz" is refused.
    if (!entry.backup.empty() && suffixBeside(entry.target, entry.backup, ".old-") != suffix)
        return "it names " + quoted(entry.backup) + " as the old copy of " + quoted(entry.target) +
               ", which is not the name a save gives it";
    for (const fs::path& file : {entry.temporary, entry.backup}) {
        if (!file.empty() && !absentOrPlainFile(file))
            return quoted(file) + ", which it names, is not a plain file";
    }
    return {};
}

// Goes through all entries before the caller acts on the first, so a bad entry at the end still
// stops the recovery while the files are untouched.
void checkEntries(const SaveJournal& journal, const std::vector<fs::path>& divisionFiles,
                  const std::string& journalPath) {
    std::set<fs::path> targets;
    for (const fs::path& file : divisionFiles)
        targets.insert(saveTargetOf(file));
    for (std::size_t i = 0; i < journal.entries.size(); ++i) {
        std::string fault = entryFault(journal.entries[i], targets);
        if (fault.empty()) continue;
        int line = static_cast<int>(3 + 3 * i);  // the entry's "file:" line
        reportBadFile(journalPath, line,
                      "the save journal's entry is not one this program writes: " + fault +
                          ".  Nothing was changed");
    }
}

}  // namespace

bool stoppedSaveWaits(const fs::path& dataDirectory) {
    return nameTaken(dataDirectory / SaveJournalName);
}

std::optional<StoppedSave> findStoppedSave(const fs::path& dataDirectory,
                                           const std::vector<fs::path>& divisionFiles) {
    fs::path path = dataDirectory / SaveJournalName;
    if (!nameTaken(path)) return std::nullopt;
    // A journal that vanished since the check above passes here as absent; the read further down
    // deals with it.
    if (!absentOrPlainFile(path))
        reportBadFile(path.string(), 0, "the save journal is not a plain file");
    // A journal names a few files of at most nine divisions: a larger file is none.
    constexpr std::uintmax_t LargestJournal = 64 * 1024;
    std::error_code ec;
    // On an error file_size gives the largest value, which would look too large; the test of `ec`
    // leaves that case to the read, which has the better message.
    if (fs::file_size(path, ec) > LargestJournal && !ec)
        reportBadFile(path.string(), 0, "it is larger than any save journal");
    std::string error;
    auto bytes = readWholeFile(path, &error);
    if (!bytes) {
        if (!nameTaken(path)) return std::nullopt;  // the save that wrote it has just finished
        reportBadFile(path.string(), 0, error);
    }
    StoppedSave stopped{path, parseSaveJournal(*bytes, dataDirectory, path.string())};
    checkEntries(stopped.journal, divisionFiles, path.string());
    return stopped;
}

// Works on its own copy of the journal, since a forward save that meets a failed rename is turned
// into an undo here. The entries must have come through checkEntries, because files are renamed
// and removed by them without another check.
std::string finishStoppedSave(const fs::path& dataDirectory, const StoppedSave& stopped) {
    SaveJournal journal = stopped.journal;
    std::string files =
        std::to_string(journal.entries.size()) + " file" + (journal.entries.size() == 1 ? "" : "s");
    // The files can be where they are and still not be replaceable (a file system
    // mounted read-only, a directory without write permission): an editor cannot
    // help, and the journal stays for a program that can replace them.
    auto cannotFinish = [&](const std::pair<fs::path, int>& trouble) {
        throw DataError("The save recorded in '" + stopped.journalPath.string() +
                            "' was stopped part-way and cannot be finished here, since the file '" +
                            trouble.first.string() +
                            "' cannot be replaced: " + std::strerror(trouble.second) +
                            ".  Open the data set where its files can be changed, and the save "
                            "is finished then.",
                        Beeps::DoNotFollow);
    };
    if (journal.direction == JournalDirection::Forward) {
        std::optional<std::pair<fs::path, int>> failed;
        for (const JournalEntry& entry : journal.entries) {
            if (!nameTaken(entry.temporary)) continue;  // renamed before the save stopped
            if (int err = renameFile(entry.temporary, entry.target)) {
                failed = std::pair{entry.target, err};
                break;
            }
        }
        // No rename failed, so each target holds its new content and the old copies can go.
        if (!failed) {
            finish(journal, dataDirectory);
            return "A save of the data set that was stopped part-way has been completed; the "
                   "data set is as that save left it (" +
                   files + ").";
        }
        // As in saveFilesTogether, the turn to undo is written down before a file is put back. If
        // it cannot be written, the failed rename is reported and cannotFinish throws, so the undo
        // below is not reached.
        journal.direction = JournalDirection::Undo;
        WriteStatus status = writeJournal(dataDirectory, journal);
        if (!status.ok()) cannotFinish(*failed);
    }
    if (auto trouble = undo(journal, dataDirectory)) cannotFinish(*trouble);
    // Reached only when the undo had no trouble; it has synced the directories by then, so the
    // restored names are on disk before the journal goes.
    removeJournal(dataDirectory);
    return "A save of the data set that was stopped part-way has been taken back; the data set "
           "is as it was before that save (" +
           files + ").";
}

// Follows the same test as the recovery. Going forward, an existing temporary is the content to
// come, and a missing one means the target is already new. Going back, an existing temporary means
// the target is still old, and a missing one that the copy holds the old content. A file the save
// does not name is returned as it was given.
fs::path contentOnceFinished(const StoppedSave& stopped, const fs::path& divisionFile) {
    fs::path target = saveTargetOf(divisionFile);
    for (const JournalEntry& entry : stopped.journal.entries) {
        if (entry.target != target) continue;
        bool forward = stopped.journal.direction == JournalDirection::Forward;
        if (forward && nameTaken(entry.temporary)) return entry.temporary;
        // Taken back: a file renamed before the save stopped is old again from its copy.
        if (!forward && !nameTaken(entry.temporary) && !entry.backup.empty() &&
            nameTaken(entry.backup))
            return entry.backup;
    }
    return divisionFile;
}

std::string stoppedSaveNoteForReader(const StoppedSave& stopped) {
    std::size_t count = stopped.journal.entries.size();
    std::string files = std::to_string(count) + " file" + (count == 1 ? "" : "s");
    bool forward = stopped.journal.direction == JournalDirection::Forward;
    return "A save of the data set was stopped part-way (" + files + ", '" +
           stopped.journalPath.string() + "').  It is read as it stands once " +
           (forward ? "completed" : "taken back") +
           "; the files are left as they are until a program that may change the data set "
           "opens it.";
}

std::string finishAnyStoppedSave(const fs::path& dataDirectory,
                                 const std::vector<fs::path>& divisionFiles) {
    // This look without the lock spares the usual case, no journal, from taking it. The journal is
    // looked for again under the lock, since another program may have finished in between; then
    // the result is empty.
    if (!stoppedSaveWaits(dataDirectory)) return {};
    CommitLock committing(dataDirectory, CommitLock::Mode::Exclusive);
    std::optional<StoppedSave> stopped = findStoppedSave(dataDirectory, divisionFiles);
    return stopped ? finishStoppedSave(dataDirectory, *stopped) : std::string();
}

std::string readThroughStoppedSave(const fs::path& dataDirectory,
                                   std::vector<fs::path>& divisionFiles) {
    std::optional<StoppedSave> stopped = findStoppedSave(dataDirectory, divisionFiles);
    if (!stopped) return {};
    // The paths are exchanged in place and keep their order. They hold only while the caller keeps
    // the commit byte shared: a recovery takes it exclusively, then renames or removes these very
    // files.
    for (fs::path& file : divisionFiles)
        file = contentOnceFinished(*stopped, file);
    return stoppedSaveNoteForReader(*stopped);
}

std::vector<fs::path> leftoverSaveFiles(const fs::path& dataDirectory,
                                        const std::vector<fs::path>& targets) {
    // Grouping the names by directory lets each directory be listed once, however many targets it
    // holds.
    std::map<fs::path, std::set<std::string>> namesByDirectory;
    // The journal counts as one of the names, so its own temporary file is found by the same rule.
    namesByDirectory[dataDirectory].insert(SaveJournalName);
    for (const fs::path& target : targets) {
        fs::path resolved = replacementTarget(target);
        namesByDirectory[resolved.parent_path()].insert(resolved.filename().string());
    }
    // NAME.tmp-XXXXXX or NAME.old-XXXXXX for a NAME of the save.
    auto leftOverBySave = [](const std::set<std::string>& names, const std::string& entry) {
        constexpr std::size_t KindLength = 5;
        // Six characters, five for the kind and at least one for NAME make 12. In
        // "tipsave.jnl.tmp-Ab3xYz", 22 characters long, the kind starts at 22 - 6 - 5 = 11, and
        // the 11 before it are the name looked up.
        if (entry.size() < SuffixLength + KindLength + 1) return false;
        std::size_t dot = entry.size() - SuffixLength - KindLength;
        std::string_view kind = std::string_view(entry).substr(dot, KindLength);
        return (kind == ".tmp-" || kind == ".old-") && names.count(entry.substr(0, dot)) > 0;
    };
    std::vector<fs::path> leftovers;
    for (const auto& [directory, names] : namesByDirectory) {
        std::error_code ec;
        // A directory that cannot be listed ends its own walk without an error, and the other
        // directories are still searched.
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            if (leftOverBySave(names, it->path().filename().string()))
                leftovers.push_back(it->path());
        }
    }
    return leftovers;
}

// The list is complete before the first removal, so no directory changes while it is walked. With
// a journal waiting, these same names hold the content it needs, which is why it must be finished
// first.
void removeLeftoverSaveFiles(const fs::path& dataDirectory, const std::vector<fs::path>& targets) {
    for (const fs::path& leftover : leftoverSaveFiles(dataDirectory, targets))
        removeFile(leftover);
}

}  // namespace tip
