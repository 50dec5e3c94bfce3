#include "storage/environment.h"

#include <ctime>

namespace tip {

DateTime systemNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min};
}

DateTime Environment::now() const {
    return clock ? clock() : systemNow();
}

std::vector<InstalledPrinter> Environment::installedPrinters() const {
    return printers ? printers->installedPrinters() : std::vector<InstalledPrinter>{};
}

}  // namespace tip
