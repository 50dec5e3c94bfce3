// Helpers shared by the core tests: temporary data directories made from the
// fixtures, whole-file reading and writing, and CR LF text built from lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_error.h"
#include "storage/environment.h"

namespace tip::test {

// A directory under the system's temporary directory, removed with everything in it
// when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::filesystem::path fixturePath(std::string_view name);
std::filesystem::path demoPath();

// Copies the fixture directory `name` into `into` (its files directly inside).
void copyFixture(std::string_view name, const std::filesystem::path& into);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// Every entry below `directory` with its kind, permissions and content (a link's
// target), in name order: two snapshots are equal when nothing below was made,
// removed or changed.
std::string snapshotTree(const std::filesystem::path& directory);

// The lines joined, each ended by CR LF.
std::string crlf(std::initializer_list<std::string_view> lines);
std::string crlf(const std::vector<std::string>& lines);

// Succeeds when `actual` equals `expected`. Otherwise the message names the first
// line (lines end with CR LF) that differs, numbered from `firstLine`, with the
// expected and the actual line, rather than both whole texts.
testing::AssertionResult sameLines(std::string_view actual, std::string_view expected,
                                   int firstLine = 1);

// `action` must throw a DataError with exactly `message`, followed by the beeps or not
// as `beeps` says.
void expectDataError(const std::function<void()>& action, const std::string& message, Beeps beeps);

// A data directory `data` with the program directory beside it as `program`.
Environment environmentFor(const std::filesystem::path& data, const std::filesystem::path& program);

}  // namespace tip::test
