/*
 * Reads the three side files of the monitoring export and gives back either their contents or an
 * error text. readMonitoringSideFiles finds the directory, loads all three files as bytes and
 * parses them only when every read has succeeded. Parsing is left to readManagerRecords and
 * readFirstItems, which work on bytes alone and use the path for naming the file in a DataError.
 * That exception is caught here and becomes an error text like the others.
 */
#include "exports/monitoring_side_files.h"

#include <optional>

#include "model/data_error.h"
#include "storage/data_file_lines.h"
#include "storage/file_access.h"
#include "text/blanks.h"
#include "text/list_items.h"

namespace tip {
namespace fs = std::filesystem;

std::vector<ManagerEntry> readManagerRecords(std::string_view bytes, std::string_view path) {
    std::vector<ManagerEntry> entries;
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (isAllBlank(line)) continue;
        ListItemReader items(line);
        ManagerEntry entry;
        entry.pinKey = items.next();
        // The second item is asked for only if the line has one; otherwise the manager stays
        // empty.
        if (!items.atEnd()) entry.manager = items.next();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::string> readFirstItems(std::string_view bytes, std::string_view path) {
    std::vector<std::string> values;
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (isAllBlank(line)) continue;
        values.emplace_back(ListItemReader(line).next());
    }
    return values;
}

SideFilesRead readMonitoringSideFiles(const fs::path& programDirectory) {
    SideFilesRead result;
    fs::path directory = resolveDataPath(programDirectory, "data");
    std::error_code ec;
    // With the error code passed in, a directory that cannot be examined gives false instead of
    // throwing, and ends in the same message as a missing one.
    if (!fs::is_directory(directory, ec)) {
        result.error = "The directory '" + directory.string() +
                       "' that holds prjman.mon, enhfs.mon and enhance.mon does not exist.  No "
                       "monitoring file was written.";
        return result;
    }
    auto pathOf = [&](std::string_view name) { return resolveDataPath(directory, name); };
    auto read = [&](std::string_view name) -> std::optional<std::string> {
        fs::path path = pathOf(name);
        std::string why;
        auto bytes = readWholeFile(path, &why);
        // Keeps the first error: if enhfs.mon and enhance.mon both fail, the message names
        // enhfs.mon, which is read earlier.
        if (!bytes && result.error.empty()) {
            result.error = "The monitoring file '" + path.string() + "' cannot be read: " + why +
                           ".  No monitoring file was written.";
        }
        return bytes;
    };
    auto managers = read("prjman.mon");
    auto fundSource = read("enhfs.mon");
    auto entries = read("enhance.mon");
    // Must come before the parsing, which dereferences the three results without testing them
    // again.
    if (!result.ok()) return result;

    try {
        result.files.managers = readManagerRecords(*managers, pathOf("prjman.mon").string());
        std::vector<std::string> values = readFirstItems(*fundSource, pathOf("enhfs.mon").string());
        // Further records of enhfs.mon are ignored, and a file without any leaves the fund source
        // empty, which enhancementList takes as no fund source to look for.
        if (!values.empty()) result.files.enhancementFundSource = values.front();
        result.files.enhancementEntries = readFirstItems(*entries, pathOf("enhance.mon").string());
    } catch (const DataError& e) {
        result.error = std::string(e.what()) + "  No monitoring file was written.";
    }
    return result;
}

}  // namespace tip
