// The Write Enable dialog's OK as a rule on the settings: the write mode for the rest of
// the run, and the default the next start takes from write.def.
#pragma once

#include "model/settings.h"

namespace tip {

// What the user chose in the dialog: each mode as its frame shows it (the mode of the
// option checked, or the value the dialog opened with while neither option is checked).
struct WriteEnableChoice {
    WriteMode writeMode = WriteMode::ReadOnly;
    WriteMode defaultWriteMode = WriteMode::ReadOnly;
};

struct WriteEnableChange {
    bool writeModeChanged = false;  // the caller shows the new mode
    bool defaultChanged = false;    // the caller writes write.def
    bool operator==(const WriteEnableChange&) const = default;
};

// A read-only run becomes write-enabled when Write-Enabled was chosen, a write-enabled
// run read-only when Read-Only was chosen; any other write mode stays as it is. The
// default write mode takes the chosen one.
WriteEnableChange applyWriteEnableChoice(Settings& settings, const WriteEnableChoice& choice);

}  // namespace tip
