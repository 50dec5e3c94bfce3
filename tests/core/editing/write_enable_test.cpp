// The rule by which the Write Enable dialog's OK changes the write mode and the
// default write mode.
#include <gtest/gtest.h>

#include "editing/write_enable.h"

namespace tip {
namespace {

TEST(WriteEnable, TheChoiceChangesOnlyTheModesItNames) {
    struct Case {
        const char* what;
        int writeMode, defaultWriteMode;
        int chosenWriteMode, chosenDefault;
        int newWriteMode;
        bool changed;
        int newDefault;
        bool defaultChanged;
    } cases[] = {
        {"read-only run made write-enabled", 0, 0, 1, 0, 1, true, 0, false},
        {"write-enabled run made read-only", 1, 1, 0, 1, 0, true, 1, false},
        {"read-only kept", 0, 1, 0, 1, 0, false, 1, false},
        {"write-enabled kept", 1, 0, 1, 0, 1, false, 0, false},
        {"default made write-enabled alone", 0, 0, 0, 1, 0, false, 1, true},
        {"default made read-only alone", 1, 1, 1, 0, 1, false, 0, true},
        {"both changed", 0, 0, 1, 1, 1, true, 1, true},
        {"an odd write mode is not changed to write-enabled", 5, 0, 1, 0, 5, false, 0, false},
        {"an odd write mode is not changed to read-only", 5, 0, 0, 0, 5, false, 0, false},
        {"an odd default takes the choice", 0, 7, 0, 0, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.writeMode = WriteMode{c.writeMode};
        settings.defaultWriteMode = WriteMode{c.defaultWriteMode};
        WriteEnableChange change = applyWriteEnableChoice(
            settings, {WriteMode{c.chosenWriteMode}, WriteMode{c.chosenDefault}});
        EXPECT_EQ(change, (WriteEnableChange{c.changed, c.defaultChanged})) << c.what;
        EXPECT_EQ(settings.writeMode, WriteMode{c.newWriteMode}) << c.what;
        EXPECT_EQ(settings.defaultWriteMode, WriteMode{c.newDefault}) << c.what;
    }
}

}  // namespace
}  // namespace tip
