// What the program needs from the world around it, passed explicitly: the data
// directory, the program's own directory (drive.def and report files beside it),
// the current directory (the print file), a clock that tests can fix, the system's
// printers and the renderer of PDF files; and how both front ends set it up at start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "print/printer_system.h"

namespace tip {

class RevisionStores;  // storage/revision_store.h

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
    std::shared_ptr<PrinterSystem> printers;     // none: no printer is installed
    std::shared_ptr<DocumentRenderer> renderer;  // none: no PDF can be made
    // Where the history of saves is kept; none: no history is kept (a test's choice).
    std::shared_ptr<const RevisionStores> history;
    // The program that saves, as the history names it: "tip" or "tip-batch".
    std::string programName;

    // The clock's reading, or the system's local time when no clock is set.
    DateTime now() const;
    // The installed printers, in the system's order.
    std::vector<InstalledPrinter> installedPrinters() const;
};

// The local time of the system clock.
DateTime systemNow();

// What a front end knows at start-up about where and when it runs.
struct EnvironmentOptions {
    std::optional<std::filesystem::path> programDirectory;  // --program-dir
    // TIP_PROGRAM_DIR, where the front end honours it: it yields to --program-dir.
    std::optional<std::filesystem::path> programDirectoryVariable;
    std::filesystem::path executableDirectory;           // executableDirectory()
    std::optional<std::filesystem::path> dataDirectory;  // --data
    std::optional<DateTime> now;                         // --now: the clock stands still there
};

// The directory of the running executable: where /proc/self/exe points, or `argv0`
// made absolute when that link cannot be read.
std::filesystem::path executableDirectory(const char* argv0);

// The environment a front end starts with: the program directory from --program-dir,
// else from TIP_PROGRAM_DIR, else the executable's directory; the process's current
// directory; the data directory when one was given (empty otherwise: drive.def
// names it); the clock fixed at `now` when given, else the system's. The printers
// are left for the front end to set.
Environment makeEnvironment(const EnvironmentOptions& options);

}  // namespace tip
