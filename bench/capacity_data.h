// The capacity-size data set for benchmarks: 9 divisions holding 1000 projects, each
// with 21 description lines (one paragraph) and 10 funding rows, over the demo data
// set's reference tables and choice lists. Every project has the first project type,
// jurisdiction, municipality, functional class and air-quality status of the demo's
// lists, and the first ten fund sources.
#pragma once

#include <chrono>
#include <filesystem>

#include "storage/environment.h"

namespace tip::bench {

// Writes the data set into `directory` (created when missing). `demoDirectory`
// supplies every file but division.lst and the division files.
void writeCapacityDataSet(const std::filesystem::path& directory,
                          const std::filesystem::path& demoDirectory);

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
