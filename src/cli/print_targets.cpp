/*
 * Turns the --printer and --pdf options into one output target before a job runs, and words where
 * its pages went afterwards. outputTargetFor writes the reason for a refusal itself and returns
 * nothing, so callers just pass on their exit code. deliveredTo gets the same two options after
 * the job and must choose between printer, PDF file and tip.out as outputTargetFor did.
 */
#include "print_targets.h"

#include "reports/print_delivery.h"
#include "reports/print_setup.h"

namespace tip::batch {
namespace {

// The port of the installed printer named by --printer; nothing, told, when the name
// is empty or no installed printer has it.
std::optional<std::string> printerPort(const Environment& environment, const std::string& name,
                                       Streams io) {
    if (name.empty()) {
        io.err << "--printer must name an installed printer; the name given is empty.\n";
        return std::nullopt;
    }
    auto port = portOfPrinterNamed(environment.installedPrinters(), name);
    if (!port) io.err << "The printer '" << name << "' is not installed.\n";
    return port;
}

}  // namespace

std::optional<std::string> outputTargetFor(const Environment& environment,
                                           const std::optional<std::string>& printer,
                                           const std::optional<std::string>& pdf, Streams io) {
    // Tested first, because the next test would take the printer and silently drop the PDF file.
    if (printer && pdf) {
        io.err << "--pdf and --printer cannot be given together: the pages go into a PDF file "
                  "or to a printer.\n";
        return std::nullopt;
    }
    if (printer) return printerPort(environment, *printer, io);
    if (!pdf) return "tip.out";
    if (pdf->empty()) {
        io.err << "--pdf must name a file; the name given is empty.\n";
        return std::nullopt;
    }
    return pdfTarget(*pdf);
}

std::string deliveredTo(const Environment& environment, const std::optional<std::string>& printer,
                        const std::optional<std::string>& pdf) {
    if (printer) return " on the printer '" + *printer + "'";
    // Joining keeps a full path as it is: from /work, "a.pdf" gives /work/a.pdf, but "/tmp/a.pdf"
    // stays /tmp/a.pdf.
    return " into " + (environment.currentDirectory / (pdf ? *pdf : "tip.out")).string();
}

std::string pageCountText(int pages) {
    return std::to_string(pages) + " page" + (pages == 1 ? "" : "s");
}

}  // namespace tip::batch
