// The printers of the system the program runs on, as the reports see them: the
// installed printers in the system's order, and a queue that takes a job's bytes
// unchanged. The program's own implementation speaks to the print spooler; tests
// put a recording one in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tip {

struct InstalledPrinter {
    std::string name;  // the device name shown in the list
    std::string port;  // where the job goes
};

class PrinterSystem {
  public:
    virtual ~PrinterSystem() = default;

    virtual std::vector<InstalledPrinter> installedPrinters() const = 0;

    // Spools the print stream `bytes` raw (no filtering, no page set-up of the
    // spooler's own) to the queue named by a printer's port; a queue whose printer does
    // not take PCL may get the stream's pages in a language it takes instead. Returns
    // an empty text when the spooler took the job, else the reason it did not.
    virtual std::string sendRaw(const std::string& port, const std::string& title,
                                std::string_view bytes) = 0;
};

// Makes documents of print streams as the printer would print them: the program's own
// interprets the PCL and writes the pages into a PDF document itself (PdfWriter); tests
// put a recording one in its place.
class DocumentRenderer {
  public:
    virtual ~DocumentRenderer() = default;

    // The PDF document of the pages of `printStream`; nothing when it cannot be made,
    // and then `refusal` says why when the stream or its document passed a bound, to
    // follow "the report" ("prints more than 10000 pages, …"), and stays as it was
    // otherwise.
    virtual std::optional<std::string> pdf(std::string_view printStream, std::string& refusal) = 0;
};

}  // namespace tip
