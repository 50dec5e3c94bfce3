// The capacity-size data set for benchmarks: 9 divisions holding 1000 projects, each
// with 21 description lines (one paragraph) and 10 funding rows, over the demo data
// set's reference tables and choice lists. Every project has the first project type,
// jurisdiction, municipality, functional class and air-quality status of the demo's
// lists, and the first ten fund sources.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "storage/environment.h"

namespace tip::bench {

// Writes the data set into `directory` (created when missing). `demoDirectory`
// supplies every file but division.lst and the division files.
void writeCapacityDataSet(const std::filesystem::path& directory,
                          const std::filesystem::path& demoDirectory);

// A directory made under the system's temporary directory, removed with everything in
// it when the object goes (a benchmark program's statics go at its exit).
struct TemporaryDirectory {
    explicit TemporaryDirectory(const std::string& prefix);
    TemporaryDirectory(TemporaryDirectory&& other) noexcept : path(std::move(other.path)) {
        other.path.clear();
    }
    TemporaryDirectory& operator=(TemporaryDirectory&&) = delete;
    ~TemporaryDirectory();
    std::filesystem::path path;
};

// A temporary directory holding the capacity-size data set over the demo data set,
// written on the first call.
const std::filesystem::path& capacityDataDirectory();

// The environment of a report or export over the capacity data set: its reports go
// into "program" beside the data (made when missing), and the clock stands still.
Environment capacityEnvironment();

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace tip::bench
