// The summary tables and the check reports on the capacity-size data set: every report
// of the Summary Tables dialog (choices 1 to 9) in one run into the print file, and
// each check report into its file, each beside a plain write of the same bytes in the
// same run. The goals: every report of the dialog at most 10 ms in all, each check
// report at most 2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "capacity_data.h"
#include "reports/check_reports.h"
#include "reports/table_job.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"

namespace fs = std::filesystem;
using namespace tip;
using bench::Clock;
using bench::seconds;

namespace {

// Times `run` and, after it, a plain write of the bytes now in `files` to files of
// their own, so that the ratio shows the report's own cost.
void timeAgainstPlainWrite(benchmark::State& state, const std::function<void()>& run,
                           const std::vector<fs::path>& files) {
    run();
    std::vector<std::pair<fs::path, std::string>> plainFiles;
    for (const fs::path& file : files)
        plainFiles.emplace_back(file.string() + ".plain", *readWholeFile(file));
    double measured = 0, plain = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        run();
        double elapsed = seconds(start, Clock::now());
        measured += elapsed;
        state.SetIterationTime(elapsed);

        start = Clock::now();
        bytes = 0;
        for (const auto& [path, content] : plainFiles) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
            bytes += content.size();
        }
        plain += seconds(start, Clock::now());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["plain_write_ms"] = plain / n * 1e3;
    state.counters["ratio"] = measured / plain;
}

void BM_SummaryTablesAllChoices(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    TableJob job;
    job.settings = data->settings.print;
    for (int choice = 1; choice <= table_choice::Count; ++choice)
        job.selection.set(choice, true);
    TableMemory memory;
    timeAgainstPlainWrite(
        state,
        [&] {
            if (!runTableJob(*data, environment, job, memory).ok()) std::abort();
        },
        {environment.currentDirectory / "tip.out", environment.dataDirectory / "tipcheck.dat"});
}
BENCHMARK(BM_SummaryTablesAllChoices)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CheckReport(
    benchmark::State& state, const char* file,
    const std::function<CommandOutcome(const DataSet&, const Environment&)>& write) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    timeAgainstPlainWrite(state,
                          [&] {
                              if (!write(*data, environment).ok()) std::abort();
                          },
                          {environment.programDirectory / file});
}
BENCHMARK_CAPTURE(BM_CheckReport, planref, "planref.txt", writePlanReferenceList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckReport, ra, "ra.txt", writeResponsibleAgencyList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckReport, threshold, "thresh.lst",
                  [](const DataSet& data, const Environment& environment) {
                      return writeOverThresholdList(data, environment, 5.0f, DecimalPlaces::Three);
                  })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckReport, letting, "badlets.lst", writeBadLettingList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
