// Load, save, sort and the project listing of the capacity-size data set. Each benchmark also times
// a plain read (or write) of the same bytes in the same run and reports the ratio, so that the
// figures can be judged on any machine.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "capacity_data.h"
#include "editing/sort_projects.h"
#include "reports/print_delivery.h"
#include "reports/project_listing.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"
#include "storage/save_data.h"

namespace fs = std::filesystem;
using namespace tip;
using bench::Clock;
using bench::seconds;

namespace {

const fs::path& capacityDirectory() {
    return bench::capacityDataDirectory();
}

Environment benchEnvironment() {
    Environment environment;
    environment.dataDirectory = capacityDirectory();
    environment.programDirectory = capacityDirectory();
    return environment;
}

std::vector<fs::path> dataFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(capacityDirectory()))
        files.push_back(entry.path());
    return files;
}

// The time of reading the files whole, as a baseline.
double plainReadSeconds(const std::vector<fs::path>& files) {
    auto start = Clock::now();
    std::size_t bytes = 0;
    for (const fs::path& file : files)
        bytes += readWholeFile(file)->size();
    benchmark::DoNotOptimize(bytes);
    return seconds(start, Clock::now());
}

void report(benchmark::State& state, double measured, double plain, const char* plainName) {
    double n = static_cast<double>(state.iterations());
    state.counters[plainName] = benchmark::Counter(plain / n * 1e3);
    state.counters["ratio"] = benchmark::Counter(measured / plain);
}

void BM_LoadDataSet(benchmark::State& state) {
    Environment environment = benchEnvironment();
    std::vector<fs::path> files = dataFiles();
    auto data = std::make_unique<DataSet>();
    double measured = 0, plain = 0;
    for (auto _ : state) {
        plain += plainReadSeconds(files);
        auto start = Clock::now();
        loadDataSet(*data, environment);
        double elapsed = seconds(start, Clock::now());
        measured += elapsed;
        state.SetIterationTime(elapsed);
    }
    report(state, measured, plain, "plain_read_ms");
    state.counters["projects"] = data->projectCount;
}
BENCHMARK(BM_LoadDataSet)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveAllDivisions(benchmark::State& state) {
    Environment environment = benchEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    data->settings.writeMode = WriteMode::WriteEnabled;
    std::vector<std::string> contents;
    for (const Division& division : data->divisions) {
        contents.push_back(*readWholeFile(resolveDataPath(capacityDirectory(), division.fileName)));
    }
    fs::path plainDirectory = capacityDirectory() / "plain";
    fs::create_directories(plainDirectory);
    double measured = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (std::size_t i = 0; i < contents.size(); ++i) {
            std::ofstream out(plainDirectory / ("div" + std::to_string(i)),
                              std::ios::binary | std::ios::trunc);
            out << contents[i];
        }
        auto t1 = Clock::now();
        data->markAllModified();
        SaveResult result = saveData(*data, environment);
        auto t2 = Clock::now();
        if (!result.ok()) state.SkipWithError("save failed");
        plain += seconds(t0, t1);
        measured += seconds(t1, t2);
        state.SetIterationTime(seconds(t1, t2));
    }
    report(state, measured, plain, "plain_write_ms");
}
BENCHMARK(BM_SaveAllDivisions)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortProjects(benchmark::State& state) {
    Environment environment = benchEnvironment();
    std::vector<fs::path> files = dataFiles();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    double measured = 0, plain = 0;
    for (auto _ : state) {
        plain += plainReadSeconds(files);
        data->resetProjectOrder();
        auto start = Clock::now();
        sortProjects(*data, DivisionMarks::MarkModified);
        double elapsed = seconds(start, Clock::now());
        measured += elapsed;
        state.SetIterationTime(elapsed);
    }
    report(state, measured, plain, "plain_read_ms");
}
BENCHMARK(BM_SortProjects)->UseManualTime()->Unit(benchmark::kMillisecond);

// The project listing of the whole data set into the print file, as Print does it;
// the baseline is a plain write of the same bytes to a new file.
void BM_ProjectListing(benchmark::State& state) {
    Environment environment = benchEnvironment();
    environment.currentDirectory = capacityDirectory();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    ListingRun run;
    run.settings.showDate = 1;
    run.headingLines = {"Regional Planning Council", "Transportation Improvement Program"};
    fs::path plainFile = capacityDirectory() / "plain.out";
    double measured = 0, plain = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        ListingOutput output = printListing(*data, run);
        if (!deliverReport(environment, "tip.out", output.bytes, {"Project Listings", true}).ok())
            std::abort();
        double elapsed = seconds(start, Clock::now());
        measured += elapsed;
        state.SetIterationTime(elapsed);
        bytes = output.bytes.size();

        start = Clock::now();
        fs::remove(plainFile);
        std::ofstream(plainFile, std::ios::binary) << output.bytes;
        plain += seconds(start, Clock::now());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    report(state, measured, plain, "plain_write_ms");
}
BENCHMARK(BM_ProjectListing)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
