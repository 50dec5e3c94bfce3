#include "storage/save_data.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "model/data_error.h"
#include "model/tidy_funding.h"
#include "storage/data_file_lines.h"
#include "storage/division_writer.h"
#include "storage/file_access.h"
#include "storage/save_record.h"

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
        finishAnyStoppedSave(directory, divisionFiles);
    } catch (const DataError& error) {
        return error.what();
    }
    return {};
}

// The TIP number of the project that line `lineNumber` of a division file's bytes
// belongs to: the first item of the field line that follows each separator line.
std::string projectAtLine(std::string_view bytes, int lineNumber) {
    LineReader lines(bytes);
    std::string tipNumber;
    bool fieldLineNext = false;
    while (!lines.atEnd() && lines.lineNumber() < lineNumber) {
        std::string_view line = lines.next();
        if (fieldLineNext) tipNumber = line.substr(0, std::min(line.find(','), MaxLineLength));
        fieldLineNext = lines.lineNumber() > 1 && line == "   ";
    }
    return tipNumber;
}

// A division file is saved only when the next load can read it back: a field typed
// longer than any line of the files may hold would make the whole data set refused.
std::optional<std::string> longLineRefusal(const std::filesystem::path& path,
                                           std::string_view bytes) {
    int lineNumber = firstLongLine(bytes);
    if (lineNumber == 0) return std::nullopt;
    std::string tipNumber = projectAtLine(bytes, lineNumber);
    return "The division file '" + path.string() + "' would hold at line " +
           std::to_string(lineNumber) + (tipNumber.empty() ? "" : ", project " + tipNumber) +
           ", a line longer than " + std::to_string(MaxLineLength) +
           " characters, which no load reads back: shorten the project's fields.";
}

// Records the committed save in the history, unless a test stops the program first.
void recordSave(HistoryRecorder& history, const std::vector<std::string>& names,
                const std::vector<FileToSave>& files, const SaveFault& fault) {
    if (int err = fault ? fault(SaveStep::RecordHistory, {}) : 0) {
        history.abandon(std::strerror(err));
        return;
    }
    std::vector<std::pair<std::string, std::string>> written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!names[i].empty()) written.emplace_back(names[i], files[i].bytes);
    }
    history.afterCommit(written);
}

}  // namespace

SaveResult saveData(DataSet& data, const Environment& environment, const std::string& command,
                    const SaveFault& fault) {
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
        std::string bytes = divisionFileBytes(data, d);
        if (auto refusal = longLineRefusal(path, bytes)) {
            result.errors.push_back(
                *refusal + "  No division file was saved; every change is kept in memory.");
            return result;
        }
        files.push_back({path, std::move(bytes)});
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
    std::vector<std::string> divisionFiles;
    for (const Division& division : data.divisions)
        divisionFiles.push_back(division.fileName);
    HistoryRecorder history(environment, divisionFiles, command);
    std::vector<std::string> names;
    for (int d : saved)
        names.push_back(history.trackedName(data.division(d).fileName));
    history.beforeWrite(names);
    WriteStatus status = saveFilesTogether(environment.dataDirectory, files, fault);
    if (!status.ok()) {
        result.errors.push_back(status.error +
                                "  No division file was saved; every change is kept in memory.");
        return result;
    }
    for (int d : saved)
        data.division(d).modified = false;
    result.filesWritten = static_cast<int>(saved.size());
    recordSave(history, names, files, fault);
    result.historyProblem = history.problem();
    return result;
}

}  // namespace tip
