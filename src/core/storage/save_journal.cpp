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

WriteStatus failure(const fs::path& file, int err) {
    return WriteStatus{"The file '" + file.string() +
                       "' could not be written: " + std::strerror(err) + "."};
}

bool present(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

int renameFile(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void removeFile(const fs::path& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

// The old copy of `target` takes the six characters of its temporary file, which
// mkstemp made unique in that directory.
fs::path oldCopyBeside(const fs::path& target, const fs::path& temporary) {
    std::string name = temporary.filename().string();
    return target.parent_path() /
           (target.filename().string() + ".old-" + name.substr(name.size() - SuffixLength));
}

int copyWhole(const fs::path& from, const fs::path& to) {
    auto bytes = readWholeFile(from);
    if (!bytes) return EIO;
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int err = writeAll(fd, *bytes);
    if (err == 0 && ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) removeFile(to);
    return err;
}

// A second name for the old file costs nothing; a file system without hard links
// gets a copy.
int keepOldCopy(const fs::path& target, const fs::path& copy) {
    if (::link(target.c_str(), copy.c_str()) == 0) return 0;
    if (errno == EEXIST) {
        removeFile(copy);
        if (::link(target.c_str(), copy.c_str()) == 0) return 0;
    }
    return copyWhole(target, copy);
}

void syncDirectoriesOf(const SaveJournal& journal, const fs::path& dataDirectory) {
    std::set<fs::path> directories{dataDirectory};
    for (const JournalEntry& entry : journal.entries)
        directories.insert(entry.target.parent_path());
    for (const fs::path& directory : directories)
        syncDirectory(directory);
}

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

// Puts every old file back from its copy and removes the new ones. Returns the first
// file that could not be put back, with the reason.
std::optional<std::pair<fs::path, int>> undo(const SaveJournal& journal,
                                             const fs::path& dataDirectory) {
    std::optional<std::pair<fs::path, int>> trouble;
    for (const JournalEntry& entry : journal.entries) {
        if (present(entry.temporary)) {
            // Never renamed: the target still holds its old content. The copy goes
            // first, so that an undo run again cannot take this target for a renamed one.
            removeFile(entry.backup);
            removeFile(entry.temporary);
        } else if (entry.backup.empty()) {
            removeFile(entry.target);  // a file the save made
        } else if (present(entry.backup)) {
            int err = renameFile(entry.backup, entry.target);
            if (err && !trouble) trouble = std::pair{entry.target, err};
        }
    }
    syncDirectoriesOf(journal, dataDirectory);
    return trouble;
}

// The old copies go last: until then an undo can still use them.
void finish(const SaveJournal& journal, const fs::path& dataDirectory) {
    syncDirectoriesOf(journal, dataDirectory);
    for (const JournalEntry& entry : journal.entries)
        removeFile(entry.backup);
    removeJournal(dataDirectory);
}

std::string relativeTo(const fs::path& dataDirectory, const fs::path& path) {
    return path.empty()
               ? std::string()
               : fs::absolute(path).lexically_normal().lexically_relative(dataDirectory).string();
}

}  // namespace

std::string saveJournalBytes(const SaveJournal& journal, const fs::path& dataDirectory) {
    fs::path base = fs::absolute(dataDirectory).lexically_normal();
    std::string bytes = std::string(JournalTitle) + "\r\n";
    bytes += journal.direction == JournalDirection::Forward ? "forward\r\n" : "undo\r\n";
    for (const JournalEntry& entry : journal.entries) {
        bytes += "file: " + relativeTo(base, entry.target) + "\r\n";
        bytes += "new: " + relativeTo(base, entry.temporary) + "\r\n";
        bytes += "old: " + relativeTo(base, entry.backup) + "\r\n";
    }
    bytes += "end\r\n";
    return bytes;
}

SaveJournal parseSaveJournal(std::string_view bytes, const fs::path& dataDirectory,
                             const std::string& path) {
    fs::path base = fs::absolute(dataDirectory).lexically_normal();
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    auto damaged = [&](int line) { reportBadFile(path, line, "it is not a whole save journal"); };
    if (lines.size() < 3 || lines[0] != JournalTitle || lines.back() != "end") damaged(0);
    SaveJournal journal;
    if (lines[1] == "undo") {
        journal.direction = JournalDirection::Undo;
    } else if (lines[1] != "forward") {
        damaged(2);
    }
    std::size_t count = lines.size() - 3;
    if (count % 3 != 0) damaged(0);
    auto value = [&](std::size_t index, std::string_view key) -> fs::path {
        const std::string& line = lines[index];
        if (line.compare(0, key.size(), key) != 0) damaged(static_cast<int>(index) + 1);
        std::string text = line.substr(key.size());
        return text.empty() ? fs::path() : (base / text).lexically_normal();
    };
    for (std::size_t i = 2; i + 1 < lines.size(); i += 3) {
        JournalEntry entry{value(i, "file: "), value(i + 1, "new: "), value(i + 2, "old: ")};
        if (entry.target.empty() || entry.temporary.empty()) damaged(static_cast<int>(i) + 1);
        journal.entries.push_back(std::move(entry));
    }
    return journal;
}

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
            return failure(replacement.path(), err);
        WriteStatus status = replacement.write(file.bytes);
        if (!status.ok()) return status;
    }
    for (FileReplacement& replacement : replacements) {
        WriteStatus status = replacement.flush();
        if (!status.ok()) return status;
    }

    SaveJournal journal;
    for (FileReplacement& replacement : replacements)
        journal.entries.push_back({replacement.path(), replacement.release(), {}});
    auto discardAll = [&] {
        for (const JournalEntry& entry : journal.entries) {
            removeFile(entry.temporary);
            removeFile(entry.backup);
        }
    };
    for (JournalEntry& entry : journal.entries) {
        if (!present(entry.target)) continue;
        entry.backup = oldCopyBeside(entry.target, entry.temporary);
        int err = injected(SaveStep::KeepOldFile, entry.target);
        if (err == 0) err = keepOldCopy(entry.target, entry.backup);
        if (err != 0) {
            entry.backup.clear();  // nothing was made under that name
            discardAll();
            return failure(entry.target, err);
        }
    }

    CommitLock committing(dataDirectory, CommitLock::Mode::Exclusive);
    int journalError = injected(SaveStep::WriteJournal, dataDirectory / SaveJournalName);
    WriteStatus written = journalError ? failure(dataDirectory / SaveJournalName, journalError)
                                       : writeJournal(dataDirectory, journal);
    if (!written.ok()) {
        removeFile(dataDirectory / SaveJournalName);
        discardAll();
        return written;
    }
    for (const JournalEntry& entry : journal.entries) {
        int err = injected(SaveStep::RenameFile, entry.target);
        if (err == 0) err = renameFile(entry.temporary, entry.target);
        if (err == 0) continue;
        WriteStatus status = failure(entry.target, err);
        journal.direction = JournalDirection::Undo;
        if (!writeJournal(dataDirectory, journal).ok()) {
            status.error += "  The save is finished by the next load of the data set.";
            return status;
        }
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

std::string recoverInterruptedSave(const fs::path& dataDirectory) {
    fs::path path = dataDirectory / SaveJournalName;
    if (!present(path)) return {};
    CommitLock committing(dataDirectory, CommitLock::Mode::Exclusive);
    // The save that wrote it may have finished while this load waited.
    std::string error;
    auto bytes = readWholeFile(path, &error);
    if (!bytes) {
        if (!present(path)) return {};
        reportBadFile(path.string(), 0, error);
    }
    SaveJournal journal = parseSaveJournal(*bytes, dataDirectory, path.string());
    auto cannotFinish = [&](const std::pair<fs::path, int>& trouble) {
        reportBadFile(path.string(), 0,
                      "the save it records cannot be finished, since the file '" +
                          trouble.first.string() +
                          "' cannot be replaced: " + std::strerror(trouble.second));
    };
    std::string files =
        std::to_string(journal.entries.size()) + " file" + (journal.entries.size() == 1 ? "" : "s");
    if (journal.direction == JournalDirection::Forward) {
        std::optional<std::pair<fs::path, int>> failed;
        for (const JournalEntry& entry : journal.entries) {
            if (!present(entry.temporary)) continue;  // renamed before the save stopped
            if (int err = renameFile(entry.temporary, entry.target)) {
                failed = std::pair{entry.target, err};
                break;
            }
        }
        if (!failed) {
            finish(journal, dataDirectory);
            return "A save of the data set that was stopped part-way has been completed; the "
                   "data set is as that save left it (" +
                   files + ").";
        }
        journal.direction = JournalDirection::Undo;
        WriteStatus status = writeJournal(dataDirectory, journal);
        if (!status.ok()) cannotFinish(*failed);
    }
    if (auto trouble = undo(journal, dataDirectory)) cannotFinish(*trouble);
    removeJournal(dataDirectory);
    return "A save of the data set that was stopped part-way has been taken back; the data set "
           "is as it was before that save (" +
           files + ").";
}

std::vector<fs::path> leftoverSaveFiles(const fs::path& dataDirectory,
                                        const std::vector<fs::path>& targets) {
    std::map<fs::path, std::set<std::string>> namesByDirectory;
    namesByDirectory[dataDirectory].insert(SaveJournalName);
    for (const fs::path& target : targets) {
        fs::path resolved = replacementTarget(target);
        namesByDirectory[resolved.parent_path()].insert(resolved.filename().string());
    }
    // NAME.tmp-XXXXXX or NAME.old-XXXXXX for a NAME of the save.
    auto leftOverBySave = [](const std::set<std::string>& names, const std::string& entry) {
        constexpr std::size_t KindLength = 5;
        if (entry.size() < SuffixLength + KindLength + 1) return false;
        std::size_t dot = entry.size() - SuffixLength - KindLength;
        std::string_view kind = std::string_view(entry).substr(dot, KindLength);
        return (kind == ".tmp-" || kind == ".old-") && names.count(entry.substr(0, dot)) > 0;
    };
    std::vector<fs::path> leftovers;
    for (const auto& [directory, names] : namesByDirectory) {
        std::error_code ec;
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            if (leftOverBySave(names, it->path().filename().string()))
                leftovers.push_back(it->path());
        }
    }
    return leftovers;
}

void removeLeftoverSaveFiles(const fs::path& dataDirectory, const std::vector<fs::path>& targets) {
    for (const fs::path& leftover : leftoverSaveFiles(dataDirectory, targets))
        removeFile(leftover);
}

}  // namespace tip
