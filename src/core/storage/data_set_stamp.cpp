/*
 * Records size and modification time of the data set's files in a fixed order, so that two stamps
 * can be compared as whole vectors.
 */
#include "storage/data_set_stamp.h"

#include <sys/stat.h>

#include "storage/file_access.h"

namespace tip {

namespace {

FileStamp stampOf(const std::filesystem::path& path) {
    FileStamp stamp{path.string()};
    struct stat status {};
    // Any failure of stat leaves size at -1, so a file that appears or vanishes later changes the
    // stamp.
    if (::stat(path.c_str(), &status) != 0) return stamp;
    stamp.size = status.st_size;
    // Widened before multiplying to keep the product in 64 bits: 2 s and 5 ns give 2000000005.
    stamp.modified = std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

DataSetStamp stampDataSet(const DataSet& data, const std::filesystem::path& dataDirectory) {
    DataSetStamp stamp;
    stamp.push_back(stampOf(resolveDataPath(dataDirectory, "years.prg")));
    stamp.push_back(stampOf(resolveDataPath(dataDirectory, "division.lst")));
    for (const Division& division : data.divisions)
        stamp.push_back(stampOf(resolveDataPath(dataDirectory, division.fileName)));
    return stamp;
}

}  // namespace tip
