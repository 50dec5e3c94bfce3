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

struct Settings {
    int writeMode = 0;         // 1 write-enabled, 0 read-only
    int defaultWriteMode = 0;  // the value of write.def
    int startWindowState = 0;  // 2 maximized, 0 normal
    int confirmEdits = 0;      // 1: ask before keeping or abandoning edits
    PrintSettings print;
    int printerChoice = -1;        // 1-based printer position, -1 for the print file
    int lastDivisionPosition = 0;  // division.def: 0-based, -1 when none was chosen
    FontStyles fonts;

    bool isWriteEnabled() const { return writeMode == 1; }
};

}  // namespace tip
