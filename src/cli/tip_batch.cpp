// tip-batch: the data-wide commands of the TIP editor on a data directory, without a
// display, for scripting the yearly cycle, for tests and for benchmarks.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_arguments.h"
#include "batch_commands.h"
#include "model/data_error.h"
#include "platform/cups_printers.h"
#include "platform/pdf_writer.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"
#include "storage/load_data_set.h"
#include "storage/settings_files.h"

using namespace tip;

namespace {

constexpr int ExitUsage = 64;

const char* const OutOfMemoryMessage =
    "tip-batch ran out of memory and stopped before the command was done.  A file it was "
    "writing is left as it was; a save of division files is made whole or not at all.";

// An option given with an empty value is refused: it would otherwise read as not given.
bool refuseEmpty(const CLI::Option* option, const std::string& value, std::string_view what) {
    if (option->count() == 0 || !value.empty()) return false;
    std::cerr << option->get_name() << " must name " << what << "; the name given is empty.\n";
    return true;
}

const char* const PdfHelp =
    "Write the pages into this PDF file (replaced whole, or left as it was), as the printer "
    "would print them, in place of tip.out; not with --printer";

const char* const Footer = R"(Exit codes:
  0  the command did its work
  1  refused (the data set is read-only: write.def holds 0, or another program is
     changing it), an option's value, a table choice or a threshold amount cannot be
     used (the message names it), find was given no criterion, --pdf was given with
     --printer, a file could not be read or written (or a PDF file made), render-pcl
     was given the print file itself as the PDF file, a print stream passed a bound
     of the PDF files (below), a printer is not installed or did not take the job,
     monitoring or dot-check stopped, or diff could not load the earlier copy (the
     message is printed on standard error)
  2  a fatal data error (its message is printed on standard error), or no data directory
  3  diff: the data set differs from the earlier copy (the report says how)
  4  the command ran out of memory (the message is printed on standard error): no
     file is left half-written and the data set is no longer held
 64  the command line is wrong: an unknown command or option, a missing argument, or a
     direction other than left or right

The data directory is the one named in drive.def in the program directory unless --data
names another. Saving obeys write.def as the editor does. A command that saves (pack,
sort, shift-funding, shift-years, and integrity when write is enabled) holds the data set
for writing from before it loads until it ends: while another program (an editor with
write enabled, or another tip-batch) holds it, the command is refused with a message
naming that program. A save of several division files is all-or-nothing. A command that
holds the data set and finds a save stopped part-way completes it or takes it back first;
any other command reads the data set as that save leaves it and changes nothing; both say
so in a note. A save journal that names any file but the data set's division files and
the files a save makes beside them stops the load, and nothing is changed. The load's
warnings and notes go to standard error, so that standard output holds the command's
result alone.

A PDF file is made only of a print stream within bounds no report of the program comes
near: at most 10000 pages, a page of at most 200000 characters and 10000 separate
texts, a document of at most 64 MB, and for render-pcl a print file of at most 256 MB.)";

}  // namespace

