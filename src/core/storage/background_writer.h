// Files written into a directory tree on a thread of their own while the caller makes
// the next ones, so that an export of many files takes about as long as the longer of
// the two jobs instead of both together. Files are written in the order they are
// given, each as DirectoryWriter writes it; the first failure stops the writing and
// is kept for the caller.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "storage/file_access.h"

namespace tip {

class BackgroundWriter {
  public:
    explicit BackgroundWriter(std::filesystem::path root);
    // Waits for the files given so far (as finish() does).
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands a file over: `path` is relative to the root, '/' separated, its folders
    // made as needed. Waits while many files are waiting, so that memory stays small.
    // False once a write has failed: nothing more is written.
    bool write(std::string path, std::string bytes);

    // The files written so far whose path starts with `prefix`.
    int writtenUnder(std::string_view prefix) const;

    // Waits until every file given is written (or the writing stopped) and says how
    // it came out.
    Outcome finish();

  private:
    struct File {
        std::string path;
        std::string bytes;
    };
    void run();
    Outcome writeOne(const File& file);

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<DirectoryWriter>> writers_;  // by folder; the thread's

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<File> waiting_;
    std::map<std::string, int, std::less<>> writtenByFolder_;
    bool closed_ = false;
    Outcome outcome_;
    std::thread thread_;
};

}  // namespace tip
