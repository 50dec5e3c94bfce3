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
    // Every file is written before any is committed, so the disk takes them together.
    std::vector<std::pair<int, FileReplacement>> written;
    auto keep = [&](const WriteStatus& status) {
        if (status.ok()) return true;
        result.errors.push_back(status.error + "  The division's changes are kept in memory.");
        return false;
    };
    for (int d = 1; d <= data.divisionCount(); ++d) {
        Division& division = data.division(d);
        if (!division.modified) continue;
        for (int k = 1; k <= data.projectCount; ++k) {
            Project& project = data.project(data.orderAt(k));
            if (project.divisionIndex == d) tidyFunding(project);
        }
        FileReplacement replacement(resolveDataPath(environment.dataDirectory, division.fileName));
        if (keep(replacement.write(divisionFileBytes(data, d))))
            written.emplace_back(d, std::move(replacement));
    }
    for (auto& [d, replacement] : written) {
        if (!keep(replacement.commit())) continue;
        data.division(d).modified = false;
        ++result.filesWritten;
    }
    return result;
}

}  // namespace tip
