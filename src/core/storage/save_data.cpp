#include "storage/save_data.h"

#include "model/tidy_funding.h"
#include "storage/division_writer.h"
#include "storage/file_access.h"

namespace tip {

const char* const ReadOnlyRefusal = "You are in read-only mode.  The data will not be saved.";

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
