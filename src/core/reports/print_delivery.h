// Where a finished report goes: the print file tip.out in the current directory, a
// PDF file of its pages, or an installed printer, whose queue takes the bytes raw. A
// printer gets the site's soft fonts (fonts.dnl of the data directory) ahead of a
// listing's first byte, and Reset Printer sends it resetprn.ops.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/environment.h"
#include "storage/file_access.h"

namespace tip {

// The port of the installed printer that an output target names: the target is
// either a printer's port, as Print settles it, or "LPT" and the printer's position
// in the list, as a printer choice gives it before Print. Nothing when no printer
// answers to it.
std::optional<std::string> printerPortFor(const std::vector<InstalledPrinter>& printers,
                                          const std::string& outputTarget);

// The output target of a PDF file: "PDF:" and the file's path. The print file and the
// printers never take that form (a spooler's queue name holds no colon before its end).
std::string pdfTarget(const std::filesystem::path& file);
bool isPdfTarget(std::string_view outputTarget);
std::filesystem::path pdfTargetFile(std::string_view outputTarget);

// The targets that receive a whole run of reports as one file: the print file and a
// PDF file. A printer takes each report as a job of its own.
bool isFileTarget(std::string_view outputTarget);

// The file a target writes into, as a full path: the print file in the current
// directory, or the PDF file a PDF target names (a relative one taken from the current
// directory). Nothing for a printer.
std::optional<std::filesystem::path> outputFileOf(const Environment& environment,
                                                  std::string_view outputTarget);

// Asked before a print replaces `file`, a file that the user did not choose for it.
std::string replaceOutputFileQuestion(const std::filesystem::path& file);

// Told once a print went into `file` (the print file or a PDF file, by `outputTarget`).
std::string printedToFileMessage(std::string_view outputTarget, const std::filesystem::path& file);

struct ReportJob {
    std::string title;       // the job's name in the printer's queue
    bool withFonts = false;  // fonts.dnl goes to the printer ahead of the report
};

// Writes the report into the print file when the target is "tip.out", its pages into
// the PDF file a PDF target names (replaced whole, or left as it was), else spools it
// to the printer the target names. The status names what failed: the print file, the
// PDF file, a printer that is not installed, or a job the spooler refused.
WriteStatus deliverReport(const Environment& environment, const std::string& outputTarget,
                          std::string_view report, const ReportJob& job);

// Reset Printer: resetprn.ops of the data directory, sent raw to the chosen printer.
// The third printer of the list never receives it, and neither does the print file.
// A missing resetprn.ops sends nothing, without a message, as with the soft fonts.
WriteStatus resetPrinter(const Environment& environment, std::optional<int> printerChoice,
                         const std::string& outputTarget);

}  // namespace tip
