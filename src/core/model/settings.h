// The run-time settings the data set carries: the write mode and window state of
// start-up, the edit confirmation, the print options and printer choice, and the
// funding-grid font styles. Each is read from its small settings file.
#pragma once

#include <string>

namespace tip {

struct PrintSettings {
    int showDate = 0;
    int showTime = 0;
    int exitWhenDone = 0;
    int decimalPlaces = 0;
    int individualPages = 0;
    int startPageMode = 0;

    bool operator==(const PrintSettings&) const = default;
};

struct FontStyles {
    std::string fundSourceStyle = "Regular";
    std::string amountStyle = "Regular";
    std::string phaseStyle = "Regular";
};

// Each setting file holds a number; the enumerations name the values the program acts
// on. A file may hold another number: it stands for neither (a write mode other than 1 is
// read-only, but Write Enable does not change it; Confirm Edits shows neither option), and
// it is kept as read.
enum class WriteMode : int { ReadOnly = 0, WriteEnabled = 1 };
enum class ConfirmEdits : int { No = 0, Yes = 1 };  // ask before keeping or abandoning edits
enum class WindowState : int { Normal = 0, Maximized = 2 };

struct Settings {
    WriteMode writeMode = WriteMode::ReadOnly;
    WriteMode defaultWriteMode = WriteMode::ReadOnly;  // the value of write.def
    WindowState startWindowState = WindowState::Normal;
    ConfirmEdits confirmEdits = ConfirmEdits::No;
    PrintSettings print;
    int printerChoice = -1;        // 1-based printer position, -1 for the print file
    int lastDivisionPosition = 0;  // division.def: 0-based, -1 when none was chosen
    FontStyles fonts;

    bool isWriteEnabled() const { return writeMode == WriteMode::WriteEnabled; }
    bool asksToConfirmEdits() const { return confirmEdits == ConfirmEdits::Yes; }
};

}  // namespace tip
