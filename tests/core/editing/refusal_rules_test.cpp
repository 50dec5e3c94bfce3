// The refusal rules of the mutually exclusive operations.
#include <gtest/gtest.h>

#include "editing/refusal_rules.h"

namespace tip {
namespace {

// Feeds flags of running operations to refusalFor and compares the sentence it returns, or an
// empty optional when nothing stands in the way. The flags are checked in an order that depends on
// the request, and the first one set decides the wording. busyCheck asks the same question without
// naming a request.
TEST(RefusalRules, FirstRunningOperationInTheRequestsOrderIsNamed) {
    // With all flags set, the answer shows which one a request checks first. The five operations
    // with a flag of their own name themselves; the data-wide utility has none and names adding.
    const RunningOperations all{
        .editing = true, .adding = true, .changingNumber = true, .deleting = true, .moving = true};
    struct Case {
        Request request;
        const char* whenAllRun;
        const char* whenEditing;
    } cases[] = {
        {Request::AddProject, "You are already adding a project.",
         "You may not add projects while there is one being edited."},
        {Request::ChangeTipNumber, "You are already changing a TIP number.",
         "You may not use this feature while there is a project being edited."},
        {Request::DeleteProjects, "You are already deleting a project.",
         "You may not delete projects while there is a project being edited."},
        {Request::EditProject, "You are already editing a project.",
         "You are already editing a project."},
        {Request::MoveProject, "You are already moving a project.",
         "You may not move projects while there is one being edited."},
        {Request::DataWideUtility, "You may not use this feature while adding a project.",
         "You may not use this feature while there is a project being edited."},
    };
    const RunningOperations editing{.editing = true};
    for (const Case& c : cases) {
        EXPECT_EQ(refusalFor(c.request, all), c.whenAllRun);
        EXPECT_EQ(refusalFor(c.request, editing), c.whenEditing);
        // With no flag set, no request is refused.
        EXPECT_EQ(refusalFor(c.request, RunningOperations{}), std::nullopt);
    }
}

TEST(RefusalRules, OrderMattersWithinARequest) {
    RunningOperations running;
    running.moving = true;
    running.deleting = true;
    // Both moving and deleting are set, but adding a project names the move, while a move request
    // names itself.
    EXPECT_EQ(refusalFor(Request::AddProject, running),
              "You may not add projects while there is one being moved.");
    EXPECT_EQ(refusalFor(Request::MoveProject, running), "You are already moving a project.");
    // Only deleting is left, so it now decides the answer.
    running.moving = false;
    EXPECT_EQ(busyCheck(running),
              "You may not use this feature while there is a project being deleted.");
    // Clears the flags left from above, so only the number change can cause the refusal.
    running = {};
    running.changingNumber = true;
    EXPECT_EQ(refusalFor(Request::EditProject, running),
              "You may not edit projects while a TIP number is being changed.");
}

}  // namespace
}  // namespace tip
