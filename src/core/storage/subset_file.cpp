/*
 * Reads a saved subset into values, matches those against the projects of a data set, and forms
 * the bytes of a new subset file. The values come trimmed from readSubsetValues, and subsetMembers
 * relies on that when it compares.
 */
#include "storage/subset_file.h"

#include "model/data_error.h"
#include "storage/data_file_lines.h"
#include "storage/file_access.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/list_items.h"

namespace tip {

std::vector<std::string> readSubsetValues(std::string_view bytes, std::string_view path) {
    std::vector<std::string> values;
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        ListItemReader items(lines.next());
        // Takes just the first item of the line and trims again, since blanks inside quotes
        // survive the item reader.
        values.emplace_back(trimBlanks(items.next()));
    }
    return values;
}

SubsetFileRead readSubsetFile(const std::filesystem::path& directory, const std::string& name) {
    SubsetFileRead read;
    std::string reason;
    auto bytes = readWholeFile(directory / name, &reason);
    if (!bytes) {
        read.error = "The subset file '" + name + "' cannot be read: " + reason + ".";
        return read;
    }
    try {
        // A refused line arrives as a DataError and is turned into the message here, leaving the
        // values empty.
        read.values = readSubsetValues(*bytes, (directory / name).string());
    } catch (const DataError& e) {
        read.error = e.what();
    }
    return read;
}

std::vector<std::string> subsetMembers(const DataSet& data,
                                       const std::vector<std::string>& values) {
    // One slot more than there are projects, because p counts from 1 and is used as the index
    // itself; slot 0 stays unused.
    std::vector<bool> member(static_cast<std::size_t>(data.projectCount) + 1, false);
    for (const std::string& value : values) {
        for (int p = 1; p <= data.projectCount; ++p) {
            if (trimBlanks(data.project(p).tipNumber()) == value) {
                indexed(member, p) = true;
                break;
            }
        }
    }
    // Collecting in a second pass gives project order whatever the order of the values, and lists
    // a project once even when two values name it.
    std::vector<std::string> members;
    for (int p = 1; p <= data.projectCount; ++p) {
        if (indexed(member, p)) members.push_back(data.project(p).tipNumber());
    }
    return members;
}

std::string subsetFileBytes(const std::vector<std::string>& tipNumbers) {
    std::string bytes;
    for (const std::string& tip : tipNumbers)
        bytes += tip + "\r\n";
    return bytes;
}

}  // namespace tip
