#include "editing/write_enable.h"

namespace tip {

WriteEnableChange applyWriteEnableChoice(Settings& settings, const WriteEnableChoice& choice) {
    WriteEnableChange change;
    if (settings.writeMode == 0 && choice.writeMode == 1) {
        settings.writeMode = 1;
        change.writeModeChanged = true;
    } else if (settings.writeMode == 1 && choice.writeMode == 0) {
        settings.writeMode = 0;
        change.writeModeChanged = true;
    }
    change.defaultChanged = choice.defaultWriteMode != settings.defaultWriteMode;
    if (change.defaultChanged) settings.defaultWriteMode = choice.defaultWriteMode;
    return change;
}

}  // namespace tip
