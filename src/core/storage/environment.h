// What the program needs from the world around it, passed explicitly: the data
// directory, the program's own directory (drive.def and report files beside it),
// the current directory (the print file) and a clock that tests can fix.
#pragma once

#include <filesystem>
#include <functional>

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

    // The clock's reading, or the system's local time when no clock is set.
    DateTime now() const;
};

// The local time of the system clock.
DateTime systemNow();

}  // namespace tip
