// Subset files (*.sub in the data directory): the TIP numbers of a saved subset of
// projects, one a line, in project index order.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"
#include "storage/outcome.h"

namespace tip {

// The values of a subset file: one a line, blanks around it ignored, quotes removed,
// a comma ending it. A line longer than MaxLineLength is a DataError naming `path`.
std::vector<std::string> readSubsetValues(std::string_view bytes, std::string_view path);

// A subset file as read: its values, or why it could not be read.
struct SubsetFileRead : Outcome {
    std::vector<std::string> values;  // readSubsetValues of its bytes
};

// Reads the subset file `name` in `directory`: the editor's Get File names a file of
// the data directory, tip-batch's --subset one of the current directory or, with a
// folder in it, wherever that points. A file that cannot be read gives the message
// "The subset file 'NAME' cannot be read: " and the reason, naming it as given; one
// with a line too long, the message of readSubsetValues' refusal.
SubsetFileRead readSubsetFile(const std::filesystem::path& directory, const std::string& name);

// The TIP numbers of the projects a subset's values select, in project index order:
// for each value, the first project whose trimmed TIP number equals it.
std::vector<std::string> subsetMembers(const DataSet& data, const std::vector<std::string>& values);

// The bytes of a subset file holding these TIP numbers.
std::string subsetFileBytes(const std::vector<std::string>& tipNumbers);

}  // namespace tip
