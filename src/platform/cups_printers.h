// The system's printers through the CUPS spooler: its destinations are the installed
// printers (the queue's name is both the device name and the port). A job goes to a
// PCL printer's queue raw, so the spooler hands the PCL to the printer unchanged; a
// queue whose printer does not take PCL gets the stream's pages as a PDF document.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "print/printer_system.h"

namespace tip {

struct CupsCalls;  // the spooler's calls

class CupsPrinters : public PrinterSystem {
  public:
    // The spooler's shared library is loaded at the first use of a printer, not with
    // the program: it brings some thirty libraries with it, whose loading would cost
    // every run, most of which print nothing. Without it there are no printers, and a
    // job is refused with the reason.
    explicit CupsPrinters(std::string library = "libcups.so.2");
    ~CupsPrinters() override;

    std::vector<InstalledPrinter> installedPrinters() const override;
    // Sends `bytes` raw to a raw queue (one without a driver) or to a printer that lists
    // PCL among its document formats. A queue with a driver that lists PDF instead gets
    // the pages the bytes print (interpretPrintStream) as PDF, and nothing at all when
    // they print no page.
    std::string sendRaw(const std::string& port, const std::string& title,
                        std::string_view bytes) override;

  private:
    // The calls, loaded at the first use; nothing (and `error` set) when they cannot be.
    const CupsCalls* calls(std::string* error) const;

    std::string library_;
    mutable std::once_flag loading_;
    mutable std::unique_ptr<CupsCalls> calls_;
    mutable std::string loadError_;
};

}  // namespace tip
