// The run-time settings the data set carries: the write mode and window state of
// start-up, the edit confirmation, the print options and printer choice, and the
// funding-grid font styles. Each is read from its small settings file.
#pragma once

#include <optional>
#include <string>

namespace tip {

struct PrintSettings {
    int showDate = 0;
    int showTime = 0;
    int exitWhenDone = 0;
    int decimalPlaces = 0;
    bool individualPages = false;  // only the pages listed are printed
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
    // printer.def: the chosen printer's position in the list of installed printers, from
    // 1; none for the print file.
    std::optional<int> printerChoice;
    int lastDivisionPosition = 0;  // division.def: 0-based, -1 when none was chosen
    FontStyles fonts;

    bool isWriteEnabled() const { return writeMode == WriteMode::WriteEnabled; }
    bool asksToConfirmEdits() const { return confirmEdits == ConfirmEdits::Yes; }
};

}  // namespace tip
