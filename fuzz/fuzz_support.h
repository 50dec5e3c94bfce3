// What every fuzzer of a reader needs: the input as bytes, a reader run so that only
// the program's own DataError may end it, the report of a value that a round trip
// changed, and the demo data set that the exports compare fuzzed files with.
// A broken rule is printed to standard error and ends the process with abort(), which
// libFuzzer records as a crash together with the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "model/data_error.h"
#include "model/data_set.h"

namespace tip::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// `text` with every byte outside printable ASCII written as \r, \n, \t or \xNN, in
// double quotes, so that a difference shows in a terminal.
std::string escaped(std::string_view text);

// Prints "FUZZ FAILURE: " and `what`, then aborts.
[[noreturn]] void fail(std::string_view what);

// Aborts with both values when `first` and `second` differ: `what` names the value
// ("project 3 field 7") that writing and reading again changed.
void expectSame(std::string_view what, std::string_view first, std::string_view second);
void expectSame(std::string_view what, long long first, long long second);

// Checks a DataError that ended a read: its message is what the user is told, so it
// must be whole (it ends with a period, and holds no NUL byte that would end it early).
void checkOwnError(const DataError& error);

// Runs `read`, a reader given outside bytes. True when it returned; false when it ended with
// the program's own error (checked by checkOwnError). Any other exception escaping a
// reader is a fault: it aborts naming the exception.
template <typename Read>
bool loads(Read&& read) {
    try {
        read();
        return true;
    } catch (const DataError& error) {
        checkOwnError(error);
        return false;
    } catch (const std::exception& error) {
        fail(std::string("an exception other than the program's own error escaped the reader: ") +
             error.what());
    } catch (...) {
        fail("an exception of unknown type escaped the reader");
    }
}

// The reference tables a division file is read against: the fund sources and
// functional classes of the demo data set followed by those of the test fixture, so
// that the seeds of both read. Read once; the caller copies what it needs.
const DataSet& referenceTables();

// The demo data set (examples/demo), read once without touching its directory: the
// reference tables, division.lst and every division file.
const DataSet& demoDataSet();

// The first projects of the demo data set's first division (with the tables of the
// whole set): enough for the exports that compare fuzzed files with a data set, whose
// work grows with the projects times the records of the input.
const DataSet& smallDemoDataSet();

// Empties project slots 1..projectCount (the only ones a read can have touched) and
// the divisions, keeping the tables: far cheaper than a new DataSet for each input.
void resetProjects(DataSet& data, int divisionCount);

}  // namespace tip::fuzz
