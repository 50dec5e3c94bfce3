#include "storage/save_data.h"

#include "editing/tidy_funding.h"
#include "storage/division_writer.h"
#include "storage/file_access.h"

namespace tip {

const char* const ReadOnlyRefusal = "You are in read-only mode.  The data will not be saved.";

SaveResult saveData(DataSet& data, const Environment& environment) {
    SaveResult result;
    if (!data.settings.isWriteEnabled()) {
        result.refused = true;
        return result;
    }
    for (int d = 1; d <= data.divisionCount(); ++d) {
        Division& division = data.division(d);
        if (!division.modified) continue;
        for (int k = 1; k <= data.projectCount; ++k) {
            Project& project = data.project(data.orderAt(k));
            if (project.divisionIndex == d) tidyFunding(project);
        }
        auto path = resolveDataPath(environment.dataDirectory, division.fileName);
        WriteStatus status = replaceFile(path, divisionFileBytes(data, d));
        if (status.ok()) {
            division.modified = false;
            ++result.filesWritten;
        } else {
            result.errors.push_back(status.error + "  The division's changes are kept in memory.");
        }
    }
    return result;
}

}  // namespace tip
