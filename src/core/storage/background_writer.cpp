/*
 * Writes files on a thread of its own, fed through a bounded queue. write() queues a file and
 * blocks while the queue is full; run() takes files in order and passes them to writeOne. The
 * first failure is kept in outcome_, drops the files still waiting and ends the thread. finish()
 * closes the queue, waits for the thread and returns that outcome.
 */
#include "storage/background_writer.h"

namespace tip {
namespace fs = std::filesystem;

namespace {

// Enough files waiting to keep the writer busy, few enough to keep memory small.
constexpr std::size_t MostWaiting = 32;

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

BackgroundWriter::BackgroundWriter(fs::path root) : root_(std::move(root)) {
    // Started in the body, once all members are initialized, because run() uses them at once.
    thread_ = std::thread([this] { run(); });
}

BackgroundWriter::~BackgroundWriter() {
    finish();
}

bool BackgroundWriter::write(std::string path, std::string bytes) {
    std::unique_lock lock(mutex_);
    // The failure test lets a blocked caller go when the writer has stopped.
    changed_.wait(lock, [&] { return waiting_.size() < MostWaiting || !outcome_.ok(); });
    if (!outcome_.ok() || closed_) return false;
    waiting_.push_back({std::move(path), std::move(bytes)});
    changed_.notify_all();
    return true;
}

int BackgroundWriter::writtenUnder(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    // Counts files directly in that folder: "a/b/c.txt" counts under "a/b", not under "a".
    auto found = writtenByFolder_.find(prefix);
    return found == writtenByFolder_.end() ? 0 : found->second;
}

Outcome BackgroundWriter::finish() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // The lock is released before the join, since run() needs it to finish.
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    return outcome_;
}

void BackgroundWriter::run() {
    for (;;) {
        File file;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !waiting_.empty() || closed_; });
            // Closing alone does not end the loop: files already queued are written first.
            if (waiting_.empty()) return;
            file = std::move(waiting_.front());
            waiting_.pop_front();
            changed_.notify_all();
        }
        // Runs without the lock, so callers can queue files during a slow write.
        Outcome outcome = writeOne(file);
        std::lock_guard lock(mutex_);
        if (!outcome.ok()) {
            outcome_ = outcome;
            waiting_.clear();
            changed_.notify_all();
            return;
        }
        ++writtenByFolder_[folderOf(file.path)];
    }
}

Outcome BackgroundWriter::writeOne(const File& file) {
    std::string folder = folderOf(file.path);
    auto& writer = writers_[folder];
    if (!writer) {
        fs::path directory = root_ / folder;
        std::error_code error;
        fs::create_directories(directory, error);
        if (error)
            return stoppedBy("The folder '" + directory.string() +
                             "' could not be made: " + error.message() + ".");
        writer = std::make_unique<DirectoryWriter>(directory);
    }
    std::string name = folder.empty() ? file.path : file.path.substr(folder.size() + 1);
    return writer->overwrite(name, file.bytes);
}

}  // namespace tip
