// The commands of tip-batch, each run on a loaded data set and reporting on the two
// streams it is given. Each returns the program's exit code.
#pragma once

#include <ostream>
#include <string>

#include "model/data_set.h"
#include "storage/environment.h"

namespace tip::batch {

constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;    // read-only refusal, or a file that could not be written
constexpr int ExitDataError = 2;  // a fatal data error, or no data directory

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

int info(const DataSet& data, const Environment& environment, Streams io);
int pack(DataSet& data, const Environment& environment, Streams io);
int sort(DataSet& data, const Environment& environment, Streams io);
int shiftFundingCommand(DataSet& data, const Environment& environment, bool left, Streams io);
int shiftYearsCommand(DataSet& data, const Environment& environment, bool left, Streams io);
int integrity(const DataSet& data, const Environment& environment, Streams io);

}  // namespace tip::batch
