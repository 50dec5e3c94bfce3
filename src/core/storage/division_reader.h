// Reading division.lst and the division files into the data set. The same block
// reader serves the data integrity check, which reads the files again in its
// checking mode (fields tested instead of stored, descriptions and amounts as read).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"

namespace tip {

struct DivisionListEntry {
    int number = 0;
    std::string fileName;
};

// division.lst: one division a line, its number and its file name as list items.
// A tenth division ends the load with the "project divisions" limit report.
std::vector<DivisionListEntry> readDivisionList(std::string_view bytes, std::string_view path);

// The header line of a division file: kind, TIP prefix, header tag and name.
void readDivisionHeader(Division& division, std::string_view line, std::string_view path);

// What a caller learns while division files are read.
struct DivisionReadHooks {
    std::function<void()> progressStep;        // once a file, and every 11th project
    std::function<void(std::string)> warning;  // a functional class removed
};

// What the checking mode hands over for each project: the project as the checking
// read stores it (field 1, field 17, description and funding as read) and the 16
// fields of its field line, trimmed.
using CheckedProjectHandler =
    std::function<void(const Project&, const std::array<std::string, DivisionFileFieldCount>&)>;

// Reads the division files of `data.divisions` from `files` (one a division, in
// order) into slots 1, 2, … of `data`, which the caller has cleared (clearProjects).
// Sets each division's header facts and counters, projectCount and the identity order.
void readDivisions(DataSet& data, const std::vector<std::filesystem::path>& files,
                   const DivisionReadHooks& hooks);

// The checking read: the same files, limits and fatal messages, but nothing in
// `data` changes; each project goes to `handler` instead.
void readDivisionsChecking(const DataSet& data, const std::vector<std::filesystem::path>& files,
                           const CheckedProjectHandler& handler);

// Reads one division file's bytes into `data` as readDivisions does for division d.
void readDivisionFile(DataSet& data, int d, std::string_view bytes, std::string_view path,
                      const DivisionReadHooks& hooks);

// The marker lines of a project block: a line that begins with "DesEnd" ends the
// description; a line that is "End" alone (blanks around it aside) ends the block, so
// no description line may be either.
bool endsDescription(std::string_view line);
bool endsBlock(std::string_view line);

// The limit-report texts for a project's description lines and funding rows.
std::string descriptionLimitWhat(std::string_view tipNumber);
std::string fundingRowLimitWhat(std::string_view tipNumber);

}  // namespace tip
