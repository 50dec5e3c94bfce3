/*
 * Supplies what the program takes from the system at start-up: the local time, its own directory
 * and the current one. A clock set in the environment goes before the system's.
 */
#include "storage/environment.h"

#include <ctime>

namespace tip {

DateTime systemNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min};
}

DateTime Environment::now() const {
    return clock ? clock() : systemNow();
}

std::vector<InstalledPrinter> Environment::installedPrinters() const {
    return printers ? printers->installedPrinters() : std::vector<InstalledPrinter>{};
}

std::filesystem::path executableDirectory(const char* argv0) {
    std::error_code error;
    // With an error code passed, an unreadable link does not throw and argv0 is tried next.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0, error);
    return self.parent_path();
}

Environment makeEnvironment(const EnvironmentOptions& options) {
    Environment environment;
    if (options.programDirectory)
        environment.programDirectory = *options.programDirectory;
    else if (options.programDirectoryVariable)
        environment.programDirectory = *options.programDirectoryVariable;
    else
        environment.programDirectory = options.executableDirectory;
    environment.currentDirectory = std::filesystem::current_path();
    if (options.dataDirectory) environment.dataDirectory = *options.dataDirectory;
    // The clock keeps its own copy of the time, so it does not depend on the options living on.
    if (options.now) environment.clock = [t = *options.now] { return t; };
    return environment;
}

}  // namespace tip
