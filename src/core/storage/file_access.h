// The thin layer that touches real files: finding a data file by its name as the
// data set writes it (a leading backslash or slash, backslashes as separators, any
// letter case), reading a file whole, and replacing a file atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tip {

// The path of `name` inside `directory`. `name` may begin with a separator and use
// backslashes; each part of it that does not exist with that exact spelling is
// matched against the directory's entries ignoring letter case. When nothing
// matches, the path as spelt is returned.
std::filesystem::path resolveDataPath(const std::filesystem::path& directory,
                                      std::string_view name);

// The whole content of a file, or nothing when it does not exist or cannot be read;
// `error` then says why.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// The content of a file that must exist: a file that cannot be read is a DataError
// naming it.
std::string readRequiredFile(const std::filesystem::path& path);

// The outcome of writing a file: empty when written, else a message naming the file.
struct WriteStatus {
    std::string error;
    bool ok() const { return error.empty(); }
};

// Replaces the file's content with `bytes`: they are written to a temporary file in
// the same directory, flushed to disk and renamed over the file, so that a failure
// leaves the old file as it was.
WriteStatus replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tip
