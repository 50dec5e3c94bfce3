// The commands that export the data: web, transmittal, compare, monitoring, export-csv
// and dot-check.
#include <memory>
#include <string>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "command_report.h"
#include "exports/dot_check.h"
#include "exports/project_monitoring.h"
#include "exports/public_site.h"
#include "exports/spreadsheet_export.h"
#include "exports/transmittal.h"
#include "exports/web_pages.h"

namespace tip::batch {
namespace {

// A message for standard output without the blank lines that end it in a message box.
std::string_view withoutTrailingLineBreaks(std::string_view message) {
    // Only the view is shortened, not the text it looks at, so the result is valid just as long as
    // the caller's message. "Done.\r\n\r\n" becomes "Done."; breaks between lines stay, and a
    // message of nothing but breaks becomes an empty view.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.remove_suffix(1);
    return message;
}

}  // namespace

// Takes the data set as non-const, unlike the other exports here. Its signature therefore does not
// fit addExport, and addExportCommands registers it through asDataSetCommand.
int web(DataSet& data, const Environment& environment, Streams io) {
    WebPagesResult result = buildWebPages(data, environment);
    // Told before the result is checked, so that the projects left without a page are named even
    // when the step then fails.
    if (!result.withoutPage.empty()) io.err << withoutPageMessage(result.withoutPage) << '\n';
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    // Of 120 projects with 3 left without a page the line tells 117. The cast keeps the
    // subtraction in int, since size() is unsigned.
    io.out << "Wrote the web pages of "
           << data.projectCount - static_cast<int>(result.withoutPage.size()) << " projects into "
           << (environment.programDirectory / "tiplist").string() << ".\n";
    return ExitOk;
}

// This export and the two after it leave the work to one core step and its outcome to
// reportOutcome, which picks the stream and the exit code. All three share the signature that
// addExport expects.
int transmittal(const DataSet& data, const Environment& environment, Streams io) {
    return reportOutcome(electronicTransmittal(data, environment), io);
}

int compare(const DataSet& data, const Environment& environment, Streams io) {
    return reportOutcome(compareWithRegion(data, environment), io);
}

int monitoring(const DataSet& data, const Environment& environment, Streams io) {
    return reportOutcome(writeMonitoringFiles(data, environment), io);
}

int exportCsv(const DataSet& data, const Environment& environment, const std::string& directory,
              Streams io) {
    // An empty name would be the current directory, which was not named.
    if (directory.empty()) {
        io.err << "export-csv must name a directory; the name given is empty.\n";
        return ExitRefused;
    }
    // A relative name is taken from the current directory; an absolute one stands as it is.
    std::filesystem::path into = environment.currentDirectory / directory;
    // With an error code is_directory does not throw. A missing path, a plain file and a path that
    // cannot be examined all give false and get the same message. The directory is not created
    // here.
    std::error_code error;
    if (!std::filesystem::is_directory(into, error)) {
        io.err << into.string()
               << " is not an existing directory: the spreadsheet files were "
                  "not written.\n";
        return ExitRefused;
    }
    WriteStatus status = writeSpreadsheetFiles(data, into);
    if (!status.ok()) {
        io.err << status.error << '\n';
        return ExitRefused;
    }
    // The two file names are spelled out here and not taken from the result, so they have to be
    // kept the same as those writeSpreadsheetFiles uses.
    io.out << "Wrote " << (into / "projects.csv").string() << " and "
           << (into / "funding.csv").string() << ".\n";
    return ExitOk;
}

int site(const DataSet& data, const Environment& environment, const std::string& directory,
         Streams io) {
    // The directory is handed on as typed, neither joined to the current directory nor tested
    // here, unlike in exportCsv. A refusal comes back in result.error.
    PublicSiteResult result = writePublicSite(data, environment, directory);
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    io.out << "Wrote the public site of " << result.projectPages << " projects; its first page is "
           << result.indexPage.string() << ".\n";
    return ExitOk;
}

int dotCheck(const DataSet& data, const Environment& environment, const std::string& dotFile,
             Streams io) {
    DotCheckResult result = checkDotSubmittal(data, environment, dotFile);
    // An empty message means that the file held no record. It is tested ahead of `failed`, because
    // otherwise an empty line would be printed and the exit code might tell a script that the
    // check was done.
    if (result.message.empty()) {
        // The editor shows nothing here and leaves only Cancel; a script is told.
        io.err << "The DOT file '" << dotFile << "' holds no record: nothing was checked.\n";
        return ExitRefused;
    }
    (result.failed ? io.err : io.out) << withoutTrailingLineBreaks(result.message) << '\n';
    // The same flag picks the stream above and the exit code here, so a message on standard error
    // goes with ExitRefused.
    return result.failed ? ExitRefused : ExitOk;
}

namespace {

// An export that takes no option.
void addExport(CommandLine& line, const char* name, const char* help,
               int (*run)(const DataSet&, const Environment&, Streams)) {
    // The lambda captures the function pointer by value, so it stays valid after this function
    // returns. It also adapts the signatures: the command gets a modifiable data set and a lock,
    // while `run` sees a const data set and no lock.
    onChosen(line.app().add_subcommand(name, help), line, DataUse::Read,
             [run](DataSet& data, const Environment& environment, const DataSetLock*, Streams io) {
                 return run(data, environment, io);
             });
}

// An export of one argument, `name` on the command line.
void addExportOf(CommandLine& line, const char* command, const char* help, const char* name,
                 const char* nameHelp,
                 int (*run)(const DataSet&, const Environment&, const std::string&, Streams)) {
    // CLI11 keeps a reference to this string and writes to it while parsing, long after this
    // function has returned. The callback shares ownership, so the string is still there both then
    // and when the command runs.
    auto value = std::make_shared<std::string>();
    auto* subcommand = line.app().add_subcommand(command, help);
    // The parser insists that the argument is present, but an empty text in quotes still counts as
    // present. This is why exportCsv tests for it itself.
    subcommand->add_option(name, *value, nameHelp)->required();
    onChosen(subcommand, line, DataUse::Read,
             [run, value](DataSet& data, const Environment& environment, const DataSetLock*,
                          Streams io) { return run(data, environment, *value, io); });
}

}  // namespace

void addExportCommands(CommandLine& line) {
    // Registered directly, since `web` does not have the signature that addExport takes.
    onChosen(line.app().add_subcommand(
                 "web",
                 "Web Pages: write LISTINGS.HTM, SORTTIP.HTM, SORTPIN.HTM and a page for every "
                 "project into tiplist in the program directory (made when missing)"),
             line, DataUse::Read, asDataSetCommand(web));
    addExport(line, "transmittal",
              "Electronic Transmittal: write the federally funded cells of program years 1-3 "
              "into transmit.txt and of the committed column into transcom.txt, in the program "
              "directory",
              transmittal);
    addExport(line, "compare",
              "Compare with Region: write the federally funded cells of the committed column and "
              "program years 1-5 into compare.txt in the program directory",
              compare);
    addExport(line, "monitoring",
              "Project Monitoring: write temp1.txt to temp5.txt and tempra.txt into the program "
              "directory, reading prjman.mon, enhfs.mon and enhance.mon from its directory data",
              monitoring);
    addExportOf(line, "export-csv",
                "Export for Spreadsheets: write projects.csv (a row a project, every field and "
                "its description) and funding.csv (a row a funded cell) into DIR, UTF-8 with CR "
                "LF, both or neither; a value a spreadsheet would take for a formula is written "
                "as text",
                "DIR", "An existing directory", exportCsv);
    // The argument is only described as the site's directory and not as an existing one, for
    // unlike export-csv this command accepts a directory that is missing.
    addExportOf(line, "site",
                "Public Site: write a static site of the data set into DIR (a project finder, a "
                "page a project, the program summary with charts, and the data as CSV and JSON) "
                "that works from any web host or straight from the disk; DIR must be missing, "
                "empty or a site written before, and is replaced whole or left as it was",
                "DIR", "The site's directory", site);
    addExportOf(line, "dot-check",
                "Check DOT Submittal: compare the DOT's file with the funded cells of program "
                "years 1 to 3 and write Missing.out, Conflicts.out and Extra.out (those that "
                "receive lines) into the program directory",
                "file", "The DOT's comma-separated file", dotCheck);
}

}  // namespace tip::batch
