/*
 * Runs each tip-batch command on data and options it is handed, and turns the outcome into
 * messages and an exit code. A command first checks its options, then calls the editing, report,
 * export or storage function that does the work, then passes the result to a small reporter or
 * words it itself. Results go to io.out and refusals to io.err, except that find keeps io.out for
 * its matches and tells about printing on io.err. The commands keep no state of their own between
 * calls; what they share is the data set, the environment and the helpers that pick and name an
 * output target. Checks come before the work, so a mistyped option costs no output file.
 */
#include "batch_commands.h"

#include <algorithm>

#include "batch_arguments.h"
#include "editing/bulk_funding.h"
#include "editing/integrity_check.h"
#include "editing/sort_projects.h"
#include "exports/dot_check.h"
#include "exports/project_monitoring.h"
#include "exports/spreadsheet_export.h"
#include "exports/transmittal.h"
#include "exports/web_pages.h"
#include "reports/check_reports.h"
#include "reports/listing_job.h"
#include "reports/print_delivery.h"
#include "reports/print_setup.h"
#include "reports/project_listing.h"
#include "reports/table_job.h"
#include "search/find_projects.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"
#include "storage/reference_files.h"
#include "storage/save_data.h"
#include "storage/subset_file.h"
#include "text/blanks.h"
#include "text/numbers.h"

