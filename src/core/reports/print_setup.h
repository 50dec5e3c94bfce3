// The settings a print job starts from: the installed printers as the system lists
// them, the printer choice and the output it leads to, and the rules of the Printer
// Setup dialog's options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "print/printer_system.h"

namespace tip {

// The output a printer choice leads to: "tip.out" for none (the print file), otherwise
// "LPT" and the choice's digits, until Print settles the chosen printer's port.
std::string outputTargetFor(std::optional<int> printerChoice);

// A port reported with a colon at its end is cut to its first four characters.
std::string portTarget(const std::string& port);

// The choice a pick from the printer list makes: the position (from 1) of the last
// installed printer of that device name; 0 when none has it.
int printerChoiceNamed(const std::vector<InstalledPrinter>& printers, std::string_view name);

// The port Print settles on: that of the first installed printer of that device name.
std::optional<std::string> portOfPrinterNamed(const std::vector<InstalledPrinter>& printers,
                                              std::string_view name);

// The choice the dialog opens with: clamped to the printers installed; none (the print
// file) when no printer is installed or none was chosen.
std::optional<int> openingPrinterChoice(std::optional<int> printerChoice, int installedCount);

// The date options: 0 "Don't Show Date or Time", 1 "Show Date Only", 2 "Show Date and Time".
int dateOption(const PrintSettings& settings);
void chooseDateOption(PrintSettings& settings, int option);

}  // namespace tip
