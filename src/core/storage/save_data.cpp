#include "storage/save_data.h"

#include "model/data_error.h"
#include "model/tidy_funding.h"
#include "storage/data_set_lock.h"
#include "storage/division_writer.h"
#include "storage/file_access.h"

namespace tip {

const char* const ReadOnlyRefusal = "You are in read-only mode.  The data will not be saved.";

namespace {

// A journal may still wait when a save's last step failed, or when the data set was
// read before this program held it: it is finished first, since a new journal would
// take its place. Returns why it could not be, or empty.
std::string finishWaitingSave(const DataSet& data, const std::filesystem::path& directory) {
    if (!stoppedSaveWaits(directory)) return {};
    std::vector<std::filesystem::path> divisionFiles;
    for (const Division& division : data.divisions)
        divisionFiles.push_back(resolveDataPath(directory, division.fileName));
    try {
        CommitLock committing(directory, CommitLock::Mode::Exclusive);
        if (auto stopped = findStoppedSave(directory, divisionFiles))
            finishStoppedSave(directory, *stopped);
    } catch (const DataError& error) {
        return error.what();
    }
    return {};
}

}  // namespace

SaveResult saveData(DataSet& data, const Environment& environment, const SaveFault& fault) {
    SaveResult result;
    if (!data.settings.isWriteEnabled()) {
        result.refused = true;
        return result;
    }
    std::vector<int> saved;
    std::vector<FileToSave> files;
    std::vector<std::filesystem::path> targets;
    for (int d = 1; d <= data.divisionCount(); ++d) {
        Division& division = data.division(d);
        if (!division.modified) continue;
        for (int k = 1; k <= data.projectCount; ++k) {
            Project& project = data.project(data.orderAt(k));
            if (project.divisionIndex == d) tidyFunding(project);
        }
        std::filesystem::path path = resolveDataPath(environment.dataDirectory, division.fileName);
        files.push_back({path, divisionFileBytes(data, d)});
        targets.push_back(path);
        saved.push_back(d);
    }
    if (files.empty()) return result;
    if (std::string error = finishWaitingSave(data, environment.dataDirectory); !error.empty()) {
        result.errors.push_back(error +
                                "  No division file was saved; every change is kept in memory.");
        return result;
    }
    removeLeftoverSaveFiles(environment.dataDirectory, targets);
    WriteStatus status = saveFilesTogether(environment.dataDirectory, files, fault);
    if (!status.ok()) {
        result.errors.push_back(status.error +
                                "  No division file was saved; every change is kept in memory.");
        return result;
    }
    for (int d : saved)
        data.division(d).modified = false;
    result.filesWritten = static_cast<int>(saved.size());
    return result;
}

}  // namespace tip
