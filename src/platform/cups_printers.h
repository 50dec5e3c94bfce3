// The system's printers through the CUPS spooler: its destinations are the installed
// printers (the queue's name is both the device name and the port), and a job goes
// to a queue raw, so the spooler hands the PCL to the printer unchanged.
#pragma once

#include "storage/printer_system.h"

namespace tip {

class CupsPrinters : public PrinterSystem {
  public:
    std::vector<InstalledPrinter> installedPrinters() const override;
    std::string sendRaw(const std::string& port, const std::string& title,
                        std::string_view bytes) override;
};

}  // namespace tip
