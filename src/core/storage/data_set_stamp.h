// When the files of a data set last changed: taken when the data set is read and
// again later, it tells whether another program saved the data set in between, so
// that a program that only read it does not save over those changes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/data_set.h"

namespace tip {

struct FileStamp {
    std::string path;
    std::int64_t size = -1;     // -1: the file is missing
    std::int64_t modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

using DataSetStamp = std::vector<FileStamp>;

// The stamps of years.prg, division.lst and every division file of `data`.
DataSetStamp stampDataSet(const DataSet& data, const std::filesystem::path& dataDirectory);

}  // namespace tip
