// The run-time settings the data set carries: the write mode and window state of
// start-up, the edit confirmation, the print options and printer choice, and the
// funding-grid font styles. Each is read from its small settings file.
#pragma once

#include <optional>
#include <string>

namespace tip {

// The print options of defaults.def. The file holds each as a number; the enumerations
// name the values the reports act on. A number that names neither is kept as read and
// written back as it came; until it is changed it means no date, no time, no exit and
// three decimals (only 0 asks for whole numbers), every report and Printer Setup
// reading it alike.
enum class DateShown : int { No = 0, Yes = 1 };                // page headings carry the date
enum class TimeShown : int { No = 0, Yes = 1 };                // the date carries the time
enum class AfterPrinting : int { KeepRunning = 0, Exit = 1 };  // when a print job is done
enum class DecimalPlaces : int { None = 0, Three = 3 };        // amounts of Tables 3 to 7
enum class PageStart : int { FirstPage = 0, ChosenPage = 1 };  // "Start at Specific Page"

struct PrintSettings {
    DateShown showDate = DateShown::No;
    TimeShown showTime = TimeShown::No;  // read only while the date is shown
    AfterPrinting exitWhenDone = AfterPrinting::KeepRunning;
    DecimalPlaces decimalPlaces = DecimalPlaces::None;
    bool individualPages = false;  // only the pages listed are printed
    PageStart startPageMode = PageStart::FirstPage;
    // The number of the last page the latest listing formatted, until Printer Setup
    // opens again; defaults.def keeps it in the place of the start-page mode.
    std::optional<int> lastPageFormatted;

    bool showsDate() const { return showDate == DateShown::Yes; }
    bool showsTime() const { return showTime == TimeShown::Yes; }
    bool exitsWhenDone() const { return exitWhenDone == AfterPrinting::Exit; }
    bool wholeNumbers() const { return decimalPlaces == DecimalPlaces::None; }
    bool startsAtChosenPage() const { return startPageMode == PageStart::ChosenPage; }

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
