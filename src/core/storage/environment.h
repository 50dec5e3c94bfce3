// What the program needs from the world around it, passed explicitly: the data
// directory, the program's own directory (drive.def and report files beside it),
// the current directory (the print file), a clock that tests can fix and the
// system's printers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "storage/printer_system.h"

namespace tip {

struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

struct Environment {
    std::filesystem::path dataDirectory;
    std::filesystem::path programDirectory;
    std::filesystem::path currentDirectory;
    std::function<DateTime()> clock;
    std::shared_ptr<PrinterSystem> printers;  // none: no printer is installed

    // The clock's reading, or the system's local time when no clock is set.
    DateTime now() const;
    // The installed printers, in the system's order.
    std::vector<InstalledPrinter> installedPrinters() const;
};

// The local time of the system clock.
DateTime systemNow();

}  // namespace tip
