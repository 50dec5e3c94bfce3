// The rules that keep the record operations and the project edit apart: each
// request checks the running operations in a fixed order and is refused with the
// first matching message.
#pragma once

#include <optional>
#include <string>

namespace tip {

// The operations that exclude each other, as the main window's flags hold them.
struct RunningOperations {
    bool editing = false;
    bool adding = false;
    bool changingNumber = false;
    bool deleting = false;
    bool moving = false;
};

enum class Request {
    AddProject,
    ChangeTipNumber,
    DeleteProjects,
    EditProject,  // Edit a Project and Edit by PIN
    MoveProject,
    DataWideUtility,  // busyCheck: Sort Projects and the funding and heading-year shifts
};

// The refusal message for `request`, or nothing when it may go on.
std::optional<std::string> refusalFor(Request request, const RunningOperations& running);

// busyCheck: the refusal of the data-wide utilities.
inline std::optional<std::string> busyCheck(const RunningOperations& running) {
    return refusalFor(Request::DataWideUtility, running);
}

}  // namespace tip
