#include "storage/data_set_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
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
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        attempt.refusal = "The lock file '" + file.string() +
                          "' could not be made: " + std::strerror(errno) +
                          ".  The data set cannot be changed.";
        return attempt;
    }
    int err = lockByte(fd, HolderByte, F_WRLCK, IfHeld::Fail);
    std::optional<LockHolder> previous = parseLockFile(readWholeFile(file).value_or(""));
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

bool whileNobodyWrites(const fs::path& directory, const std::function<void()>& work) {
    fs::path file = directory / DataSetLockFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool free = lockByte(fd, HolderByte, F_WRLCK, IfHeld::Fail) == 0;
    // A holder's text left in the file belongs to a program that ended: the next
    // writer reports it, so it stays.
    if (free) work();
    ::close(fd);
    return free;
}

CommitLock::CommitLock(const fs::path& directory, Mode mode) {
    // The lock file is made by the first writer; reading a data set leaves no trace.
    fs::path file = directory / DataSetLockFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    // A reader that may not write in the data directory can still share the byte.
    if (fd_ < 0 && mode == Mode::Shared) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    lockByte(fd_, CommitByte, mode == Mode::Shared ? F_RDLCK : F_WRLCK, IfHeld::Wait);
}

CommitLock::~CommitLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tip
