/*
 * Takes a finished report to the target its text names: the print file, a PDF file or an installed
 * printer. The file targets are recognised first, and any other text is looked up among the
 * installed printers. Failures come back as a message in the WriteStatus, and an empty status
 * means success. The question and the message about output files, and the printer reset, use the
 * same reading of the target.
 */
#include "reports/print_delivery.h"
#include "text/counted.h"

#include <charconv>

namespace tip {

namespace {

constexpr std::string_view PrintFile = "tip.out";
constexpr std::string_view PdfPrefix = "PDF:";

// The position n of a target "LPTn", or 0.
int lptPosition(const std::string& target) {
    // At least one character must follow "LPT", so "LPT" alone gives 0.
    if (target.size() < 4 || target.compare(0, 3, "LPT") != 0) return 0;
    int position = 0;
    const char* end = target.data() + target.size();
    auto [last, error] = std::from_chars(target.data() + 3, end, position);
    // The number must run to the end of the target: "LPT2" gives 2, "LPT2:" gives 0. A minus sign
    // is accepted here, so the caller checks the range.
    return error == std::errc() && last == end ? position : 0;
}

WriteStatus notInstalled(const std::string& outputTarget) {
    return {"The printer '" + outputTarget +
            "' is not installed.  Choose a printer in Printer Setup and print again."};
}

WriteStatus spool(const Environment& environment, const std::string& port, const std::string& title,
                  std::string_view bytes) {
    std::string reason = environment.printers->sendRaw(port, title, bytes);
    if (reason.empty()) return {};
    return {"The job could not be sent to the printer '" + port + "': " + reason + "."};
}

// A relative path is taken from the current directory, as the print file's is.
WriteStatus writePdf(const Environment& environment, const std::filesystem::path& file,
                     std::string_view report) {
    std::optional<std::string> pdf;
    std::string refusal;
    // Without a renderer both `pdf` and `refusal` stay empty, which leads to the general message
    // below; a refusal is worded to continue "the report ...".
    if (environment.renderer) pdf = environment.renderer->pdf(report, refusal);
    if (!pdf && !refusal.empty())
        return {"The PDF file " + file.string() + " could not be made: the report " + refusal +
                "."};
    if (!pdf) return {"The PDF file " + file.string() + " could not be made."};
    return replaceReportFile(file, *pdf);
}

}  // namespace

std::string pdfTarget(const std::filesystem::path& file) {
    return std::string(PdfPrefix) + file.string();
}

bool isPdfTarget(std::string_view outputTarget) {
    // The size must exceed the prefix, so a bare "PDF:" names no file and is treated as a printer
    // target.
    return outputTarget.size() > PdfPrefix.size() && outputTarget.starts_with(PdfPrefix);
}

std::filesystem::path pdfTargetFile(std::string_view outputTarget) {
    // Call only when isPdfTarget holds: the prefix is cut off by length, without being compared.
    return std::filesystem::path(outputTarget.substr(PdfPrefix.size()));
}

bool isFileTarget(std::string_view outputTarget) {
    return outputTarget == PrintFile || isPdfTarget(outputTarget);
}

std::optional<std::filesystem::path> outputFileOf(const Environment& environment,
                                                  std::string_view outputTarget) {
    std::filesystem::path file;
    if (outputTarget == PrintFile) {
        file = PrintFile;
    } else if (isPdfTarget(outputTarget)) {
        file = pdfTargetFile(outputTarget);
    } else {
        return std::nullopt;
    }
    // An absolute PDF path replaces the current directory in the join; a relative one is placed
    // under it. The normalising works on the text of the path, so the file need not exist.
    return std::filesystem::absolute(environment.currentDirectory / file).lexically_normal();
}

std::string replaceOutputFileQuestion(const std::filesystem::path& file) {
    return "The file '" + file.string() + "' already exists.  Do you want to replace it?";
}

std::string printedToFileMessage(std::string_view outputTarget, const std::filesystem::path& file) {
    const char* kind = isPdfTarget(outputTarget) ? "PDF file" : "print file";
    return std::string("The printout was written to the ") + kind + " '" + file.string() + "'.";
}

std::optional<std::string> printerPortFor(const std::vector<InstalledPrinter>& printers,
                                          const std::string& outputTarget) {
    // An exact port name wins over a position: a printer whose port is "LPT1" is found here even
    // when it stands third in the list.
    for (const InstalledPrinter& printer : printers) {
        if (printer.port == outputTarget) return printer.port;
    }
    int position = lptPosition(outputTarget);
    // Positions count from 1, so "LPT2" takes the second installed printer; 0, negative numbers
    // and those past the list find none.
    if (position >= 1 && position <= static_cast<int>(printers.size()))
        return nth(printers, position).port;
    return std::nullopt;
}

WriteStatus deliverReport(const Environment& environment, const std::string& outputTarget,
                          std::string_view report, const ReportJob& job) {
    if (outputTarget == PrintFile)
        return replaceReportFile(environment.currentDirectory / PrintFile, report);
    if (isPdfTarget(outputTarget))
        return writePdf(environment, environment.currentDirectory / pdfTargetFile(outputTarget),
                        report);
    auto port = printerPortFor(environment.installedPrinters(), outputTarget);
    if (!port) return notInstalled(outputTarget);
    if (!job.withFonts) return spool(environment, *port, job.title, report);
    // One job carries both, so that no other job can come between the fonts and
    // the report that uses them. A site without fonts.dnl prints with the
    // printer's own.
    std::string bytes =
        readWholeFile(resolveDataPath(environment.dataDirectory, "fonts.dnl")).value_or("");
    bytes += report;
    return spool(environment, *port, job.title, bytes);
}

WriteStatus resetPrinter(const Environment& environment, std::optional<int> printerChoice,
                         const std::string& outputTarget) {
    // A file target has no printer to reset, and that counts as success.
    if (printerChoice == 3 || isFileTarget(outputTarget)) return {};
    auto reset = readWholeFile(resolveDataPath(environment.dataDirectory, "resetprn.ops"));
    // This comes before the printer lookup, so without a readable resetprn.ops even a printer that
    // is not installed gives no error.
    if (!reset) return {};
    auto port = printerPortFor(environment.installedPrinters(), outputTarget);
    if (!port) return notInstalled(outputTarget);
    return spool(environment, *port, "Reset Printer", *reset);
}

}  // namespace tip
