// tip-batch diff: the amendment report of the loaded data set against an earlier copy.
#include <exception>
#include <memory>
#include <new>

#include "batch_commands.h"
#include "exports/diff_report.h"
#include "model/data_error.h"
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
    } catch (const DataError& e) {
        io.err << "The earlier data set in " << earlierEnvironment.dataDirectory.string()
               << " could not be loaded: " << e.what() << '\n';
        return ExitRefused;
    } catch (const std::bad_alloc&) {
        throw;  // the program's own message for memory that ran out
    } catch (const std::exception& e) {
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

}  // namespace tip::batch
