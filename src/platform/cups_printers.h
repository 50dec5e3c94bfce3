// The system's printers through the CUPS spooler: its destinations are the installed
// printers (the queue's name is both the device name and the port). A job goes to a
// PCL printer's queue raw, so the spooler hands the PCL to the printer unchanged; a
// queue whose printer does not take PCL gets the stream's pages as a PDF document.
#pragma once

#include "storage/printer_system.h"

namespace tip {

class CupsPrinters : public PrinterSystem {
  public:
    std::vector<InstalledPrinter> installedPrinters() const override;
    // Sends `bytes` raw to a raw queue (one without a driver) or to a printer that lists
    // PCL among its document formats. A queue with a driver that lists PDF instead gets
    // the pages the bytes print (interpretPrintStream) as PDF, and nothing at all when
    // they print no page.
    std::string sendRaw(const std::string& port, const std::string& title,
                        std::string_view bytes) override;
};

}  // namespace tip
