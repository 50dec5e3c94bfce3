#include "storage/data_set_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "storage/file_access.h"

namespace tip {
namespace fs = std::filesystem;

const char* const DataSetLockFileName = "tipdata.lck";

namespace {

// The two bytes of the lock file that are locked; its text is never locked.
constexpr off_t HolderByte = 0;
constexpr off_t CommitByte = 1;

// What lockByte does when another open file holds a conflicting lock on the byte.
enum class IfHeld { Wait, Fail };

// Open-file-description locks: they belong to the open file, not to the process, so
// two opens in one program exclude each other too, and closing another descriptor of
// the file does not drop them.
int lockByte(int fd, off_t byte, short type, IfHeld ifHeld) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    int result;
    do {
        result = ::fcntl(fd, ifHeld == IfHeld::Wait ? F_OFD_SETLKW : F_OFD_SETLK, &range);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool locksUnsupported(int err) {
    return err == ENOLCK || err == EINVAL || err == EOPNOTSUPP || err == ENOSYS;
}

bool processAlive(long process) {
    return process > 0 && (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "an unknown host";
    return name;
}

std::string userName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    if (const char* name = std::getenv("USER"); name && *name) return name;
    return "user " + std::to_string(::geteuid());
}

// Puts `bytes` in place of the lock file's text.
void rewrite(int fd, std::string_view bytes) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return;
    if (writeAll(fd, bytes) == 0) ::fdatasync(fd);
}

std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string formatSince(const DateTime& t) {
    return std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day) + " " +
           twoDigits(t.hour) + ":" + twoDigits(t.minute);
}

std::optional<DateTime> parseSince(std::string_view text) {
    DateTime t;
    std::string copy(text);
    if (std::sscanf(copy.c_str(), "%d-%d-%d %d:%d", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute) != 5) {
        return std::nullopt;
    }
    return t;
}

// The lock file, opened without following a link and only when it is a plain file
// with one name: the data directory may come from anyone, and a link or a second name
// planted there would make the program empty and lock a file elsewhere. Returns the
// descriptor, or -1 with errno set (ELOOP for a file that is no plain file of its own).
int openLockFile(const fs::path& file, int access, bool create) {
    int flags = access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd = ::open(file.c_str(), flags, 0666);
    if (fd < 0) {
        if (errno == EISDIR || errno == ENXIO) errno = ELOOP;  // a directory or a socket
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    return fd;
}

std::string textOf(int fd) {
    std::string bytes;
    char buffer[512];
    off_t offset = 0;
    // The holder's text is a few short lines; more than that is not a holder's.
    while (bytes.size() < 4096) {
        ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    return bytes;
}

std::string refusalFor(const fs::path& directory, const std::optional<LockHolder>& holder) {
    return "The data set in '" + directory.string() + "' is being changed by " +
           (holder ? describeHolder(*holder) : std::string("another program")) +
           ".  Only one program may change a data set at a time.";
}

std::string takenOverNote(const fs::path& directory, const LockHolder& holder) {
    return "The data set in '" + directory.string() + "' was held by " + describeHolder(holder) +
           ", a program that ended without releasing it.  This program holds it now.";
}

}  // namespace

std::string describeHolder(const LockHolder& holder) {
    return holder.user + " on " + holder.host + " (process " + std::to_string(holder.process) +
           ") since " + formatSince(holder.since);
}

std::string lockFileBytes(const LockHolder& holder) {
    return "user: " + holder.user + "\r\nhost: " + holder.host +
           "\r\nprocess: " + std::to_string(holder.process) +
           "\r\nsince: " + formatSince(holder.since) + "\r\n";
}

std::optional<LockHolder> parseLockFile(std::string_view bytes) {
    LockHolder holder;
    bool named = false;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos) continue;
        std::string_view key = line.substr(0, colon);
        std::string value(line.substr(colon + 2));
        if (key == "user") {
            holder.user = value;
            named = true;
        } else if (key == "host") {
            holder.host = value;
        } else if (key == "process") {
            holder.process = std::strtol(value.c_str(), nullptr, 10);
        } else if (key == "since") {
            if (auto since = parseSince(value)) holder.since = *since;
        }
    }
    if (!named) return std::nullopt;
    return holder;
}

LockHolder thisProgram(const Environment& environment) {
    return LockHolder{userName(), hostName(), static_cast<long>(::getpid()), environment.now()};
}

DataSetLock::~DataSetLock() {
    // The text goes first, so that no reader of the file takes the next holder's
    // moment for ours; closing the file lets go of the lock.
    rewrite(fd_, "");
    ::close(fd_);
}

LockAttempt lockDataSet(const Environment& environment) {
    const fs::path& directory = environment.dataDirectory;
    fs::path file = directory / DataSetLockFileName;
    LockAttempt attempt;
    int fd = openLockFile(file, O_RDWR, true);
    if (fd < 0 && errno == ELOOP) {
        attempt.refusal = "The lock file '" + file.string() +
                          "' is not a plain file of its own (it is a link, a directory, a "
                          "device or a second name of another file).  The data set cannot be "
                          "changed until it is removed.";
        return attempt;
    }
    if (fd < 0) {
        attempt.refusal = "The lock file '" + file.string() +
                          "' could not be made: " + std::strerror(errno) +
                          ".  The data set cannot be changed.";
        return attempt;
    }
    int err = lockByte(fd, HolderByte, F_WRLCK, IfHeld::Fail);
    std::optional<LockHolder> previous = parseLockFile(textOf(fd));
    if (err != 0 && !locksUnsupported(err)) {
        ::close(fd);
        attempt.refusal = refusalFor(directory, previous);
        return attempt;
    }
    if (err != 0 && previous) {
        // Without locks only a holder on this host can be seen to have ended.
        bool ended = previous->host == hostName() && !processAlive(previous->process);
        if (!ended) {
            ::close(fd);
            attempt.refusal = refusalFor(directory, previous);
            return attempt;
        }
    }
    if (previous) attempt.takenOver = takenOverNote(directory, *previous);
    rewrite(fd, lockFileBytes(thisProgram(environment)));
    attempt.lock.reset(new DataSetLock(directory, fd));
    return attempt;
}

CommitLock::CommitLock(const fs::path& directory, Mode mode) {
    // The lock file is made by the first writer; reading a data set leaves no trace.
    fs::path file = directory / DataSetLockFileName;
    fd_ = openLockFile(file, O_RDWR, false);
    // A reader that may not write in the data directory can still share the byte.
    if (fd_ < 0 && errno != ELOOP && mode == Mode::Shared)
        fd_ = openLockFile(file, O_RDONLY, false);
    if (fd_ < 0) return;
    lockByte(fd_, CommitByte, mode == Mode::Shared ? F_RDLCK : F_WRLCK, IfHeld::Wait);
}

CommitLock::~CommitLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tip
