// The rule by which the Write Enable dialog's OK changes the write mode and the
// default write mode.
#include <gtest/gtest.h>

#include "editing/write_enable.h"

namespace tip {
namespace {

// A row names the modes that are not read-only (0): those the run holds, those the
// dialog's options show, and those the run holds after OK, with what OK changed.
TEST(WriteEnable, TheChoiceChangesOnlyTheModesItNames) {
    using enum WriteMode;
    // Both values lie outside ReadOnly and WriteEnabled. They differ from each other so that a
    // mix-up between the run's mode and the default would show in the result.
    const WriteMode odd5{5}, odd7{7};
    // A field a row leaves out is ReadOnly or false, and that is still checked. "write-enabled run
    // made read-only" names neither chosenWriteMode nor newWriteMode, so it chooses ReadOnly and
    // expects ReadOnly. Designated initialisers must follow the order of these declarations.
    struct Case {
        const char* name;
        WriteMode writeMode = ReadOnly, defaultWriteMode = ReadOnly;
        WriteMode chosenWriteMode = ReadOnly, chosenDefault = ReadOnly;
        WriteMode newWriteMode = ReadOnly;
        bool changed = false;
        WriteMode newDefault = ReadOnly;
        bool defaultChanged = false;
    } cases[] = {
        {.name = "read-only run made write-enabled",
         .chosenWriteMode = WriteEnabled,
         .newWriteMode = WriteEnabled,
         .changed = true},
        {.name = "write-enabled run made read-only",
         .writeMode = WriteEnabled,
         .defaultWriteMode = WriteEnabled,
         .chosenDefault = WriteEnabled,
         .changed = true,
         .newDefault = WriteEnabled},
        {.name = "read-only kept",
         .defaultWriteMode = WriteEnabled,
         .chosenDefault = WriteEnabled,
         .newDefault = WriteEnabled},
        {.name = "write-enabled kept",
         .writeMode = WriteEnabled,
         .chosenWriteMode = WriteEnabled,
         .newWriteMode = WriteEnabled},
        {.name = "default made write-enabled alone",
         .chosenDefault = WriteEnabled,
         .newDefault = WriteEnabled,
         .defaultChanged = true},
        {.name = "default made read-only alone",
         .writeMode = WriteEnabled,
         .defaultWriteMode = WriteEnabled,
         .chosenWriteMode = WriteEnabled,
         .newWriteMode = WriteEnabled,
         .defaultChanged = true},
        {.name = "both changed",
         .chosenWriteMode = WriteEnabled,
         .chosenDefault = WriteEnabled,
         .newWriteMode = WriteEnabled,
         .changed = true,
         .newDefault = WriteEnabled,
         .defaultChanged = true},
        {.name = "an odd write mode is not changed to write-enabled",
         .writeMode = odd5,
         .chosenWriteMode = WriteEnabled,
         .newWriteMode = odd5},
        {.name = "an odd write mode is not changed to read-only",
         .writeMode = odd5,
         .newWriteMode = odd5},
        {.name = "an odd default takes the choice",
         .defaultWriteMode = odd7,
         .defaultChanged = true},
    };
    // The two modes follow different rules for odd values: a run at 5 stays at 5 whichever option
    // is chosen, while a default of 7 becomes the chosen ReadOnly and counts as changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.writeMode = c.writeMode;
        settings.defaultWriteMode = c.defaultWriteMode;
        // The settings are changed in place and the result only tells what changed. Both chosen
        // modes have one type, so swapping them would still compile: the run's mode comes first,
        // the default second.
        WriteEnableChange change =
            applyWriteEnableChoice(settings, {c.chosenWriteMode, c.chosenDefault});
        // The flags report a real change, not a difference from the choice: a run at 5 with
        // WriteEnabled chosen expects false.
        EXPECT_EQ(change.writeModeChanged, c.changed);
        EXPECT_EQ(change.defaultChanged, c.defaultChanged);
        EXPECT_EQ(settings.writeMode, c.newWriteMode);
        EXPECT_EQ(settings.defaultWriteMode, c.newDefault);
    }
}

}  // namespace
}  // namespace tip
