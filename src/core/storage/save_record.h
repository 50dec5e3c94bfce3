// The record of a save in the history, taken in two steps around the save's commit:
// before the division files are replaced it reads what they hold and brings the
// history up to the files as they stand (a first revision, an outside change); once
// the save is committed it records the save. A history that cannot be opened, read
// or written never stops the save: the recorder keeps the reason for the user.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/history_files.h"
#include "storage/revision_store.h"

namespace tip {

class HistoryRecorder {
  public:
    // Opens the history for writing; `divisionFiles` are the names division.lst gives.
    // Does nothing when the environment keeps no history.
    HistoryRecorder(const Environment& environment, const std::vector<std::string>& divisionFiles,
                    std::string command);

    // The name the history gives division file `fileName` of division.lst.
    std::string trackedName(const std::string& fileName) const;

    // Before the files are written: reads `names` as they stand and prepares the
    // revision that brings the history up to date.
    void beforeWrite(const std::vector<std::string>& names);

    // Once the save is committed: records the revision that brings the history up
    // to date and the save's own, in one transaction.
    void afterCommit(const std::vector<std::pair<std::string, std::string>>& written);

    // Records only what brings the history up to the files (for marking a version);
    // the store, for the caller to go on with, or null once a problem was met.
    RevisionStore* catchUp();

    // Gives up the record for `why`, which the user is told.
    void abandon(const std::string& why) { failed(why); }

    // Why the history is not up to date; empty when it is (or none is kept).
    const std::string& problem() const { return problem_; }

  private:
    RevisionInfo info() const;
    void failed(const std::string& why);

    const Environment& environment_;
    std::string command_;
    std::unique_ptr<RevisionStore> store_;
    std::optional<HistoryCatchUp> files_;
    std::optional<NewRevision> pending_;
    std::string problem_;
};

}  // namespace tip