namespace tip::batch {
namespace {

// A message for standard output without the blank lines that end it in a message box.
std::string_view withoutTrailingLineBreaks(std::string_view message) {
    // Takes off line feeds and carriage returns in any mix from the end only; a message made of
    // nothing else becomes empty. The caller then adds the one line break it wants.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.remove_suffix(1);
    return message;
}

// Reports a save: the refusal or the files that could not be written.
int reportSave(const SaveResult& result, Streams io) {
    // A refused save prints the refusal alone, without a count of files.
    if (result.refused) {
        io.err << ReadOnlyRefusal << '\n';
        return ExitRefused;
    }
    for (const std::string& error : result.errors)
        io.err << error << '\n';
    // The count is told even after errors, so the output shows how much was written; the exit code
    // below still reports the failure.
    io.out << "Saved " << result.filesWritten << " division file"
           << (result.filesWritten == 1 ? "" : "s") << ".\n";
    return result.errors.empty() ? ExitOk : ExitRefused;
}

// Returns true when the command must stop. The commands that change the data call it before the
// change, so a read-only data set is not followed by a line claiming the work was done.
bool refuseWhenReadOnly(const DataSet& data, Streams io) {
    if (data.settings.isWriteEnabled()) return false;
    io.err << ReadOnlyRefusal << '\n';
    return true;
}

// The port of the installed printer named by --printer; nothing, told, when the name
// is empty or no installed printer has it.
std::optional<std::string> printerPort(const Environment& environment, const std::string& name,
                                       Streams io) {
    if (name.empty()) {
        io.err << "--printer must name an installed printer; the name given is empty.\n";
        return std::nullopt;
    }
    auto port = portOfPrinterNamed(environment.installedPrinters(), name);
    // An unknown name falls through to the return below with an empty port, so the caller sees the
    // same answer as for an empty name.
    if (!port) io.err << "The printer '" << name << "' is not installed.\n";
    return port;
}

// The output target of a command that prints: the printer of --printer, the PDF file of
// --pdf, or else the print file; nothing, told, when the options cannot be used.
std::optional<std::string> outputTargetFor(const Environment& environment,
                                           const std::optional<std::string>& printer,
                                           const std::optional<std::string>& pdf, Streams io) {
    // Tested first, because the printer would otherwise win silently and no PDF would be made.
    if (printer && pdf) {
        io.err << "--pdf and --printer cannot be given together: the pages go into a PDF file "
                  "or to a printer.\n";
        return std::nullopt;
    }
    if (printer) return printerPort(environment, *printer, io);
    // Neither option given: the pages go into the usual print file, which deliveredTo names in the
    // same way.
    if (!pdf) return "tip.out";
    if (pdf->empty()) {
        io.err << "--pdf must name a file; the name given is empty.\n";
        return std::nullopt;
    }
    return pdfTarget(*pdf);
}

// Where a report went: the print file or the PDF file, in the current directory unless
// named by a full path, or the printer named.
std::string deliveredTo(const Environment& environment, const std::optional<std::string>& printer,
                        const std::optional<std::string>& pdf) {
    // Must be given the same options as outputTargetFor, and tests them in the same order, so that
    // the message names the place the pages went to.
    if (printer) return " on the printer '" + *printer + "'";
    // Joining with a full path gives that path alone, so a PDF file named in full is shown as
    // typed, without the current directory before it.
    return " into " + (environment.currentDirectory / (pdf ? *pdf : "tip.out")).string();
}

std::string pageCountText(int pages) {
    return std::to_string(pages) + " page" + (pages == 1 ? "" : "s");
}

int reportCheck(const CheckReportResult& result, Streams io) {
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    io.out << result.message << '\n';
    return ExitOk;
}

}  // namespace

int info(const DataSet& data, const Environment& environment, Streams io) {
    io.out << "Data directory: " << environment.dataDirectory.string() << '\n';
    io.out << "Mode: " << (data.settings.isWriteEnabled() ? "write-enabled" : "read-only") << '\n';
    io.out << "Year headings:";
    // Columns count from 1. The first takes a blank and the later ones a bar, giving a line such
    // as "Year headings: 2026 | 2027".
    for (int c = 1; c <= YearColumnCount; ++c)
        io.out << (c == 1 ? " " : " | ") << yearColumnHeading(data, c);
    io.out << '\n';
    io.out << "Divisions: " << data.divisionCount() << '\n';
    for (int d = 1; d <= data.divisionCount(); ++d) {
        const Division& division = data.division(d);
        io.out << "  " << division.number << "  " << division.name << "  (prefix "
               << division.tipPrefix << ", kind " << division.kind << ", " << division.fileName
               << "): " << division.projectCount << " project"
               << (division.projectCount == 1 ? "" : "s") << '\n';
    }
    io.out << "Projects: " << data.projectCount << '\n';
    // The list holds project indexes, which are turned into TIP numbers when printed. Finding some
    // is a result to show, not a failure: the command still ends with ExitOk.
    std::vector<int> invalid = checkPlanReferences(data);
    if (invalid.empty()) {
        io.out << "Invalid plan references: none\n";
        return ExitOk;
    }
    io.out << "Invalid plan references:\n";
    for (int p : invalid) {
        io.out << "  " << data.project(p).tipNumber() << "  '"
               << data.project(p).field(field::planReference) << "'\n";
    }
    return ExitOk;
}

// There is no read-only test here, unlike in sort: packFunds answers with a SaveResult, and
// reportSave tells a refusal from it.
int pack(DataSet& data, const Environment& environment, Streams io) {
    return reportSave(packFunds(data, environment), io);
}

int sort(DataSet& data, const Environment& environment, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    // The sort works on the data in memory; nothing reaches the division files until saveData
    // below. The count line is therefore printed before it is known whether the save succeeds, and
    // reportSave follows with that.
    sortProjects(data, DivisionMarks::MarkModified);
    io.out << "Sorted " << data.projectCount << " projects.\n";
    return reportSave(saveData(data, environment), io);
}

int shiftFundingCommand(DataSet& data, const Environment& environment, bool left, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    // Changes the amounts in memory only, as sort does with the order; the saveData call at the
    // end writes them out.
    shiftFunding(data, left ? ShiftDirection::Left : ShiftDirection::Right);
    io.out << "Moved each project's funding one column to the " << (left ? "left" : "right")
           << ".\n";
    return reportSave(saveData(data, environment), io);
}

int shiftYearsCommand(DataSet& data, const Environment& environment, bool left, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    // Unlike the funding shift, this calls no saveData: shiftYearHeadings is given the environment
    // and returns a write status. The new headings are printed only once that status is good.
    WriteStatus status =
        shiftYearHeadings(data, environment, left ? ShiftDirection::Left : ShiftDirection::Right);
    if (!status.ok()) {
        io.err << status.error << '\n';
        return ExitRefused;
    }
    io.out << "Year headings:";
    for (int c = 1; c <= YearColumnCount; ++c)
        io.out << (c == 1 ? " " : " | ") << data.yearHeading(c);
    io.out << '\n' << NewYearHeadingsMessage << '\n';
    return ExitOk;
}

int integrity(DataSet& data, const Environment& environment, const DataSetLock* writer,
              Streams io) {
    // As the editor does: the data is saved first, with what the load repaired, so
    // that both check the same files; a data set that may not be saved is checked as
    // its files stand.
    bool repaired = data.anyModified();
    IntegrityStages stages;
    bool saveFailed = false;
    // Called from inside checkDataIntegrity with the result of the save. It captures locals by
    // reference, so it is valid only until this function returns; saveFailed carries its finding
    // to the exit code.
    stages.saved = [&](const SaveResult& result) {
        // A refusal is worth a note only when the load had repaired something; otherwise the files
        // already hold what is in memory.
        if (result.refused && repaired) {
            io.err << "note: The data set is read-only, so what the load repaired (told above) "
                      "was not saved: the check reads the division files as they stand.\n";
        }
        for (const std::string& error : result.errors)
            io.err << error << '\n';
        // A refused save is not counted as a failure here. Only files that could not be written
        // change the exit code.
        saveFailed = !result.errors.empty();
        if (result.filesWritten > 0) {
            io.err << "note: Saved " << result.filesWritten << " division file"
                   << (result.filesWritten == 1 ? "" : "s") << " before checking them.\n";
        }
    };
    // The lock may be null, when writing is not enabled, and is handed on as it came.
    IntegrityRun run = checkDataIntegrity(data, environment, writer, stages);
    const IntegrityReport& report = run.report;
    for (const IntegrityReport::Event& event : report.events)
        io.out << event.text << '\n';
    // The events found so far are already printed at this point; the closing message is left out,
    // since the report could not be written.
    if (!report.writeError.empty()) {
        io.err << report.writeError << '\n';
        return ExitRefused;
    }
    io.out << integrityFinalMessage(report) << '\n';
    // The check still runs to its end and prints its findings after a failed save, but the command
    // must not report success.
    return saveFailed ? ExitRefused : ExitOk;
}

int listing(DataSet& data, const Environment& environment, const ListingRequest& request,
            Streams io) {
    ListingJob job;
    job.settings = data.settings.print;
    // A page past the end is refused, not skipped, and comes back as one of the two PastTheEnd
    // statuses handled below.
    job.pagesPastTheEnd = PagesPastTheEnd::Refuse;
    if (request.pages && request.startPage) {
        // Specify Pages offers one or the other.
        io.err << "--pages and --start cannot be given together: name the pages to print, or "
                  "the page to start at.\n";
        return ExitRefused;
    }
    if (request.pages) {
        std::optional<PageList> pages = readPageNumbers(*request.pages);
        if (!pages) {
            io.err << "--pages must be page numbers from 1 up separated by commas, at most "
                   << MaxListedPages << " of them (for example \"2, 4\"), not '" << *request.pages
                   << "'.\n";
            return ExitRefused;
        }
        // Set either way, because the print settings copied above may hold the choice saved with
        // the data set; the command line alone decides.
        job.settings.individualPages = true;
        job.pages = *pages;
    } else {
        job.settings.individualPages = false;
    }
    if (request.startPage) {
        std::optional<int> start = readPageNumber(*request.startPage);
        if (!start) {
            io.err << "--start '" << *request.startPage << "': " << StartPageRefusal << '\n';
            return ExitRefused;
        }
        job.startPage = *start;
    }
    // An empty name is caught before the path is joined, where it would stand for the current
    // directory itself.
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
        // The values are matched against the loaded projects, so the job is given members of the
        // data set and not the raw lines of the file.
        job.subset = subsetMembers(data, file.values);
    }
    // The last check before the job runs. A bad page list, start page or subset has already
    // returned by now.
    std::optional<std::string> target =
        outputTargetFor(environment, request.printer, request.pdf, io);
    if (!target) return ExitRefused;
    job.outputTarget = *target;
    ListingJobResult result = runListingJob(data, environment, job);
    // lastPage is the length of the whole listing. With 5 pages and --start 7 the message reads
    // "--start 7 is past the last page: the listing has 5 pages."
    switch (result.status) {
        case ListingJobStatus::StartPastTheEnd:
            io.err << "--start " << job.startPage << " is past the last page: the listing has "
                   << pageCountText(result.lastPage) << ".\n";
            return ExitRefused;
        case ListingJobStatus::PagePastTheEnd:
            // The highest page typed is enough to name: for "2, 9, 4" and a listing of 5 pages it
            // is 9 that the message shows.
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
    io.out << "Formatted " << pageCountText(result.lastPage);
    // The printer has its own wording below, so deliveredTo is used here for files only.
    if (!request.printer)
        io.out << deliveredTo(environment, request.printer, request.pdf) << ".\n";
    else
        io.out << " and sent them to the printer '" << *request.printer << "'.\n";
    return ExitOk;
}

int tables(const DataSet& data, const Environment& environment, const TableRequest& request,
           Streams io) {
    TableJob job;
    job.settings = data.settings.print;
    // The construction table needs no choices: the request's choices are neither read nor checked
    // in that case.
    if (request.construction) {
        job.kind = TableRunKind::ConstructionTable;
    } else {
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
    // The job calls this while it runs, so its messages come out before the closing count. The
    // streams are captured by value, which copies only the references to them.
    job.tell = [io](const std::string& message) { io.out << message << '\n'; };
    TableMemory memory;  // a fresh run of the program
    TableJobResult result = runTableJob(data, environment, job, memory);
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    int count = result.reportsDelivered;
    // No report delivered is no error; the command ends well but leaves out a line that would name
    // a file nothing was printed into.
    if (count == 0) return ExitOk;
    io.out << "Printed " << count << " report" << (count == 1 ? "" : "s")
           << deliveredTo(environment, request.printer, request.pdf) << ".\n";
    return ExitOk;
}

namespace {

// A criterion of find given as text: its option, its value as typed, and the member
// of the criteria that takes it trimmed.
struct TextCriterion {
    const char* option;
    // A reference into the request, not a copy, so the table must not outlive the request it was
    // built from.
    const std::optional<std::string>& value;
    // A pointer to member lets one loop trim, store and check each text option, whichever field of
    // the criteria it fills.
    std::string FindCriteria::*member;
};

// The items of "Project Type:" as --type-group names them: "1 (Bridge Work)".
std::string typeGroupChoices(const std::vector<TypeGroup>& groups) {
    std::string choices;
    for (const TypeGroup& group : groups) {
        if (!choices.empty()) choices += ", ";
        choices += std::to_string(group.groupNumber) + " (" + group.text + ")";
    }
    // Without groups the refusal says so, where an empty list would leave a gap in the sentence.
    return choices.empty() ? "none: the project-type table offers no group" : choices;
}

// Expects text that is already trimmed: it tests only for empty, so blanks count as a value unless
// the caller removed them.
bool refuseBlank(const char* option, std::string_view value, Streams io) {
    if (!value.empty()) return false;
    io.err << option << " needs a value; the value given is empty or blank.\n";
    return true;
}

// The criteria that the options give, as the Find dialog would hold them; nothing (and
// told) when an option cannot stand in the dialog.
std::optional<FindCriteria> readFindCriteria(const DataSet& data, const FindRequest& request,
                                             Streams io) {
    // Filled step by step and returned only when all the checks pass. Each option's own value is
    // checked first, then whether any criterion was given, then the pairs that exclude each other,
    // then the functional class against the data.
    FindCriteria criteria;
    const TextCriterion texts[] = {
        {"--jurisdiction", request.jurisdiction, &FindCriteria::jurisdiction},
        {"--municipality", request.municipality, &FindCriteria::municipality},
        {"--division", request.division, &FindCriteria::division},
        {"--fund-source", request.fundSource, &FindCriteria::fundSource},
        {"--functional-class", request.functionalClass, &FindCriteria::functionalClass},
        {"--route", request.route, &FindCriteria::streetOrRoute},
        {"--air-quality", request.airQuality, &FindCriteria::airQuality},
    };
    for (const TextCriterion& text : texts) {
        if (!text.value) continue;
        // A blank value would read as a criterion not given and widen the search.
        criteria.*text.member = trimmed(*text.value);
        if (refuseBlank(text.option, criteria.*text.member, io)) return std::nullopt;
    }
    if (request.typeGroup) {
        std::string typed = trimmed(*request.typeGroup);
        if (refuseBlank("--type-group", typed, io)) return std::nullopt;
        std::vector<TypeGroup> groups = typeGroups(data);
        // Text that is no number leaves this empty. The search below then matches no group, so
        // "abc" and an unknown number end in the same refusal.
        std::optional<int> number = digitsValue(typed);
        auto item = std::find_if(groups.begin(), groups.end(), [&](const TypeGroup& group) {
            return number && group.groupNumber == *number;
        });
        if (item == groups.end()) {
            io.err << "--type-group must be a group number of Project Type: "
                   << typeGroupChoices(groups) << "; not '" << typed << "'.\n";
            return std::nullopt;
        }
        criteria.projectType = *item;
    }
    // Always set to one of the two, so it cannot show whether the user asked for anything. The
    // test that follows works only because empty() leaves it out of account.
    criteria.typeOfFunding = request.allFunds ? AllFundsSources : FederalFundsOnly;
    if (criteria.empty()) {
        io.err << "find needs a criterion: --jurisdiction, --municipality, --division, "
                  "--fund-source, --functional-class, --route, --air-quality or --type-group "
                  "(--all-funds alone is none).\n";
        return std::nullopt;
    }
    // The Find dialog disables one box of each pair while the other holds a value.
    if (request.division && request.municipality) {
        // The request can be tested here in place of the criteria, because a blank value has
        // already been refused above: an option given is an option with a value.
        io.err << "--division and --municipality cannot be given together: Find Projects "
                  "takes a division or a municipality.\n";
        return std::nullopt;
    }
    if (request.functionalClass && request.route) {
        io.err << "--functional-class and --route cannot be given together: Find Projects "
                  "takes a functional class or a street or route.\n";
        return std::nullopt;
    }
    if (!criteria.functionalClass.empty() &&
        std::none_of(
            data.functionalClasses.begin(), data.functionalClasses.end(),
            [&](const FunctionalClass& c) { return c.code == criteria.functionalClass; })) {
        io.err << "--functional-class must be a code of fc.lst, not '" << criteria.functionalClass
               << "'.\n";
        return std::nullopt;
    }
    return criteria;
}

// --print or --listing of the found projects, into `outputTarget`.
int printFound(DataSet& data, const Environment& environment, const FindRequest& request,
               const FindCriteria& criteria, const FindResults& results,
               const std::string& outputTarget, Streams io) {
    // Nothing to print is not a failure. An earlier print file stays as it is, because no report
    // is started.
    if (results.count() == 0) {
        // The results window offers no Print without a match.
        io.err << "No project meets the criteria: nothing was printed.\n";
        return ExitOk;
    }
    std::string matches =
        std::to_string(results.count()) + (results.count() == 1 ? " match" : " matches");
    // The two kinds exclude each other, as the caller has checked, so not print means listing from
    // here on.
    if (request.print) {
        WriteStatus status = runFindReport(data, environment, criteria, results, outputTarget);
        if (!status.ok()) {
            io.err << status.error << '\n';
            return ExitRefused;
        }
        // Goes to io.err because io.out already holds the list of matches, which a script may be
        // reading.
        io.err << "Printed the report of " << matches
               << deliveredTo(environment, request.printer, request.pdf) << ".\n";
        return ExitOk;
    }
    ListingJob job;
    job.settings = data.settings.print;
    // Overrides the saved print settings: no page list is given here, so the listing is to be
    // printed whole.
    job.settings.individualPages = false;
    job.subset = results.tipNumbers;
    job.outputTarget = outputTarget;
    ListingJobResult result = runListingJob(data, environment, job);
    if (result.status != ListingJobStatus::Delivered) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    io.err << "Formatted " << pageCountText(result.lastPage) << " of the listing of " << matches
           << deliveredTo(environment, request.printer, request.pdf) << ".\n";
    return ExitOk;
}

}  // namespace

int findProjects(DataSet& data, const Environment& environment, const FindRequest& request,
                 Streams io) {
    // The options are checked in full before the search, so a refused command prints no matches.
    std::optional<FindCriteria> criteria = readFindCriteria(data, request, io);
    if (!criteria) return ExitRefused;
    if (request.print && request.listing) {
        io.err << "--print and --listing cannot be given together: run find once for each.\n";
        return ExitRefused;
    }
    // Without --print or --listing a printer or PDF file would be ignored silently, so it is
    // refused by name.
    if (!request.print && !request.listing && (request.printer || request.pdf)) {
        io.err << (request.printer ? "--printer" : "--pdf") << " goes with --print or --listing.\n";
        return ExitRefused;
    }
    // Worked out even for a plain search; neither option is set then, so it gives the print file's
    // name, which goes unused.
    std::optional<std::string> outputTarget =
        outputTargetFor(environment, request.printer, request.pdf, io);
    if (!outputTarget) return ExitRefused;

    FindResults results = searchProjects(data, *criteria);
    // Printed before any report is made, so the matches are there even when the printing fails.
    io.out << results.text;
    if (!request.print && !request.listing) return ExitOk;
    return printFound(data, environment, request, *criteria, results, *outputTarget, io);
}

int planReferences(const DataSet& data, const Environment& environment, Streams io) {
    return reportCheck(writePlanReferenceList(data, environment), io);
}

int responsibleAgencies(const DataSet& data, const Environment& environment, Streams io) {
    return reportCheck(writeResponsibleAgencyList(data, environment), io);
}

int threshold(const DataSet& data, const Environment& environment, const std::string& amount,
              Streams io) {
    // The text must be readable as a whole; the limit is a float, which is why the message speaks
    // of about seven significant digits.
    std::optional<float> value = readThreshold(amount);
    if (!value) {
        io.err << "The threshold must be a number of million dollars (for example 5.0) that "
                  "an amount holds as typed, with about seven significant digits at most, not '"
               << amount << "'.\n";
        return ExitRefused;
    }
    return reportCheck(
        writeOverThresholdList(data, environment, *value, data.settings.print.decimalPlaces), io);
}

int lettingDates(const DataSet& data, const Environment& environment, Streams io) {
    return reportCheck(writeBadLettingList(data, environment), io);
}

int web(DataSet& data, const Environment& environment, Streams io) {
    WebPagesResult result = buildWebPages(data, environment);
    // Told before the result is tested, so the projects left without a page are named even when
    // the build failed.
    if (!result.withoutPage.empty()) io.err << withoutPageMessage(result.withoutPage) << '\n';
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    // Counts only the projects that got a page: of 120 projects with 2 left out, the line says
    // 118. The cast keeps the subtraction in signed numbers.
    io.out << "Wrote the web pages of "
           << data.projectCount - static_cast<int>(result.withoutPage.size()) << " projects into "
           << (environment.programDirectory / "tiplist").string() << ".\n";
    return ExitOk;
}

namespace {

// Does for the exports what reportCheck does for the checks: the error and ExitRefused, or the
// message and ExitOk.
int reportExport(const ExportResult& result, Streams io) {
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    io.out << result.message << '\n';
    return ExitOk;
}

}  // namespace

int transmittal(const DataSet& data, const Environment& environment, Streams io) {
    return reportExport(electronicTransmittal(data, environment), io);
}

int compare(const DataSet& data, const Environment& environment, Streams io) {
    return reportExport(compareWithRegion(data, environment), io);
}

int monitoring(const DataSet& data, const Environment& environment, Streams io) {
    return reportExport(writeMonitoringFiles(data, environment), io);
}

int exportCsv(const DataSet& data, const Environment& environment, const std::string& directory,
              Streams io) {
    // An empty name would be the current directory, which was not named.
    if (directory.empty()) {
        io.err << "export-csv must name a directory; the name given is empty.\n";
        return ExitRefused;
    }
    // A relative name is taken from the environment's current directory; a full path replaces it.
    std::filesystem::path into = environment.currentDirectory / directory;
    std::error_code error;
    // The directory is not created here. One that cannot be examined reads as missing, and the
    // error code keeps that from throwing.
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
    io.out << "Wrote " << (into / "projects.csv").string() << " and "
           << (into / "funding.csv").string() << ".\n";
    return ExitOk;
}

int dotCheck(const DataSet& data, const Environment& environment, const std::string& dotFile,
             Streams io) {
    DotCheckResult result = checkDotSubmittal(data, environment, dotFile);
    // An empty message is how the check says it had no record to compare. It is tested first, as
    // the line below would print an empty line for it.
    if (result.message.empty()) {
        // The editor shows nothing here and leaves only Cancel; a script is told.
        io.err << "The DOT file '" << dotFile << "' holds no record: nothing was checked.\n";
        return ExitRefused;
    }
    (result.failed ? io.err : io.out) << withoutTrailingLineBreaks(result.message) << '\n';
    // The message went to io.err or io.out by the same flag, so the stream and the exit code
    // agree.
    return result.failed ? ExitRefused : ExitOk;
}

int renderPcl(const Environment& environment, const std::string& printFile,
              const std::string& pdfFile, Streams io) {
    // Joined with the current directory, an empty name would give a directory and not a file.
    if (pdfFile.empty()) {
        io.err << "render-pcl must name the PDF file; the name given is empty.\n";
        return ExitRefused;
    }
    std::filesystem::path in = environment.currentDirectory / printFile;
    std::filesystem::path out = environment.currentDirectory / pdfFile;
    // Tells why and gives the exit code in one step, so that callers can write `return
    // notMade(...)`. The reason has to read on from the print file's name, as in "holds more
    // than".
    auto notMade = [&](const std::string& why) {
        io.err << "The PDF file " << out.string() << " could not be made: the print file "
               << in.string() << ' ' << why << ".\n";
        return ExitRefused;
    };
    // The print file under another name, or a link to it, would be replaced by its
    // own pages.
    std::error_code error;
    // Compares the files themselves, not their names, so a link or another spelling of the path is
    // found out. A PDF file that does not exist yet gives false, and the work goes on.
    if (std::filesystem::equivalent(in, out, error)) {
        io.err << "The PDF file " << out.string() << " is the print file " << in.string()
               << ": name another file for the PDF.\n";
        return ExitRefused;
    }
    // A print file is read whole: one larger than any report is refused before it
    // takes the memory.
    std::uintmax_t size = std::filesystem::file_size(in, error);
    // When the size cannot be had, file_size returns the largest value there is, so the error must
    // be tested first. Such a file goes on to the read below, which tells of it if it fails too.
    if (!error && size > MaxFileBytes) {
        // Shifting by 20 bits turns bytes into MB: 268435456 bytes would be shown as 256.
        return notMade("holds more than " + std::to_string(MaxFileBytes >> 20) +
                       " MB, more than any report of the program");
    }
    std::optional<std::string> stream = readWholeFile(in);
    if (!stream) {
        io.err << "The print file " << in.string() << " could not be read.\n";
        return ExitRefused;
    }
    std::optional<std::string> pdf;
    std::string refusal;
    // Three outcomes follow: a PDF, no PDF with a reason in `refusal`, or no PDF and no reason. An
    // environment without a renderer ends in the last, since both stay empty.
    if (environment.renderer) pdf = environment.renderer->pdf(*stream, refusal);
    if (!pdf && !refusal.empty()) return notMade(refusal);
    if (!pdf) {
        io.err << "The PDF file " << out.string() << " could not be made.\n";
        return ExitRefused;
    }
    // The PDF is complete in memory before the file is touched, so every refusal above leaves an
    // earlier file of that name as it was.
    WriteStatus status = replaceReportFile(out, *pdf);
    if (!status.ok()) {
        io.err << status.error << '\n';
        return ExitRefused;
    }
    io.out << "Wrote the pages of " << in.string() << " into " << out.string() << ".\n";
    return ExitOk;
}

}  // namespace tip::batch
