/*
 * Answers whether a requested operation may start while others are running. refusalFor has
 * rulesFor pick the table that belongs to the request, walks it from the top and returns the text
 * beside the first flag that is set. A rule pairs a pointer to one bool of RunningOperations with
 * its message, so the order of the rows alone decides which message wins when several flags are
 * set. Nothing here sets or clears a flag; the caller passes in the current state.
 */
#include "editing/refusal_rules.h"

#include <array>
#include <utility>

namespace tip {
namespace {

using Flag = bool RunningOperations::*;
using Rule = std::pair<Flag, const char*>;
using Rules = std::array<Rule, 5>;

// A table has five rows, one for each bool of RunningOperations. A new operation needs a larger
// Rules and a row in every table: a row left out would hold a null member pointer, which
// refusalFor would then apply. The tables are static so that the returned reference outlives the
// call.
const Rules& rulesFor(Request request) {
    using R = RunningOperations;
    static const Rules add = {
        {{&R::adding, "You are already adding a project."},
         {&R::changingNumber, "You may not add projects while a TIP number is being changed."},
         {&R::moving, "You may not add projects while there is one being moved."},
         {&R::deleting, "You may not add projects while there is one being deleted."},
         {&R::editing, "You may not add projects while there is one being edited."}}};
    static const Rules change = {
        {{&R::changingNumber, "You are already changing a TIP number."},
         {&R::adding, "You may not use this feature while a project is being added."},
         {&R::moving, "You may not use this feature while there is a project being moved."},
         {&R::deleting, "You may not use this feature while there is a project being deleted."},
         {&R::editing, "You may not use this feature while there is a project being edited."}}};
    static const Rules remove = {
        {{&R::deleting, "You are already deleting a project."},
         {&R::adding, "You may not delete projects while a project is being added."},
         {&R::moving, "You may not delete projects while there is a project being moved."},
         {&R::changingNumber, "You may not delete projects while a TIP number is being changed."},
         {&R::editing, "You may not delete projects while there is a project being edited."}}};
    static const Rules edit = {
        {{&R::editing, "You are already editing a project."},
         {&R::changingNumber, "You may not edit projects while a TIP number is being changed."},
         {&R::moving, "You may not edit projects while there is one being moved."},
         {&R::deleting, "You may not edit projects while there is one being deleted."},
         {&R::adding, "You may not edit projects while there is one being added."}}};
    static const Rules move = {
        {{&R::moving, "You are already moving a project."},
         {&R::changingNumber, "You may not move projects while a TIP number is being changed."},
         {&R::deleting, "You may not move projects while there is one being deleted."},
         {&R::editing, "You may not move projects while there is one being edited."},
         {&R::adding, "You may not move projects while there is one being added."}}};
    // The data-wide utilities have no flag of their own, so this table has no "already" row and
    // starts with adding.
    static const Rules busy = {
        {{&R::adding, "You may not use this feature while adding a project."},
         {&R::changingNumber, "You may not use this feature while a TIP number is being changed."},
         {&R::moving, "You may not use this feature while there is a project being moved."},
         {&R::deleting, "You may not use this feature while there is a project being deleted."},
         {&R::editing, "You may not use this feature while there is a project being edited."}}};
    switch (request) {
        case Request::AddProject:
            return add;
        case Request::ChangeTipNumber:
            return change;
        case Request::DeleteProjects:
            return remove;
        case Request::EditProject:
            return edit;
        case Request::MoveProject:
            return move;
        // Leaves the switch for the return below it, so that the function returns a table on every
        // path.
        case Request::DataWideUtility:
            break;
    }
    return busy;
}

}  // namespace

std::optional<std::string> refusalFor(Request request, const RunningOperations& running) {
    // With adding and moving both set, a DeleteProjects request passes the deleting row and stops
    // at adding: "You may not delete projects while a project is being added."
    for (const auto& [flag, message] : rulesFor(request)) {
        if (running.*flag) return std::string(message);
    }
    return std::nullopt;
}

}  // namespace tip
