// How a command tells the outcome of a core step that writes files and returns a
// message for the user or an error: the message on standard output, or the error on
// standard error and ExitRefused.
#pragma once

#include "batch_commands.h"
#include "storage/outcome.h"

namespace tip::batch {

inline int reportOutcome(const CommandOutcome& result, Streams io) {
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    io.out << result.message << '\n';
    return ExitOk;
}

}  // namespace tip::batch
