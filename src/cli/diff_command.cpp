// tip-batch diff: the amendment report of the loaded data set against an earlier copy.
#include <exception>
#include <memory>
#include <new>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "exports/diff_report.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"

namespace tip::batch {
namespace {

// The report in `format`, or nothing when the format is none of the three.
std::optional<std::string> reportIn(const std::string& format, const DataSetDiff& diff) {
    if (format == "text") return diffReportText(diff);
    if (format == "csv") return diffReportCsv(diff);
    if (format == "html") return diffReportHtml(diff);
    return std::nullopt;
}

}  // namespace

int diff(const DataSet& data, const Environment& environment, const DiffRequest& request,
         Streams io) {
    std::string format = request.format.value_or("text");
    if (format != "text" && format != "csv" && format != "html") {
        io.err << "--format must be text, csv or html, not '" << format << "'.\n";
        return ExitRefused;
    }
    if (request.output && request.output->empty()) {
        io.err << "--output must name a file; the name given is empty.\n";
        return ExitRefused;
    }
    Environment earlierEnvironment = environment;
    earlierEnvironment.dataDirectory = environment.currentDirectory / request.oldDirectory;
    // The earlier copy is a large value: keep it off the stack.
    auto earlier = std::make_unique<DataSet>();
    try {
        // Only read: the earlier copy may be an archive or another person's folder.
        LoadResult loaded = loadDataSet(*earlier, earlierEnvironment);
        if (!loaded.recoveredSave.empty()) io.err << "note: " << loaded.recoveredSave << '\n';
    } catch (const std::bad_alloc&) {
        throw;  // the program's own message for memory that ran out
    } catch (const std::exception& e) {
        // A fatal data error of the earlier copy, or a file of it that could not be read.
        io.err << "The earlier data set in " << earlierEnvironment.dataDirectory.string()
               << " could not be loaded: " << e.what() << '\n';
        return ExitRefused;
    }
    DataSetDiff diff = compareDataSets(data, *earlier);
    std::string report = *reportIn(format, diff);
    if (request.output) {
        WriteStatus status =
            replaceReportFile(environment.currentDirectory / *request.output, report);
        if (!status.ok()) {
            io.err << status.error << '\n';
            return ExitRefused;
        }
    } else {
        io.out << report;
    }
    return diff.anyDifference() ? ExitDifferent : ExitOk;
}

// The options of diff, as typed.
struct DiffOptions {
    std::string oldDirectory;
    TextOption format;
    TextOption output;
};

void addDiffCommand(CommandLine& line) {
    auto options = std::make_shared<DiffOptions>();
    auto* command = line.app().add_subcommand(
        "diff",
        "Amendment report: compare the data set with an earlier copy in OLD_DIR and report the "
        "projects added, deleted, renumbered (matched by PIN), moved to another division or "
        "changed (fields, description lines, funding cells) and the net change in funding by "
        "fund source and year, to standard output or into a file; exit code 0 when nothing "
        "differs, 3 when something does");
    command->add_option("old-dir", options->oldDirectory, "The earlier copy's data directory")
        ->required();
    addTextOption(command, "--format", options->format, "text (the default), csv or html");
    addTextOption(command, "--output", options->output,
                  "Write the report into this file (replaced whole)");
    onChosen(
        command, line, DataUse::Read,
        [options](DataSet& data, const Environment& environment, const DataSetLock*, Streams io) {
            DiffRequest request{options->oldDirectory, options->format.given(),
                                options->output.given()};
            return diff(data, environment, request, io);
        });
}

}  // namespace tip::batch
