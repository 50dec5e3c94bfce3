// Saving several files of a data set as one step, as the next load sees it. Every new
// file is written and synced beside its target, and each old file is kept under a
// second name; then a journal in the data directory (tipsave.jnl) names them all,
// the new files are renamed over the old ones, and the journal and the old copies
// are removed. A save stopped after the journal was written is completed by the next
// load; a rename that fails undoes the renames before it, from the old copies.
//
// Files: beside each target, "NAME.tmp-XXXXXX" holds the new content and
// "NAME.old-XXXXXX" (same six characters) the old one. Such files left by a save that
// was stopped before its journal was written belong to nobody and are removed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/file_access.h"

namespace tip {

extern const char* const SaveJournalName;  // "tipsave.jnl"

// One file of a save: the file it replaces (after following links), the new content
// and the copy of the old content (empty when the file is new).
struct JournalEntry {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::filesystem::path backup;
};

// Forward: the save is committed and is completed from the temporary files. Undo: a
// rename failed and the save is taken back from the old copies.
enum class JournalDirection { Forward, Undo };

struct SaveJournal {
    JournalDirection direction = JournalDirection::Forward;
    std::vector<JournalEntry> entries;  // absolute paths
};

// The journal's text, its paths written relative to `dataDirectory` so that the data
// set can be recovered from another machine that mounts it elsewhere; and the journal
// such a text holds. A text that is not a whole journal is a DataError naming `path`.
std::string saveJournalBytes(const SaveJournal& journal,
                             const std::filesystem::path& dataDirectory);
SaveJournal parseSaveJournal(std::string_view bytes, const std::filesystem::path& dataDirectory,
                             const std::string& path);

// The steps of a save at which a test makes the system fail (or the program stop).
// RecordHistory: the save is committed and its record in the history is next.
enum class SaveStep { WriteFile, KeepOldFile, WriteJournal, RenameFile, FinishSave, RecordHistory };
// Returns the errno that the step fails with, or 0 to let it go on.
using SaveFault = std::function<int(SaveStep, const std::filesystem::path& file)>;

struct FileToSave {
    std::filesystem::path path;
    std::string bytes;
};

// Replaces every file of `files` or none. A failure before the first rename leaves
// every file as it was, and so does a failed rename once the renames before it are
// undone; the status names the file that failed. Should the undoing fail as well,
// the journal stays and the next load finishes it; the status says so.
// REQUIRES: the caller holds `dataDirectory` for writing (lockDataSet).
WriteStatus saveFilesTogether(const std::filesystem::path& dataDirectory,
                              const std::vector<FileToSave>& files, const SaveFault& fault = {});

// A save stopped part-way, as a load finds it: its journal, each entry checked.
struct StoppedSave {
    std::filesystem::path journalPath;
    SaveJournal journal;
};

// The file a save of `divisionFile` replaces (its final target when it is a symbolic
// link), as an absolute path: what a journal entry's "file:" names.
std::filesystem::path saveTargetOf(const std::filesystem::path& divisionFile);

// The journal of a save stopped part-way in `dataDirectory`, or nothing when there is
// none. The journal comes from the data directory, which anyone may have written, so
// every entry must name a file a save of this data set replaces (saveTargetOf one of
// `divisionFiles`, the data set's division files), the new content beside it as
// "NAME.tmp-XXXXXX" and its old copy, when it has one, as "NAME.old-XXXXXX" with the
// same six characters, each a plain file where it exists. Anything else is a
// DataError naming the journal and the entry, found before anything is changed.
std::optional<StoppedSave> findStoppedSave(const std::filesystem::path& dataDirectory,
                                           const std::vector<std::filesystem::path>& divisionFiles);

// Completes or undoes `stopped` and returns a note that says what was done. A save
// that cannot be finished is a DataError naming the journal and the file that cannot
// be replaced; the journal then stays for a later try.
// REQUIRES: the caller holds `dataDirectory` for writing (lockDataSet); nobody else
// may complete or undo a journal.
std::string finishStoppedSave(const std::filesystem::path& dataDirectory,
                              const StoppedSave& stopped);

// The holder's step before it reads or saves the data set: the save stopped part-way
// in `dataDirectory`, if any, found among `divisionFiles` and finished, while no load
// reads the files. Returns the note finishStoppedSave gives, or empty when no save
// waited. A journal that names other files, or a save that cannot be finished, is a
// DataError. REQUIRES: the caller holds `dataDirectory` for writing.
std::string finishAnyStoppedSave(const std::filesystem::path& dataDirectory,
                                 const std::vector<std::filesystem::path>& divisionFiles);

// A reader's step: `divisionFiles` made the files that hold each one's content as a
// save stopped part-way leaves it once finished. Returns the note the reader gives, or
// empty when no save waited. REQUIRES: the caller holds the commit byte shared.
std::string readThroughStoppedSave(const std::filesystem::path& dataDirectory,
                                   std::vector<std::filesystem::path>& divisionFiles);

// For a program that only reads the data set: the file that holds `divisionFile`'s
// content as the stopped save leaves it once finished (its new content while that
// is still beside it), so that a reader sees the save whole without changing a file.
std::filesystem::path contentOnceFinished(const StoppedSave& stopped,
                                          const std::filesystem::path& divisionFile);

// What a reader tells the user about a stopped save it read through.
std::string stoppedSaveNoteForReader(const StoppedSave& stopped);

// Whether `dataDirectory` holds a journal, that is, a save stopped part-way waits.
bool stoppedSaveWaits(const std::filesystem::path& dataDirectory);

// The temporary files and old copies that saves stopped before their journal left
// beside `targets` (followed through links), and the journal's own temporary file.
std::vector<std::filesystem::path> leftoverSaveFiles(
    const std::filesystem::path& dataDirectory, const std::vector<std::filesystem::path>& targets);

// Removes leftoverSaveFiles. REQUIRES: no journal, and no save running (the data set
// is held for writing by the caller, or by nobody).
void removeLeftoverSaveFiles(const std::filesystem::path& dataDirectory,
                             const std::vector<std::filesystem::path>& targets);

}  // namespace tip
