// A run of summary tables as both front ends run it: the editor's Print in Printer
// Setup after the Summary Tables dialog (or Summary Table 1 for Construction at once),
// and tip-batch's tables and construction-table. The reports are made in memory, then
// delivered each as a job of its own: into the print file, which holds every report
// of the run one after the other, or to a printer, the landscape tables with the
// site's soft fonts ahead of them. Check Data writes tipcheck.dat into the data
// directory at its place in the run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "model/settings.h"
#include "reports/summary_tables.h"
#include "storage/environment.h"
#include "storage/outcome.h"

namespace tip {

// One report of a run: a job of its own on a printer.
struct TableReport {
    std::string title;       // the job's name in the printer's queue
    std::string bytes;       // the PCL stream
    bool withFonts = false;  // the landscape tables download the soft fonts first
};

// The reports of a run in print order, and the Check Data extract when it was chosen;
// `checkDataAfter` is the number of reports that come before it in the run.
struct TableRunOutput {
    std::vector<TableReport> reports;
    std::optional<std::string> checkData;  // tipcheck.dat
    std::size_t checkDataAfter = 0;
};

// printSelectedTables: every chosen report in the order of the choices (Table 6 is
// always followed by Table 7). Table 1 fills in `memory`.
TableRunOutput printSelectedTables(const DataSet& data, const TableRun& run,
                                   const TableSelection& selection, TableMemory& memory);

enum class TableRunKind {
    Selected,           // the choices of the Summary Tables dialog
    ConstructionTable,  // Modified Table 1 alone
};

struct TableJob {
    TableRunKind kind = TableRunKind::Selected;
    PrintSettings settings;  // showDate, showTime, decimalPlaces
    TableSelection selection;
    // "tip.out" (the print file in the current directory), a PDF target, or a
    // printer as deliverReport takes it.
    std::string outputTarget = "tip.out";
    // Told before tipcheck.dat is written: "Writing to File TIPCheck.Dat".
    std::function<void(const std::string& message)> tell;
};

// `error` names the print file, printer or tipcheck.dat that failed; the reports
// delivered before it stay delivered.
struct TableJobResult : Outcome {
    int reportsDelivered = 0;
};

// The reports of the run formatted, not delivered (the preview shows them): the date
// stamp from the environment's clock and heading.prg of the data directory. Table 1
// fills in `memory`.
TableRunOutput formatTableJob(const DataSet& data, const Environment& environment,
                              const TableJob& job, TableMemory& memory);

// The reports of a run one after the other, as the print file and a PDF file take them.
std::string runStream(const TableRunOutput& output);

// Delivers a formatted run to the job's output target: the print file or a PDF file
// whole, or to a printer report by report; tipcheck.dat is written at its place.
TableJobResult deliverTableRun(const Environment& environment, const TableJob& job,
                               const TableRunOutput& output);

// The whole run: the date stamp from the environment's clock, heading.prg of the data
// directory, the reports (Table 1 fills in `memory`), and their delivery. A run with
// nothing chosen delivers nothing and leaves the print file as it was.
TableJobResult runTableJob(const DataSet& data, const Environment& environment, const TableJob& job,
                           TableMemory& memory);

}  // namespace tip
