// The commands that print: listing, tables and construction-table.
#include <memory>
#include <string>
#include "batch_arguments.h"

#include "batch_command_line.h"
#include "batch_commands.h"
#include "print_targets.h"
#include "reports/listing_job.h"
#include "reports/page_selection.h"
#include "reports/table_job.h"
#include "storage/subset_file.h"

namespace tip::batch {

// Fills a ListingJob from the request step by step and calls runListingJob once the options have
// been read. Each refusal writes its reason to io.err and returns ExitRefused at once, so of
// several bad options just the first is told: both page options together, then --pages, --start,
// --subset and last the output target.
int listing(DataSet& data, const Environment& environment, const ListingRequest& request,
            Streams io) {
    ListingJob job;
    // The job gets its own copy of the print settings, so setting individualPages below changes
    // this run and not the settings held in `data`.
    job.settings = data.settings.print;
    // How many pages the listing has comes back with the result of the run, so a page number that
    // is too high is told in the switch below and not where the option is read.
    job.pagesPastTheEnd = PagesPastTheEnd::Refuse;
    if (request.pages && request.startPage) {
        // Specify Pages offers one or the other.
        io.err << "--pages and --start cannot be given together: name the pages to print, or "
                  "the page to start at.\n";
        return ExitRefused;
    }
    if (request.pages) {
        // Text that cannot be read as page numbers gives no list at all, so one bad entry refuses
        // the whole option and nothing is printed from the good ones.
        std::optional<PageList> pages = readPageNumbers(*request.pages);
        if (!pages) {
            io.err << "--pages must be page numbers from 1 up separated by commas, at most "
                   << MaxListedPages << " of them (for example \"2, 4\"), not '" << *request.pages
                   << "'.\n";
            return ExitRefused;
        }
        job.settings.individualPages = true;
        job.pages = *pages;
    } else {
        // Set to false explicitly because the copied settings may have individualPages on; without
        // this, a run without --pages would still ask for individual pages, with a list nobody
        // gave.
        job.settings.individualPages = false;
    }
    if (request.startPage) {
        // Without --start this block is skipped and job.startPage keeps the value ListingJob gives
        // it.
        std::optional<int> start = readPageNumber(*request.startPage);
        if (!start) {
            io.err << "--start '" << *request.startPage << "': " << StartPageRefusal << '\n';
            return ExitRefused;
        }
        job.startPage = *start;
    }
    // An option that was not given and one given as an empty text are different cases: the first
    // prints without a subset, the second is refused here, before readSubsetFile sees the name.
    if (request.subsetFile && request.subsetFile->empty()) {
        io.err << "--subset must name a subset file; the name given is empty.\n";
        return ExitRefused;
    }
    if (request.subsetFile) {
        SubsetFileRead file = readSubsetFile(environment.currentDirectory, *request.subsetFile);
        if (!file.ok()) {
            io.err << file.error << '\n';
            return ExitRefused;
        }
        // The values read from the file are matched against the loaded data, so this needs both;
        // without --subset, job.subset stays as ListingJob made it.
        job.subset = subsetMembers(data, file.values);
    }
    std::optional<std::string> target =
        outputTargetFor(environment, request.printer, request.pdf, io);
    // outputTargetFor has already written the reason to io.err, so a message here would tell it
    // twice.
    if (!target) return ExitRefused;
    job.outputTarget = *target;
    ListingJobResult result = runListingJob(data, environment, job);
    // The three failing statuses return from inside the switch; Delivered alone leaves it and
    // reaches the closing message, so a new status needs a case of its own or it would be reported
    // as a success.
    switch (result.status) {
        case ListingJobStatus::StartPastTheEnd:
            io.err << "--start " << job.startPage << " is past the last page: the listing has "
                   << pageCountText(result.lastPage) << ".\n";
            return ExitRefused;
        case ListingJobStatus::PagePastTheEnd:
            // One page is named, the one in pages.highest, even if several of the pages asked for
            // lie past the end.
            io.err << "--pages names page " << job.pages.highest
                   << ", past the last page: the listing has " << pageCountText(result.lastPage)
                   << ".\n";
            return ExitRefused;
        case ListingJobStatus::NotDelivered:
            io.err << result.error << '\n';
            return ExitRefused;
        case ListingJobStatus::Delivered:
            break;
    }
    // The count is that of the whole listing, hence "Formatted": with --start 10 and a listing of
    // 12 pages, this says 12 pages although fewer are printed.
    io.out << "Formatted " << pageCountText(result.lastPage);
    // deliveredTo words the printer as " on the printer 'NAME'", which does not fit after
    // "Formatted N pages", so the printer has its own ending here. The other branch gets a text
    // that already begins with a space.
    if (!request.printer)
        io.out << deliveredTo(environment, request.printer, request.pdf) << ".\n";
    else
        io.out << " and sent them to the printer '" << *request.printer << "'.\n";
    return ExitOk;
}

// Serves both tables and construction-table: request.construction picks the kind of run, and then
// the choices are not looked at. As in listing, bad options are refused before the job runs, and
// the exit code is ExitRefused for a bad choice, a bad target or a failed job.
int tables(const DataSet& data, const Environment& environment, const TableRequest& request,
           Streams io) {
    TableJob job;
    job.settings = data.settings.print;
    if (request.construction) {
        job.kind = TableRunKind::ConstructionTable;
    } else {
        // readTableChoices puts the entry it could not take into `refused`, so the message can
        // quote it: the choices 2 and x are refused with "not 'x'", and no table is printed for
        // the 2.
        std::string refused;
        std::optional<TableSelection> selection = readTableChoices(request.choices, refused);
        if (!selection) {
            io.err << "A table choice is a number from 1 to " << table_choice::Count
                   << " or 'document', not '" << refused << "'.\n";
            return ExitRefused;
        }
        job.selection = *selection;
    }
    std::optional<std::string> target =
        outputTargetFor(environment, request.printer, request.pdf, io);
    if (!target) return ExitRefused;
    job.outputTarget = *target;
    // Messages of the job go to io.out, one a line, as the job hands them over, ahead of the
    // closing "Printed" line. The lambda holds its own copy of `io`, so it does not depend on the
    // parameter.
    job.tell = [io](const std::string& message) { io.out << message << '\n'; };
    TableMemory memory;  // a fresh run of the program
    TableJobResult result = runTableJob(data, environment, job, memory);
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    int count = result.reportsDelivered;
    // A run may succeed without delivering a report; it then ends with ExitOk and no line about
    // where reports went.
    if (count == 0) return ExitOk;
    // One report gives "Printed 1 report into ...", three give "Printed 3 reports into ...".
    io.out << "Printed " << count << " report" << (count == 1 ? "" : "s")
           << deliveredTo(environment, request.printer, request.pdf) << ".\n";
    return ExitOk;
}

namespace {

// The options of listing, as typed.
struct ListingOptions {
    TextOption pages;
    TextOption startPage;
    TextOption subsetFile;
    TextOption printer;
    TextOption pdf;

