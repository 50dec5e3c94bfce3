/*
 * Turns the printer choice and the date settings into what a print job uses, and back into dialog
 * options. Choices count printers from 1, and an absent choice means the print file. The functions
 * keep no state; callers pass in the printer list or settings.
 */
#include "reports/print_setup.h"

#include <algorithm>

namespace tip {

std::string outputTargetFor(std::optional<int> printerChoice) {
    return printerChoice ? "LPT" + std::to_string(*printerChoice) : "tip.out";
}

std::string portTarget(const std::string& port) {
    // "LPT1:" becomes "LPT1"; an empty port, or one without the closing colon, comes back
    // unchanged.
    return !port.empty() && port.back() == ':' ? port.substr(0, 4) : port;
}

int printerChoiceNamed(const std::vector<InstalledPrinter>& printers, std::string_view name) {
    int choice = 0;
    for (std::size_t i = 0; i < printers.size(); ++i) {
        if (printers[i].name == name) choice = static_cast<int>(i) + 1;
    }
    return choice;
}

std::optional<std::string> portOfPrinterNamed(const std::vector<InstalledPrinter>& printers,
                                              std::string_view name) {
    for (const InstalledPrinter& printer : printers) {
        if (printer.name == name) return printer.port;
    }
    return std::nullopt;
}

std::optional<int> openingPrinterChoice(std::optional<int> printerChoice, int installedCount) {
    // With three printers installed, choice 5 opens as 3; a choice of 0 opens as none.
    if (printerChoice && *printerChoice > 0 && installedCount > 0)
        return std::min(*printerChoice, installedCount);
    return std::nullopt;
}

int dateOption(const PrintSettings& settings) {
    if (!settings.showsDate()) return 0;
    return settings.showsTime() ? 2 : 1;
}

void chooseDateOption(PrintSettings& settings, int option) {
    if (option == 0) {
        settings.showDate = DateShown::No;  // showTime keeps its value
    } else {
        settings.showDate = DateShown::Yes;
        settings.showTime = option == 2 ? TimeShown::Yes : TimeShown::No;
    }
}

}  // namespace tip
