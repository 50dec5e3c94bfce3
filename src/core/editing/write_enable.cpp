/*
 * Carries the dialog's choice into the settings and reports which of the two modes really changed,
 * so that the caller acts only on those.
 */
#include "editing/write_enable.h"

namespace tip {

WriteEnableChange applyWriteEnableChoice(Settings& settings, const WriteEnableChoice& choice) {
    WriteEnableChange change;
    using enum WriteMode;
    if (settings.writeMode == ReadOnly && choice.writeMode == WriteEnabled) {
        settings.writeMode = WriteEnabled;
        change.writeModeChanged = true;
    } else if (settings.writeMode == WriteEnabled && choice.writeMode == ReadOnly) {
        settings.writeMode = ReadOnly;
        change.writeModeChanged = true;
    }
    // Compared before the assignment below, which makes the two equal.
    change.defaultChanged = choice.defaultWriteMode != settings.defaultWriteMode;
    if (change.defaultChanged) settings.defaultWriteMode = choice.defaultWriteMode;
    return change;
}

}  // namespace tip
