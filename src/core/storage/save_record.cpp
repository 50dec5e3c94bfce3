/*
 * Records saves in the history store while keeping a history failure from failing the save: a
 * std::exception other than bad_alloc becomes a text in problem_. The constructor opens the store,
 * beforeWrite must run before the files are replaced, and afterCommit once they are. store_ is the
 * switch they share: when it is null, each of these steps does nothing.
 */
#include "storage/save_record.h"

#include <exception>
#include <new>

namespace tip {

HistoryRecorder::HistoryRecorder(const Environment& environment,
                                 const std::vector<std::string>& divisionFiles, std::string command)
    : environment_(environment), command_(std::move(command)) {
    if (!environment.history) return;
    try {
        OpenedStore opened =
            environment.history->open(environment.dataDirectory, StoreAccess::Write);
        store_ = std::move(opened.store);
        if (!opened.notice.empty()) problem_ = opened.notice;
        // files_ exists only together with store_, so the other steps test store_ alone before
        // using both.
        if (store_) files_.emplace(environment.dataDirectory, divisionFiles);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

std::string HistoryRecorder::trackedName(const std::string& fileName) const {
    return files_ ? files_->trackedName(fileName) : std::string();
}

RevisionInfo HistoryRecorder::info() const {
    RevisionInfo info;
    info.when = historyTime(environment_);
    info.user = currentUserName();
    info.host = currentHostName();
    info.program = environment_.programName.empty() ? "tip" : environment_.programName;
    info.command = command_;
    return info;
}

// Dropping the store turns the later steps off, so one failure is reported once. The message is
// added to a notice kept from opening instead of replacing it.
void HistoryRecorder::failed(const std::string& why) {
    store_.reset();
    files_.reset();
    pending_.reset();
    std::string message = "The history of saves in " + environment_.dataDirectory.string() +
                          " could not be written: " + why;
    problem_ = problem_.empty() ? message : problem_ + "  " + message;
}

void HistoryRecorder::beforeWrite(const std::vector<std::string>& names) {
    if (!store_) return;
    try {
        for (const std::string& name : names)
            files_->bytesOf(name);
        // Built while the files still hold what was there before the save, but only kept: a save
        // that fails then records nothing.
        pending_ = files_->revisionToCatchUp(*store_, info());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

void HistoryRecorder::afterCommit(const std::vector<std::pair<std::string, std::string>>& written) {
    if (!store_) return;
    try {
        std::vector<NewRevision> revisions;
        // The outside change goes first, since the save was made on top of it.
        if (pending_) revisions.push_back(std::move(*pending_));
        pending_.reset();
        revisions.push_back(files_->saveRevision(written, info()));
        store_->record(revisions);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        failed(e.what() + std::string("  The save was made; the next save records it as an "
                                      "outside change."));
    }
}

RevisionStore* HistoryRecorder::catchUp() {
    if (!store_) return nullptr;
    try {
        if (auto revision = files_->revisionToCatchUp(*store_, info())) store_->record({*revision});
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        failed(e.what());
    }
    // Null when the recording above failed, because failed() has dropped the store.
    return store_.get();
}

}  // namespace tip
