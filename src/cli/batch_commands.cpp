#include "batch_commands.h"

#include "batch_arguments.h"
#include "editing/bulk_funding.h"
#include "editing/integrity_check.h"
#include "editing/sort_projects.h"
#include "exports/dot_check.h"
#include "exports/project_monitoring.h"
#include "exports/transmittal.h"
#include "exports/web_pages.h"
#include "reports/listing_job.h"
#include "reports/print_setup.h"
#include "reports/project_listing.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"
#include "storage/reference_files.h"
#include "storage/save_data.h"
#include "storage/subset_file.h"

namespace tip::batch {
namespace {

// A message for standard output without the blank lines that end it in a message box.
std::string_view withoutTrailingLineBreaks(std::string_view message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.remove_suffix(1);
    return message;
}

// Reports a save: the refusal or the files that could not be written.
int reportSave(const SaveResult& result, Streams io) {
    if (result.refused) {
        io.err << ReadOnlyRefusal << '\n';
        return ExitRefused;
    }
    for (const std::string& error : result.errors)
        io.err << error << '\n';
    io.out << "Saved " << result.filesWritten << " division file"
           << (result.filesWritten == 1 ? "" : "s") << ".\n";
    return result.errors.empty() ? ExitOk : ExitRefused;
}

bool refuseWhenReadOnly(const DataSet& data, Streams io) {
    if (data.settings.isWriteEnabled()) return false;
    io.err << ReadOnlyRefusal << '\n';
    return true;
}

}  // namespace

int info(const DataSet& data, const Environment& environment, Streams io) {
    io.out << "Data directory: " << environment.dataDirectory.string() << '\n';
    io.out << "Mode: " << (data.settings.isWriteEnabled() ? "write-enabled" : "read-only") << '\n';
    io.out << "Year headings:";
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

int pack(DataSet& data, const Environment& environment, Streams io) {
    return reportSave(packFunds(data, environment), io);
}

int sort(DataSet& data, const Environment& environment, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    sortProjects(data, DivisionMarks::MarkModified);
    io.out << "Sorted " << data.projectCount << " projects.\n";
    return reportSave(saveData(data, environment), io);
}

int shiftFundingCommand(DataSet& data, const Environment& environment, bool left, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    shiftFunding(data, left ? ShiftDirection::Left : ShiftDirection::Right);
    io.out << "Moved each project's funding one column to the " << (left ? "left" : "right")
           << ".\n";
    return reportSave(saveData(data, environment), io);
}

int shiftYearsCommand(DataSet& data, const Environment& environment, bool left, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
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

int integrity(const DataSet& data, const Environment& environment, Streams io) {
    IntegrityReport report = runCheckingReader(data, environment);
    for (const IntegrityReport::Event& event : report.events)
        io.out << event.text << '\n';
    if (!report.writeError.empty()) {
        io.err << report.writeError << '\n';
        return ExitRefused;
    }
    io.out << integrityFinalMessage(report) << '\n';
    return ExitOk;
}

int listing(DataSet& data, const Environment& environment, const ListingRequest& request,
            Streams io) {
    ListingJob job;
    job.settings = data.settings.print;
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
    if (request.subsetFile && request.subsetFile->empty()) {
        io.err << "--subset must name a subset file; the name given is empty.\n";
        return ExitRefused;
    }
    if (request.printer && request.printer->empty()) {
        io.err << "--printer must name an installed printer; the name given is empty.\n";
        return ExitRefused;
    }
    if (request.subsetFile) {
        SubsetFileRead file = readSubsetFile(environment.currentDirectory, *request.subsetFile);
        if (!file.ok()) {
            io.err << file.error << '\n';
            return ExitRefused;
        }
        job.subset = subsetMembers(data, file.values);
    }
    if (request.printer) {
        auto port = portOfPrinterNamed(environment.installedPrinters(), *request.printer);
        if (!port) {
            io.err << "The printer '" << *request.printer << "' is not installed.\n";
            return ExitRefused;
        }
        job.outputTarget = *port;
    }
    capitalisePhaseCodes(data, job.subset);
    ListingJobResult result = runListingJob(data, environment, job);
    auto pageCount = [&] {
        return std::to_string(result.lastPage) + " page" + (result.lastPage == 1 ? "" : "s");
    };
    switch (result.status) {
        case ListingJobStatus::StartPastTheEnd:
            io.err << "--start " << job.startPage << " is past the last page: the listing has "
                   << pageCount() << ".\n";
            return ExitRefused;
        case ListingJobStatus::PagePastTheEnd:
            io.err << "--pages names page " << job.pages.highest
                   << ", past the last page: the listing has " << pageCount() << ".\n";
            return ExitRefused;
        case ListingJobStatus::NotDelivered:
            io.err << result.error << '\n';
            return ExitRefused;
        case ListingJobStatus::Delivered:
            break;
    }
    io.out << "Formatted " << pageCount();
    if (!request.printer)
        io.out << " into " << (environment.currentDirectory / "tip.out").string() << ".\n";
    else
        io.out << " and sent them to the printer '" << *request.printer << "'.\n";
    return ExitOk;
}

int web(DataSet& data, const Environment& environment, Streams io) {
    sortForWebPages(data);
    WebPagesResult result = buildWebPages(data, environment);
    if (!result.withoutPage.empty()) io.err << withoutPageMessage(result.withoutPage) << '\n';
    if (!result.ok()) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    io.out << "Wrote the web pages of "
           << data.projectCount - static_cast<int>(result.withoutPage.size()) << " projects into "
           << (environment.programDirectory / "tiplist").string() << ".\n";
    return ExitOk;
}

namespace {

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

int dotCheck(const DataSet& data, const Environment& environment, const std::string& dotFile,
             Streams io) {
    DotCheckResult result = checkDotSubmittal(data, environment, dotFile);
    if (result.message.empty()) {
        // The editor shows nothing here and leaves only Cancel; a script is told.
        io.err << "The DOT file '" << dotFile << "' holds no record: nothing was checked.\n";
        return ExitRefused;
    }
    (result.failed ? io.err : io.out) << withoutTrailingLineBreaks(result.message) << '\n';
    return result.failed ? ExitRefused : ExitOk;
}

}  // namespace tip::batch
