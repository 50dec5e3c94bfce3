// How a step that may stop for a reason the user must read came out: the file writers,
// the check reports, the exports, the table and web jobs and the reading of a subset
// or side file. `error` is the message that stopped the step, naming the file, value
// or choice it stopped at, and is empty when the step did its work; ok() reads it.
// A step that makes something besides returns a struct that derives from Outcome and
// names what it made (the values read, the reports delivered, the pages that could
// not be written), so that every result is read the same way and told the same way.
#pragma once

#include <string>
#include <utility>

namespace tip {

struct Outcome {
    std::string error;
    bool ok() const { return error.empty(); }
};

// A step that tells the user what it did once it has done it (a check report or an
// export written: "The data is in the file …"), or why it stopped, never both.
struct CommandOutcome : Outcome {
    std::string message;
};

// The result of type `Result` stopped by `error`, with nothing made.
template <class Result = Outcome>
Result stoppedBy(std::string error) {
    Result result;
    result.error = std::move(error);
    return result;
}

// A command's step done, telling `message`.
inline CommandOutcome told(std::string message) {
    CommandOutcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

}  // namespace tip