    // The values are matched to the members of ListingRequest by position, and all five have the
    // same type. A changed order here or there would still compile and would, for example, take
    // the printer name for the PDF file.
    ListingRequest request() const {
        return {pages.given(), startPage.given(), subsetFile.given(), printer.given(), pdf.given()};
    }
};

void addListingCommand(CommandLine& line) {
    // The parser fills these fields after this function has returned, and the command reads them
    // later still. The handler below therefore holds a share of the pointer, which keeps the
    // options alive until then.
    auto options = std::make_shared<ListingOptions>();
    auto* command = line.app().add_subcommand(
        "listing",
        "Print the project listing into tip.out in the current directory, into a PDF file with "
        "--pdf, or to a printer with --printer (print options from defaults.def); a value that "
        "cannot be used, or a page the listing does not have, leaves tip.out (or the PDF file) "
        "as it was");
    addTextOption(command, "--pages", options->pages,
                  "Only these pages: page numbers from 1 up separated by commas, at most 200 (for "
                  "example \"2, 4\"); each a page of the listing");
    addTextOption(command, "--subset", options->subsetFile,
                  "A subset file (*.sub): only its projects are printed");
    addTextOption(command, "--printer", options->printer,
                  "Send the listing raw to this installed printer (a CUPS queue), with fonts.dnl "
                  "of the data directory ahead of it, in place of tip.out");
    addTextOption(command, "--pdf", options->pdf, PdfHelp);
    addTextOption(command, "--start", options->startPage,
                  "Print from this page of the listing on (earlier pages are formatted, not "
                  "printed); not with --pages");
    // request() is called inside the lambda, when the command runs; called here, at registration,
    // it would see options that nobody has typed yet. The lock is left unnamed because listing has
    // no use for it.
    onChosen(command, line, DataUse::Read,
             [options](DataSet& data, const Environment& environment, const DataSetLock*,
                       Streams io) { return listing(data, environment, options->request(), io); });
}

// The options of tables and construction-table, as typed.
struct TableOptions {
    std::vector<std::string> choices;
    TextOption printer;
    TextOption pdf;
};

// Runs `options` as the table run of tables, or of construction-table with
// `construction`.
DataSetCommand tableRun(std::shared_ptr<TableOptions> options, bool construction) {
    // The lambda keeps the options alive through its copy of the pointer and builds the
    // TableRequest when it runs, after the command line has been read. For construction-table the
    // choices stay empty, which tables() accepts because it does not read them for that kind.
    return [options, construction](DataSet& data, const Environment& environment,
                                   const DataSetLock*, Streams io) {
        TableRequest request;
        request.choices = options->choices;
        request.construction = construction;
        request.printer = options->printer.given();
        request.pdf = options->pdf.given();
        return tables(data, environment, request, io);
    };
}

void addTablesCommand(CommandLine& line) {
    auto options = std::make_shared<TableOptions>();
    auto* command = line.app().add_subcommand(
        "tables",
        "Summary Tables: print the chosen reports, each a job of its own, into tip.out in the "
        "current directory or into a PDF file with --pdf (all of them, one after the other), or "
        "to a printer with --printer (print options from defaults.def). Choices: 1 Table 1, 2 "
        "Table 2, 3 Table 3, 4 Table "
        "4, 5 Table 5, 6 Tables 6 and 7, 7 Miscellaneous Information, 8 Check Data (writes "
        "tipcheck.dat into the data directory), 9 Meridian; document: 1, 2, 3, 4 and 7");
    // A name without dashes makes this a positional argument, and the vector behind it takes
    // several, as in "tables 1 3 document". The parser checks that there is at least one; whether
    // each is a usable choice is left to readTableChoices.
    command->add_option("choice", options->choices, "1 to 9, or document")->required();
    addTextOption(command, "--printer", options->printer,
                  "Send the reports raw to this installed printer (a CUPS queue), the tables with "
                  "fonts.dnl of the data directory ahead of them, in place of tip.out");
    addTextOption(command, "--pdf", options->pdf, PdfHelp);
    onChosen(command, line, DataUse::Read, tableRun(options, false));
}

void addConstructionTableCommand(CommandLine& line) {
    // The same options type as for tables, but no choice argument is added, so the vector stays
    // empty.
    auto options = std::make_shared<TableOptions>();
    auto* command = line.app().add_subcommand(
        "construction-table",
        "Summary Table 1 for Construction: print Modified Table 1 (phases C, S, F and V only) "
        "into tip.out in the current directory, into a PDF file with --pdf, or to a printer "
        "with --printer");
    addTextOption(command, "--printer", options->printer,
                  "Send the table raw to this installed printer, with fonts.dnl ahead of it");
    addTextOption(command, "--pdf", options->pdf, PdfHelp);
    // `true` is what sets this command apart from tables: it makes tables() run the construction
    // table.
    onChosen(command, line, DataUse::Read, tableRun(options, true));
}

}  // namespace

void addPrintCommands(CommandLine& line) {
    addListingCommand(line);
    addTablesCommand(line);
    addConstructionTableCommand(line);
}

}  // namespace tip::batch
