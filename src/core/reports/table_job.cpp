/*
 * Formats a run of reports completely in memory, then delivers it. formatTableJob gathers the
 * settings, clock reading and heading lines into a TableRun and has the chosen reports made;
 * deliverTableRun sends the result to one file as a single stream, or to a printer job by job. The
 * Check Data text travels beside the reports, with a count that tells the printer path when to
 * write it. An error ends the delivery at once.
 */
#include "reports/table_job.h"

#include "reports/county_tables.h"
#include "reports/fund_source_tables.h"
#include "reports/print_delivery.h"
#include "reports/statistics.h"
#include "storage/file_access.h"
#include "storage/reference_files.h"

namespace tip {

namespace {

// For reports that need the soft fonts sent ahead of them, which the true stands for.
TableReport landscape(std::string title, std::string bytes) {
    return {std::move(title), std::move(bytes), true};
}

// The construction run ignores job.selection, but its Table 1 works with the same `memory` as the
// ordinary one.
TableRunOutput makeReports(const DataSet& data, const TableRun& run, const TableJob& job,
                           TableMemory& memory) {
    if (job.kind == TableRunKind::Selected)
        return printSelectedTables(data, run, job.selection, memory);
    TableRunOutput output;
    output.reports.push_back(
        {"Modified Table 1", printTable1(data, run, memory, Table1Form::Construction), true});
    return output;
}

WriteStatus writeCheckData(const Environment& environment, const TableJob& job,
                           const std::string& lines) {
    // Calling an empty std::function throws, so a job without a listener skips the message.
    if (job.tell) job.tell("Writing to File TIPCheck.Dat");
    return replaceReportFile(resolveDataPath(environment.dataDirectory, "tipcheck.dat"), lines);
}

// Into the print file or a PDF file: emptied at the start of the run, it keeps every
// report of the run one after the other. The file is written once, whole, after the
// reports.
TableJobResult deliverToFile(const Environment& environment, const TableJob& job,
                             const TableRunOutput& output) {
    TableJobResult result;
    // All reports go into one file here, so checkDataAfter plays no part: tipcheck.dat comes
    // first, and stays written if the print file then fails.
    if (output.checkData) {
        WriteStatus status = writeCheckData(environment, job, *output.checkData);
        if (!status.ok()) return stoppedBy<TableJobResult>(status.error);
    }
    // Returning before deliverReport leaves the print file untouched when Check Data alone was
    // chosen.
    if (output.reports.empty()) return result;
    WriteStatus status =
        deliverReport(environment, job.outputTarget, runStream(output), {"Summary Tables", false});
    if (!status.ok()) return stoppedBy<TableJobResult>(status.error);
    // One delivery carries the whole run, so the count is either 0 or the full number.
    result.reportsDelivered = static_cast<int>(output.reports.size());
    return result;
}

// The first failure ends the run, and reportsDelivered keeps the number of jobs already sent.
TableJobResult deliverToPrinter(const Environment& environment, const TableJob& job,
                                const TableRunOutput& output) {
    TableJobResult result;
    // Check Data comes after the first `checkDataAfter` reports.
    auto writeCheckDataAfter = [&](std::size_t delivered) {
        if (!output.checkData || output.checkDataAfter != delivered) return WriteStatus{};
        return writeCheckData(environment, job, *output.checkData);
    };
    for (const TableReport& report : output.reports) {
        // With Table 1, Check Data and Meridian chosen, checkDataAfter is 1: the pass for Table 1
        // tests 0 and writes nothing, the pass for Meridian tests 1 and writes tipcheck.dat first.
        // The count grows by one a pass, so the file is written once at most.
        WriteStatus status = writeCheckDataAfter(static_cast<std::size_t>(result.reportsDelivered));
        if (status.ok())
            status = deliverReport(environment, job.outputTarget, report.bytes,
                                   {report.title, report.withFonts});
        if (!status.ok()) {
            result.error = status.error;
            return result;
        }
        ++result.reportsDelivered;
    }
    // The loop tests counts only up to one less than the number of reports; this call covers Check
    // Data that comes last or stands alone.
    WriteStatus status = writeCheckDataAfter(output.reports.size());
    if (!status.ok()) result.error = status.error;
    return result;
}

}  // namespace

TableRunOutput printSelectedTables(const DataSet& data, const TableRun& run,
                                   const TableSelection& selection, TableMemory& memory) {
    namespace choice = table_choice;
    TableRunOutput output;
    auto& reports = output.reports;
    if (selection.has(choice::Table1))
        reports.push_back(landscape("Table 1", printTable1(data, run, memory)));
    if (selection.has(choice::Table2))
        reports.push_back(landscape("Table 2", printTable2(data, run)));
    if (selection.has(choice::Table3))
        reports.push_back(landscape("Table 3", printTable3(data, run)));
    if (selection.has(choice::Table4))
        reports.push_back(landscape("Table 4", printTable4(data, run)));
    if (selection.has(choice::Table5))
        reports.push_back(landscape("Table 5", printTable5(data, run)));
    if (selection.has(choice::Tables6And7)) {
        reports.push_back(landscape("Table 6", printTable6(data, run)));
        reports.push_back(landscape("Table 7", printTable7(data, run)));
    }
    if (selection.has(choice::MiscellaneousInformation))
        reports.push_back({"Miscellaneous Information", printStatistics(data, run), false});
    if (selection.has(choice::CheckData)) {
        output.checkData = checkDataLines(data);
        // Taken before Meridian is added. Tables 6 and 7 are two reports under one tick, so the
        // number comes from the list and not from the selection.
        output.checkDataAfter = reports.size();
    }
    if (selection.has(choice::Meridian))
        reports.push_back({"Meridian", printPlanTypeTable(data), false});
    return output;
}

std::string runStream(const TableRunOutput& output) {
    std::size_t size = 0;
    for (const TableReport& report : output.reports)
        size += report.bytes.size();
    std::string bytes;
    bytes.reserve(size);
    for (const TableReport& report : output.reports)
        bytes += report.bytes;
    return bytes;
}

TableRunOutput formatTableJob(const DataSet& data, const Environment& environment,
                              const TableJob& job, TableMemory& memory) {
    TableRun run;
    run.settings = job.settings;
    // Read once, so that the reports of a run share one time however long the formatting takes.
    run.now = environment.now();
    run.headingLines = readHeadingFile(environment.dataDirectory);
    return makeReports(data, run, job, memory);
}

TableJobResult deliverTableRun(const Environment& environment, const TableJob& job,
                               const TableRunOutput& output) {
    if (isFileTarget(job.outputTarget)) return deliverToFile(environment, job, output);
    return deliverToPrinter(environment, job, output);
}

// Formatting ends before delivery begins, so a failed delivery does not undo what Table 1 put into
// `memory`.
TableJobResult runTableJob(const DataSet& data, const Environment& environment, const TableJob& job,
                           TableMemory& memory) {
    return deliverTableRun(environment, job, formatTableJob(data, environment, job, memory));
}

}  // namespace tip