static int run(int argc, char** argv) {
    CLI::App app{"tip-batch: run the TIP editor's data-wide commands on a data directory.",
                 "tip-batch"};
    app.footer(Footer);
    app.require_subcommand(1);

    std::string dataOption;
    std::string programOption;
    std::string nowOption;
    auto* dataFlag = app.add_option("--data", dataOption, "Data directory (overrides drive.def)");
    auto* programFlag = app.add_option(
        "--program-dir", programOption,
        "Program directory: where drive.def is looked up and the reports and exports "
        "are written (default: the directory of this executable)");
    auto* nowFlag = app.add_option("--now", nowOption,
                                   "Date and time for date stamps, as YYYY-MM-DDTHH:MM, a date of "
                                   "the calendar and a time of the 24-hour clock (default: the "
                                   "clock)");

    auto* infoCommand = app.add_subcommand(
        "info",
        "Load the data set; list each division with its project count and every project whose "
        "plan reference is not in planref.lst");
    auto* packCommand = app.add_subcommand(
        "pack", "Pack Funds: tidy every project's funding rows and save every division file");
    auto* sortCommand = app.add_subcommand(
        "sort", "Sort the projects of each division by TIP number and save every division file");
    std::string fundingDirection;
    auto* shiftFundingCommand = app.add_subcommand(
        "shift-funding", "Move every project's funding one year column left or right, then save");
    shiftFundingCommand->add_option("direction", fundingDirection, "left or right")
        ->required()
        ->check(CLI::IsMember({"left", "right"}));
    std::string yearsDirection;
    auto* shiftYearsCommand = app.add_subcommand(
        "shift-years",
        "Move the year headings of years.prg one year left (later) or right (earlier)");
    shiftYearsCommand->add_option("direction", yearsDirection, "left or right")
        ->required()
        ->check(CLI::IsMember({"left", "right"}));
    std::string pagesText;
    std::string startText;
    std::string subsetText;
    std::string printerText;
    std::string pdfText;
    auto* listingCommand = app.add_subcommand(
        "listing",
        "Print the project listing into tip.out in the current directory, into a PDF file with "
        "--pdf, or to a printer with --printer (print options from defaults.def); a value that "
        "cannot be used, or a page the listing does not have, leaves tip.out (or the PDF file) "
        "as it was");
    auto* pagesFlag = listingCommand->add_option(
        "--pages", pagesText,
        "Only these pages: page numbers from 1 up separated by commas, at most 200 (for example "
        "\"2, 4\"); each a page of the listing");
    auto* subsetFlag = listingCommand->add_option(
        "--subset", subsetText, "A subset file (*.sub): only its projects are printed");
    auto* printerFlag = listingCommand->add_option(
        "--printer", printerText,
        "Send the listing raw to this installed printer (a CUPS queue), with fonts.dnl of the "
        "data directory ahead of it, in place of tip.out");
    auto* pdfFlag = listingCommand->add_option("--pdf", pdfText, PdfHelp);
    auto* startFlag = listingCommand->add_option(
        "--start", startText,
        "Print from this page of the listing on (earlier pages are formatted, not printed); not "
        "with --pages");
    std::vector<std::string> tableChoices;
    std::string tablesPrinter;
    std::string tablesPdf;
    auto* tablesCommand = app.add_subcommand(
        "tables",
        "Summary Tables: print the chosen reports, each a job of its own, into tip.out in the "
        "current directory or into a PDF file with --pdf (all of them, one after the other), or "
        "to a printer with --printer (print options from defaults.def). Choices: 1 Table 1, 2 "
        "Table 2, 3 Table 3, 4 Table "
        "4, 5 Table 5, 6 Tables 6 and 7, 7 Miscellaneous Information, 8 Check Data (writes "
        "tipcheck.dat into the data directory), 9 Meridian; document: 1, 2, 3, 4 and 7");
    tablesCommand->add_option("choice", tableChoices, "1 to 9, or document")->required();
    auto* tablesPrinterFlag = tablesCommand->add_option(
        "--printer", tablesPrinter,
        "Send the reports raw to this installed printer (a CUPS queue), the tables with "
        "fonts.dnl of the data directory ahead of them, in place of tip.out");
    auto* tablesPdfFlag = tablesCommand->add_option("--pdf", tablesPdf, PdfHelp);
    std::string constructionPrinter;
    std::string constructionPdf;
    auto* constructionCommand = app.add_subcommand(
        "construction-table",
        "Summary Table 1 for Construction: print Modified Table 1 (phases C, S, F and V only) "
        "into tip.out in the current directory, into a PDF file with --pdf, or to a printer "
        "with --printer");
    auto* constructionPrinterFlag = constructionCommand->add_option(
        "--printer", constructionPrinter,
        "Send the table raw to this installed printer, with fonts.dnl ahead of it");
    auto* constructionPdfFlag = constructionCommand->add_option("--pdf", constructionPdf, PdfHelp);
    auto* planrefCommand = app.add_subcommand(
        "planref",
        "Plan References for Each Project: write planref.txt into the program directory");
    auto* raCommand = app.add_subcommand(
        "ra", "Responsible Agency for Each Project: write ra.txt into the program directory");
    std::string thresholdAmount;
    auto* thresholdCommand = app.add_subcommand(
        "threshold",
        "Projects Over Funding Threshold: write thresh.lst into the program directory, listing "
        "the federally aided projects whose five-year total is over AMOUNT million dollars");
    thresholdCommand->add_option("amount", thresholdAmount, "Million dollars, e.g. 5.0")
        ->required();
    auto* lettingCommand = app.add_subcommand(
        "letting",
        "Check Letting Dates: write badlets.lst into the program directory, listing the projects "
        "whose first construction funding is not in the year their letting date gives");
    auto* webCommand = app.add_subcommand(
        "web",
        "Web Pages: write LISTINGS.HTM, SORTTIP.HTM, SORTPIN.HTM and a page for every project "
        "into tiplist in the program directory (made when missing)");
    auto* transmittalCommand = app.add_subcommand(
        "transmittal",
        "Electronic Transmittal: write the federally funded cells of program years 1-3 into "
        "transmit.txt and of the committed column into transcom.txt, in the program directory");
    auto* compareCommand = app.add_subcommand(
        "compare",
        "Compare with Region: write the federally funded cells of the committed column and "
        "program years 1-5 into compare.txt in the program directory");
    auto* monitoringCommand = app.add_subcommand(
        "monitoring",
        "Project Monitoring: write temp1.txt to temp5.txt and tempra.txt into the program "
        "directory, reading prjman.mon, enhfs.mon and enhance.mon from its directory data");
    std::string csvDirectory;
    auto* exportCsvCommand = app.add_subcommand(
        "export-csv",
        "Export for Spreadsheets: write projects.csv (a row a project, every field and its "
        "description) and funding.csv (a row a funded cell) into DIR, UTF-8 with CR LF, both or "
        "neither; a value a spreadsheet would take for a formula is written as text");
    exportCsvCommand->add_option("DIR", csvDirectory, "An existing directory")->required();
    std::string dotFile;
    auto* dotCheckCommand = app.add_subcommand(
        "dot-check",
        "Check DOT Submittal: compare the DOT's file with the funded cells of program years 1 "
        "to 3 and write Missing.out, Conflicts.out and Extra.out (those that receive lines) "
        "into the program directory");
    dotCheckCommand->add_option("file", dotFile, "The DOT's comma-separated file")->required();
    auto* findCommand = app.add_subcommand(
        "find",
        "Find Projects: write the result line of every project that meets all the criteria "
        "given (its TIP number padded to 7 characters and the first paragraph of its "
        "description, CR LF) to standard output, in data-set order; with --print or --listing "
        "print the matches into tip.out in the current directory, into a PDF file with --pdf, "
        "or to a printer with --printer (print options from defaults.def), telling on standard "
        "error what was printed. Each value is trimmed of blanks; at least one criterion is "
        "needed");
    // The criteria given as text: each option's value goes into its member of the
    // request when the option is given.
    batch::FindRequest findRequest;
    struct FindText {
        const char* name;
        const char* help;
        std::optional<std::string>& into;
        std::string value{};
        CLI::Option* option = nullptr;
    };
    FindText findTexts[] = {
        {"--jurisdiction", "Jurisdiction: equal to the project's", findRequest.jurisdiction},
        {"--municipality", "Municipality: equal to the project's; not with --division",
         findRequest.municipality},
        {"--division", "Project Division: equal to the name of the project's division",
         findRequest.division},
        {"--fund-source", "Fund Source: the code of the fund source of one of its funding rows",
         findRequest.fundSource},
        {"--functional-class",
         "Functional Class: a code of fc.lst, equal to the project's; not with --route",
         findRequest.functionalClass},
        {"--route",
         "Street or Route: its first occurrence in the first paragraph of the description, "
         "followed by neither a letter nor a digit (NY 9 finds 'NY 9.', not 'NY 90')",
         findRequest.route},
        {"--air-quality", "Air Quality Status: equal to the project's", findRequest.airQuality},
        {"--type-group",
         "Project Type: the group number of an item of the list; every type code of the group "
         "is found",
         findRequest.typeGroup},
    };
    for (FindText& text : findTexts)
        text.option = findCommand->add_option(text.name, text.value, text.help);
    std::string findPrinter;
    findCommand->add_flag("--all-funds", findRequest.allFunds,
                          "Type of Funding: All Funds Sources (without it: Federal Funds Only, "
                          "a project needs a funding row of a fund source with a federal share)");
    findCommand->add_flag("--print", findRequest.print,
                          "Print the report of the matches with the criteria that found them");
    findCommand->add_flag("--listing", findRequest.listing,
                          "Print the project listing of the matching projects");
    auto* findPrinterFlag = findCommand->add_option(
        "--printer", findPrinter,
        "With --print or --listing: send the output raw to this installed printer (the "
        "listing with fonts.dnl of the data directory ahead of it) in place of tip.out");
    std::string findPdf;
    auto* findPdfFlag = findCommand->add_option(
        "--pdf", findPdf, "With --print or --listing: " + std::string(PdfHelp));
    auto* integrityCommand = app.add_subcommand(
        "integrity",
        "Check Data Integrity as the editor runs it: save the data set (with what the load "
        "repaired; not when read-only), read the division files again, test the coded "
        "fields against their lists, write baddata.lst and print the findings");
    std::string renderIn;
    std::string renderOut;
    auto* renderPclCommand = app.add_subcommand(
        "render-pcl",
        "Render PCL: write the pages of a print file the program wrote (tip.out, or what a "
        "printer was sent) into a PDF file, as the printer would print them; needs no data "
        "directory. The PDF file is replaced whole or left as it was; it may not be the print "
        "file itself, and a print file past the bounds of a PDF file (below) is refused");
    renderPclCommand->add_option("print-file", renderIn, "The print file (PCL) to read")
        ->required();
    renderPclCommand->add_option("pdf-file", renderOut, "The PDF file to write")->required();

    // The amendment report.
    batch::DiffRequest diffRequest;
    std::string diffFormat;
    std::string diffOutput;
    auto* diffCommand = app.add_subcommand(
        "diff",
        "Amendment report: compare the data set with an earlier copy in OLD_DIR and report the "
        "projects added, deleted, renumbered (matched by PIN), moved to another division or "
        "changed (fields, description lines, funding cells) and the net change in funding by "
        "fund source and year, to standard output or into a file; exit code 0 when nothing "
        "differs, 3 when something does");
    diffCommand
        ->add_option("old-dir", diffRequest.oldDirectory, "The earlier copy's data directory")
        ->required();
    auto* diffFormatFlag =
        diffCommand->add_option("--format", diffFormat, "text (the default), csv or html");
    auto* diffOutputFlag = diffCommand->add_option(
        "--output", diffOutput, "Write the report into this file (replaced whole)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return ExitUsage;
    }

    if (refuseEmpty(dataFlag, dataOption, "the data directory") ||
        refuseEmpty(programFlag, programOption, "the program directory")) {
        return batch::ExitRefused;
    }
    EnvironmentOptions options;
    options.executableDirectory = executableDirectory(argv[0]);
    if (programFlag->count() > 0) options.programDirectory = programOption;
    if (dataFlag->count() > 0) options.dataDirectory = dataOption;
    if (nowFlag->count() > 0) {
        options.now = batch::readDateTime(nowOption);
        if (!options.now) {
            std::cerr << "--now must be a date of the calendar and a time of the 24-hour clock "
                         "as YYYY-MM-DDTHH:MM, not '"
                      << nowOption << "'.\n";
            return batch::ExitRefused;
        }
    }
    Environment environment = makeEnvironment(options);
    environment.printers = std::make_shared<CupsPrinters>();
    environment.renderer = std::make_shared<PdfRenderer>();
    batch::ListingRequest listingRequest;
    if (pagesFlag->count() > 0) listingRequest.pages = pagesText;
    if (startFlag->count() > 0) listingRequest.startPage = startText;
    if (subsetFlag->count() > 0) listingRequest.subsetFile = subsetText;
    if (printerFlag->count() > 0) listingRequest.printer = printerText;
    if (pdfFlag->count() > 0) listingRequest.pdf = pdfText;
    batch::TableRequest tableRequest;
    tableRequest.choices = tableChoices;
    tableRequest.construction = constructionCommand->parsed();
    if (tablesPrinterFlag->count() > 0) tableRequest.printer = tablesPrinter;
    if (constructionPrinterFlag->count() > 0) tableRequest.printer = constructionPrinter;
    if (tablesPdfFlag->count() > 0) tableRequest.pdf = tablesPdf;
    if (constructionPdfFlag->count() > 0) tableRequest.pdf = constructionPdf;
    for (FindText& text : findTexts) {
        if (text.option->count() > 0) text.into = text.value;
    }
    if (findPrinterFlag->count() > 0) findRequest.printer = findPrinter;
    if (findPdfFlag->count() > 0) findRequest.pdf = findPdf;
    if (diffFormatFlag->count() > 0) diffRequest.format = diffFormat;
    if (diffOutputFlag->count() > 0) diffRequest.output = diffOutput;
    batch::Streams io{std::cout, std::cerr};
    // Rendering a print file reads no data set.
    if (*renderPclCommand) return batch::renderPcl(environment, renderIn, renderOut, io);
    if (environment.dataDirectory.empty()) {
        if (auto drive = readDriveDef(environment.programDirectory)) {
            environment.dataDirectory = *drive;
        } else {
            std::cerr << "No data directory: there is no drive.def in "
                      << environment.programDirectory.string()
                      << "; name the data directory with --data.\n";
            return batch::ExitDataError;
        }
    }

    bool saves = *packCommand || *sortCommand || *shiftFundingCommand || *shiftYearsCommand ||
                 *integrityCommand;
    DataSet data;
    std::unique_ptr<DataSetLock> held;
    try {
        // The data set is held before it is read, so that nobody saves it between this
        // command's load and its save.
        for (const std::string& note : readStartUpSettings(data, environment))
            std::cerr << "note: " << note << '\n';
        if (saves && data.settings.isWriteEnabled()) {
            LockAttempt attempt = lockDataSet(environment);
            if (!attempt.ok()) {
                std::cerr << attempt.refusal << '\n';
                return batch::ExitRefused;
            }
            if (!attempt.takenOver.empty()) std::cerr << "note: " << attempt.takenOver << '\n';
            held = std::move(attempt.lock);
        }
        LoadResult loaded = loadDataSet(data, environment, held.get());
        for (const std::string& warning : loaded.warnings)
            std::cerr << warning << '\n';
        for (const std::string& note : loaded.notes)
            std::cerr << "note: " << note << '\n';
        if (!loaded.recoveredSave.empty()) std::cerr << "note: " << loaded.recoveredSave << '\n';

        if (*infoCommand) return batch::info(data, environment, io);
        if (*packCommand) return batch::pack(data, environment, io);
        if (*sortCommand) return batch::sort(data, environment, io);
        if (*shiftFundingCommand)
            return batch::shiftFundingCommand(data, environment, fundingDirection == "left", io);
        if (*shiftYearsCommand)
            return batch::shiftYearsCommand(data, environment, yearsDirection == "left", io);
        if (*integrityCommand) return batch::integrity(data, environment, held.get(), io);
        if (*listingCommand) return batch::listing(data, environment, listingRequest, io);
        if (*tablesCommand || *constructionCommand)
            return batch::tables(data, environment, tableRequest, io);
        if (*planrefCommand) return batch::planReferences(data, environment, io);
        if (*raCommand) return batch::responsibleAgencies(data, environment, io);
        if (*thresholdCommand) return batch::threshold(data, environment, thresholdAmount, io);
        if (*lettingCommand) return batch::lettingDates(data, environment, io);
        if (*webCommand) return batch::web(data, environment, io);
        if (*transmittalCommand) return batch::transmittal(data, environment, io);
        if (*compareCommand) return batch::compare(data, environment, io);
        if (*monitoringCommand) return batch::monitoring(data, environment, io);
        if (*exportCsvCommand) return batch::exportCsv(data, environment, csvDirectory, io);
        if (*dotCheckCommand) return batch::dotCheck(data, environment, dotFile, io);
        if (*findCommand) return batch::findProjects(data, environment, findRequest, io);
        if (*diffCommand) return batch::diff(data, environment, diffRequest, io);
    } catch (const DataError& e) {
        std::cerr << e.what() << '\n';
        return batch::ExitDataError;
    }
    return ExitUsage;
}

// Memory that runs out ends the command with a message, not an abort: whatever held
// the data set or a half-written file has let go of it on the way out.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << OutOfMemoryMessage << '\n';
        return batch::ExitOutOfMemory;
    }
}
