// The thin layer that touches real files: finding a data file by its name as the
// data set writes it (a leading backslash or slash, backslashes as separators, any
// letter case), reading a file whole, and replacing a file atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/outcome.h"

namespace tip {

// The path of `name` inside `directory`. `name` may begin with a separator and use
// backslashes; each part of it that does not exist with that exact spelling is
// matched against the directory's entries ignoring letter case. When nothing
// matches, the path as spelt is returned.
std::filesystem::path resolveDataPath(const std::filesystem::path& directory,
                                      std::string_view name);

// The largest file the program reads whole: far above any file of a data set (the
// division files of a data set at capacity hold a few megabytes) or any print file
// (the listing of such a data set holds about 11 MB), so that a file from elsewhere
// cannot take the machine's memory.
constexpr std::uintmax_t MaxFileBytes = 256 * 1024 * 1024;

// The whole content of a file, or nothing when it does not exist or cannot be read,
// when it is no plain file (a pipe, a device) or when it is larger than MaxFileBytes;
// `error` then says why.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);

// readWholeFile() into `bytes`, whose room is used again: a reader of many files
// allocates (and the system maps fresh pages) only for the largest. False, with
// `bytes` unspecified, when the file cannot be read.
bool readWholeFileInto(const std::filesystem::path& path, std::string& bytes,
                       std::string* error = nullptr);

// The content of a file that must exist: a file that cannot be read is a DataError
// naming it.
std::string readRequiredFile(const std::filesystem::path& path);
void readRequiredFileInto(const std::filesystem::path& path, std::string& bytes);

// The outcome of writing a file: `error` empty when written, else a message naming
// the file.
using WriteStatus = Outcome;

// Replaces the file's content with `bytes`: they are written to a temporary file in
// the same directory, flushed to disk and renamed over the file, so that a failure
// leaves the old file as it was. A file that its user protected from writing (no
// write permission for this user, or none for anybody) is refused with EACCES and
// left as it is; so it is by every writer here.
WriteStatus replaceFile(const std::filesystem::path& path, std::string_view bytes);

// A report file (the print file, an export) replaced whole as replaceFile does, so
// that nobody reads it half written, but without waiting for the disk: it can be
// made again, and a listing runs to megabytes.
WriteStatus replaceReportFile(const std::filesystem::path& path, std::string_view bytes);

// Writes `bytes` as the whole content of a new file in place of the old one: for
// exports of many small files, where a temporary file for each would double the
// work. A failure can leave the file partly written; the status names it.
WriteStatus overwriteFile(const std::filesystem::path& path, std::string_view bytes);

// Writes files into one directory as overwriteFile does, for exports of many small
// files: the directory is opened once, so that each file is made by its name there
// instead of by its path walked again from the root. The statuses read as
// overwriteFile's for the path directory/name.
class DirectoryWriter {
  public:
    explicit DirectoryWriter(std::filesystem::path directory);
    ~DirectoryWriter();
    DirectoryWriter(const DirectoryWriter&) = delete;
    DirectoryWriter& operator=(const DirectoryWriter&) = delete;

    // REQUIRES: `name` is a plain file name, without separators.
    WriteStatus overwrite(const std::string& name, std::string_view bytes);

  private:
    std::filesystem::path directory_;
    int fd_ = -1;  // the open directory; -1 when it could not be opened
};

// The status of a file that could not be written: "The file 'PATH' could not be
// written: REASON."
WriteStatus writeFailure(const std::filesystem::path& file, int err);

// Whether anything (a file, a link, a directory) has the name `path`.
bool nameTaken(const std::filesystem::path& path);

// The name under which a replacement of `target` keeps its old content while it
// commits: "NAME.old-XXXXXX", with the six characters that mkstemp made unique for
// its temporary file `temporary` ("NAME.tmp-XXXXXX") in that directory.
std::filesystem::path oldCopyBeside(const std::filesystem::path& target,
                                    const std::filesystem::path& temporary);

// Gives `target`'s content the second name `copy`: a hard link, which costs nothing,
// or where the file system has none (a memory stick's) a copy, on the disk before
// this returns when `flush` says so. Returns 0, or the errno of the step that failed
// (no copy is then left).
int keepOldCopy(const std::filesystem::path& target, const std::filesystem::path& copy, bool flush);

// Writes all of `bytes` to the open file `fd` from its current offset; returns 0, or
// the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);

// The file that writing to `path` replaces: the final target when `path` is a
// symbolic link, so that the link stays a link and its target gets the new content
// (replaced in the target's own directory); `path` itself otherwise.
std::filesystem::path replacementTarget(const std::filesystem::path& path);

// Makes the latest renames and removals in `directory` durable.
void syncDirectory(const std::filesystem::path& directory);

// replaceFile in two steps, so that several files can be written before any of
// them is committed: write() puts the bytes in the temporary file and starts them
// on their way to disk; commit() waits for them and renames the temporary file over
// the file. A replacement not committed leaves the file as it was.
class FileReplacement {
  public:
    // Whether commit() and flush() wait until the bytes are on the disk.
    enum class Flush {
        ToDisk,
        Skip,  // for a report, which can be made again
    };

    explicit FileReplacement(std::filesystem::path path, Flush flush = Flush::ToDisk);
    ~FileReplacement();
    FileReplacement(FileReplacement&& other) noexcept
        : path_(std::move(other.path_)),
          temporary_(std::move(other.temporary_)),
          fd_(other.fd_),
          flushed_(other.flushed_) {
        other.temporary_.clear();
        other.fd_ = -1;
    }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    FileReplacement& operator=(FileReplacement&&) = delete;

    WriteStatus write(std::string_view bytes);
    WriteStatus commit();
    // The file this replacement replaces (a symbolic link's target, not the link).
    const std::filesystem::path& path() const { return path_; }

    // For a caller that renames the temporary file itself: flush() waits until the
    // written bytes are on the disk and closes the temporary file; release() then
    // hands over its path, which this replacement no longer removes.
    WriteStatus flush();
    std::filesystem::path release();

  private:
    WriteStatus failure(int err);
    void discard();

    std::filesystem::path path_;
    std::string temporary_;
    int fd_ = -1;
    bool flushed_ = true;
};

}  // namespace tip
