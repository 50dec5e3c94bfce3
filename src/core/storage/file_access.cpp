#include "storage/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "model/data_error.h"

namespace tip {
namespace fs = std::filesystem;

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The entry of `directory` spelt like `part` apart from letter case, if any.
std::optional<fs::path> findIgnoringCase(const fs::path& directory, std::string_view part) {
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (equalIgnoringCase(entry, part)) return it->path();
    }
    return std::nullopt;
}

// A file its user protected from writing is not replaced, though the directory would
// let a rename or a removal do it: returns EACCES when nobody may write the file (its
// mode has no write permission, which the superuser's saves respect too) or this
// user may not, the errno of the test when it fails otherwise, and 0 when the file
// may be replaced or does not exist. `directory` is an open directory for a `name`
// in it, or AT_FDCWD for a path.
int protectedFile(int directory, const char* name) {
    struct stat status {};
    if (::fstatat(directory, name, &status, 0) != 0) return 0;
    if ((status.st_mode & 0222) == 0) return EACCES;
    // The superuser may write a file that has a write permission, and the owner's
    // permission is the owner's bits: the files a user writes again and again (the web
    // pages, a thousand of them) need no second call.
    uid_t user = ::geteuid();
    if (user == 0) return 0;
    if (user == status.st_uid) return (status.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
    if (::faccessat(directory, name, W_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

}  // namespace

fs::path resolveDataPath(const fs::path& directory, std::string_view name) {
    std::string relative(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fs::path resolved = directory;
    fs::path spelt = directory;
    bool matching = true;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        std::string part = relative.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        spelt /= part;
        if (!matching) continue;
        std::error_code ec;
        if (fs::exists(resolved / part, ec)) {
            resolved /= part;
        } else if (auto found = findIgnoringCase(resolved, part)) {
            resolved = *found;
        } else {
            matching = false;
        }
    }
    return matching ? resolved : spelt;
}

bool readWholeFileInto(const fs::path& path, std::string& bytes, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // Without waiting: a pipe under a file's name would hold the open until someone
    // wrote to it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? "it does not exist"
                                                        : "it cannot be read");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return fail("it cannot be read");
    if (!S_ISREG(info.st_mode)) return fail("it is not a plain file");
    if (static_cast<std::uintmax_t>(info.st_size) > MaxFileBytes)
        return fail("it is larger than any file the program reads");
    // The size as the file stands now; a file cut short meanwhile gives what it holds.
    bytes.resize(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("it cannot be read");
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& path, std::string* error) {
    std::string bytes;
    if (!readWholeFileInto(path, bytes, error)) return std::nullopt;
    return bytes;
}

void readRequiredFileInto(const fs::path& path, std::string& bytes) {
    std::string error;
    if (!readWholeFileInto(path, bytes, &error)) reportBadFile(path.string(), 0, error);
}

std::string readRequiredFile(const fs::path& path) {
    std::string bytes;
    readRequiredFileInto(path, bytes);
    return bytes;
}

int writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

WriteStatus writeFailure(const fs::path& file, int err) {
    return WriteStatus{"The file '" + file.string() +
                       "' could not be written: " + std::strerror(err) + "."};
}

bool nameTaken(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

fs::path oldCopyBeside(const fs::path& target, const fs::path& temporary) {
    constexpr std::size_t SuffixLength = 6;  // the XXXXXX of mkstemp
    std::string name = temporary.filename().string();
    return target.parent_path() /
           (target.filename().string() + ".old-" + name.substr(name.size() - SuffixLength));
}

namespace {

int copyWhole(const fs::path& from, const fs::path& to, bool flush) {
    auto bytes = readWholeFile(from);
    if (!bytes) return EIO;
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int err = writeAll(fd, *bytes);
    if (err == 0 && flush && ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) ::unlink(to.c_str());
    return err;
}

}  // namespace

int keepOldCopy(const fs::path& target, const fs::path& copy, bool flush) {
    if (::link(target.c_str(), copy.c_str()) == 0) return 0;
    if (errno == EEXIST) {
        ::unlink(copy.c_str());
        if (::link(target.c_str(), copy.c_str()) == 0) return 0;
    }
    return copyWhole(target, copy, flush);
}

fs::path replacementTarget(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

void syncDirectory(const fs::path& directory) {
    int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FileReplacement::FileReplacement(fs::path path, Flush flush)
    : path_(replacementTarget(path)), flushed_(flush == Flush::ToDisk) {}

FileReplacement::~FileReplacement() {
    discard();
}

WriteStatus FileReplacement::failure(int err) {
    discard();
    return writeFailure(path_, err);
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

WriteStatus FileReplacement::write(std::string_view bytes) {
    if (int err = protectedFile(AT_FDCWD, path_.c_str())) return failure(err);
    temporary_ = path_.string() + ".tmp-XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        int err = errno;
        temporary_.clear();
        return failure(err);
    }
    if (int err = writeAll(fd_, bytes)) return failure(err);
    // The replacement keeps the permissions of the file it replaces, or those a
    // newly created file would get.
    struct stat old {};
    if (::stat(path_.c_str(), &old) == 0) {
        ::fchmod(fd_, old.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    // Start writing the data out now, so that several replacements reach the disk
    // together before each is committed.
    if (flushed_) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    return {};
}

WriteStatus FileReplacement::flush() {
    if (fd_ < 0) return WriteStatus{"The file '" + path_.string() + "' was not written."};
    if (flushed_ && ::fdatasync(fd_) != 0) return failure(errno);
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return failure(errno);
    return {};
}

fs::path FileReplacement::release() {
    fs::path temporary = temporary_;
    temporary_.clear();
    return temporary;
}

WriteStatus FileReplacement::commit() {
    if (temporary_.empty())
        return WriteStatus{"The file '" + path_.string() + "' was not written."};
    if (fd_ >= 0) {
        WriteStatus flushed = flush();
        if (!flushed.ok()) return flushed;
    }
    // Renaming over a file makes the file system push the new file to disk at once,
    // which is what a data file wants and a report does not pay for: a report's old
    // file goes first, so the rename only gives the new one its name.
    if (!flushed_) ::unlink(path_.c_str());
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return failure(errno);
    temporary_.clear();
    return {};
}

WriteStatus replaceFile(const fs::path& path, std::string_view bytes) {
    FileReplacement replacement(path);
    WriteStatus status = replacement.write(bytes);
    return status.ok() ? replacement.commit() : status;
}

WriteStatus overwriteFile(const fs::path& path, std::string_view bytes) {
    auto failure = [&](int err) { return writeFailure(path, err); };
    if (int err = protectedFile(AT_FDCWD, path.c_str())) return failure(err);
    // The old file goes first: a file cut short and written again is pushed to disk
    // at once when it is closed, which a thousand pages would wait for one by one.
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failure(errno);
    if (int err = writeAll(fd, bytes)) {
        ::close(fd);
        return failure(err);
    }
    if (::close(fd) != 0) return failure(errno);
    return {};
}

DirectoryWriter::DirectoryWriter(fs::path directory)
    : directory_(std::move(directory)),
      fd_(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

DirectoryWriter::~DirectoryWriter() {
    if (fd_ >= 0) ::close(fd_);
}

WriteStatus DirectoryWriter::overwrite(const std::string& name, std::string_view bytes) {
    // A directory that could not be opened fails each file by its path, as before.
    if (fd_ < 0) return overwriteFile(directory_ / name, bytes);
    auto failure = [&](int err) { return writeFailure(directory_ / name, err); };
    if (int err = protectedFile(fd_, name.c_str())) return failure(err);
    // The old file goes first, as in overwriteFile.
    ::unlinkat(fd_, name.c_str(), 0);
    int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failure(errno);
    if (int err = writeAll(fd, bytes)) {
        ::close(fd);
        return failure(err);
    }
    if (::close(fd) != 0) return failure(errno);
    return {};
}

WriteStatus replaceReportFile(const fs::path& path, std::string_view bytes) {
    FileReplacement replacement(path, FileReplacement::Flush::Skip);
    WriteStatus status = replacement.write(bytes);
    return status.ok() ? replacement.commit() : status;
}

}  // namespace tip
