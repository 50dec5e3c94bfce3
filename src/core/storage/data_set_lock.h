// Who may change a data set. Only one program at a time holds a data set for
// writing: it locks the first byte of the lock file tipdata.lck in the data directory
// and writes its holder (user, host, process, since when) into the file, so that a
// second writer is refused with a message naming the first. The lock belongs to an
// open file, so the system releases it when the holder ends in any way; a holder
// that ended without emptying the file is reported as such when the next writer
// takes the data set over.
//
// The second byte of the same file orders saves and loads: a save takes it alone
// while it renames its files, a load shares it while it reads them, so that a load
// sees every file of a save or none.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "storage/environment.h"

namespace tip {

extern const char* const DataSetLockFileName;  // "tipdata.lck"

// The program that holds a data set for writing, as its lock file names it.
struct LockHolder {
    std::string user;
    std::string host;
    long process = 0;
    DateTime since;
};

// "USER on HOST (process N) since YYYY-MM-DD HH:MM".
std::string describeHolder(const LockHolder& holder);

// The lock file's text for `holder`, and the holder a lock file names (nothing when
// it is empty or unreadable as one).
std::string lockFileBytes(const LockHolder& holder);
std::optional<LockHolder> parseLockFile(std::string_view bytes);

// The holder this process would be: the user's login name, the host name, the
// process id and the time of `environment`'s clock.
LockHolder thisProgram(const Environment& environment);

struct LockAttempt;

// A data set held for writing by this program. Releasing it (or destroying it)
// empties the lock file and lets the next writer in.
class DataSetLock {
  public:
    ~DataSetLock();
    DataSetLock(const DataSetLock&) = delete;
    DataSetLock& operator=(const DataSetLock&) = delete;

    const std::filesystem::path& directory() const { return directory_; }

  private:
    friend LockAttempt lockDataSet(const Environment& environment);
    DataSetLock(std::filesystem::path directory, int fd)
        : directory_(std::move(directory)), fd_(fd) {}

    std::filesystem::path directory_;
    int fd_;
};

// The outcome of asking for a data set: the lock, or the message that says why not.
struct LockAttempt {
    std::unique_ptr<DataSetLock> lock;
    // Refused: "The data set in 'DIR' is being changed by HOLDER.  …", or the lock
    // file could not be made. Empty when the lock was taken.
    std::string refusal;
    // Taken over from a program that ended while holding it: a note naming that
    // program, for the user. Empty otherwise.
    std::string takenOver;
    bool ok() const { return lock != nullptr; }
};

// Takes environment.dataDirectory for writing, without waiting. Another live holder
// refuses it; a holder that ended is taken over and named in `takenOver`. A lock
// file that is a link, or no plain file of its own, is refused and left alone. Where the
// file system has no locks, a holder on this host whose process is gone counts as
// ended and any other holder as live.
LockAttempt lockDataSet(const Environment& environment);

// The byte that orders a save's renames against loads. Exclusive: a save commits, or
// a load completes an interrupted save; shared: a load reads the files. Waits for the
// other side. Without a lock file (no writer has held the data set), or on a file
// system without locks, it orders nothing.
class CommitLock {
  public:
    enum class Mode { Shared, Exclusive };
    CommitLock(const std::filesystem::path& directory, Mode mode);
    ~CommitLock();
    CommitLock(const CommitLock&) = delete;
    CommitLock& operator=(const CommitLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace tip
