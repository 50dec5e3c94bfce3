// The exports on the capacity-size data set: the whole web export (1003 files) and the
// public site (1,009 files), each timed against a plain write of the same bytes to the
// same number of files in the same run, the electronic transmittal, the project
// monitoring files and the spreadsheet files. The goals: the web export at most 1.3
// times the plain write, the public site at most 1.5 times, the transmittal and the
// monitoring files at most 5 ms each, the spreadsheet files at most 20 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capacity_data.h"
#include "exports/project_monitoring.h"
#include "exports/public_site.h"
#include "exports/spreadsheet_export.h"
#include "exports/transmittal.h"
#include "exports/web_pages.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"

namespace fs = std::filesystem;
using namespace tip;
using bench::Clock;
using bench::seconds;

namespace {

void BM_WebPages(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    if (!buildWebPages(*data, environment).ok()) std::abort();
    // The plain baseline: the same pages, written again into a directory of their own.
    std::vector<std::pair<fs::path, std::string>> pages;
    fs::path plainDirectory = environment.programDirectory / "plain";
    fs::create_directories(plainDirectory);
    for (const auto& entry : fs::directory_iterator(environment.programDirectory / "tiplist"))
        pages.emplace_back(plainDirectory / entry.path().filename(), *readWholeFile(entry.path()));

    double measured = 0, plain = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!buildWebPages(*data, environment).ok()) std::abort();
        double elapsed = seconds(start, Clock::now());
        measured += elapsed;
        state.SetIterationTime(elapsed);

        start = Clock::now();
        for (const auto& [path, bytes] : pages) {
            fs::remove(path);
            std::ofstream(path, std::ios::binary) << bytes;
        }
        plain += seconds(start, Clock::now());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(pages.size());
    state.counters["plain_write_ms"] = plain / n * 1e3;
    state.counters["ratio"] = measured / plain;
}
BENCHMARK(BM_WebPages)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole site: its pages made, written into a directory beside the old site,
// swapped in and the old one removed; against the same files written over the old ones.
void BM_PublicSite(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    fs::path site = environment.programDirectory / "site";
    if (!writePublicSite(*data, environment, site).ok()) std::abort();
    std::vector<std::pair<fs::path, std::string>> files;
    fs::path plainDirectory = environment.programDirectory / "plain-site";
    for (const auto& entry : fs::recursive_directory_iterator(site)) {
        if (!entry.is_regular_file()) continue;
        fs::path copy = plainDirectory / fs::relative(entry.path(), site);
        fs::create_directories(copy.parent_path());
        files.emplace_back(copy, *readWholeFile(entry.path()));
    }

    double measured = 0, plain = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!writePublicSite(*data, environment, site).ok()) std::abort();
        double elapsed = seconds(start, Clock::now());
        measured += elapsed;
        state.SetIterationTime(elapsed);

        start = Clock::now();
        bytes = 0;
        for (const auto& [path, content] : files) {
            fs::remove(path);
            std::ofstream(path, std::ios::binary) << content;
            bytes += content.size();
        }
        plain += seconds(start, Clock::now());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["plain_write_ms"] = plain / n * 1e3;
    state.counters["ratio"] = measured / plain;
}
BENCHMARK(BM_PublicSite)->UseManualTime()->Unit(benchmark::kMillisecond);

// The site's files made in memory, without writing them: the share of the whole that
// is the program's own work.
void BM_PublicSiteFiles(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    SiteSources sources;
    sources.written = environment.now();
    for (auto _ : state)
        benchmark::DoNotOptimize(publicSiteFiles(*data, sources));
}
BENCHMARK(BM_PublicSiteFiles)->Unit(benchmark::kMillisecond);

void BM_ElectronicTransmittal(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    for (auto _ : state) {
        if (!electronicTransmittal(*data, environment).ok()) std::abort();
    }
    state.counters["records"] = static_cast<double>(transmittalRecords(*data, 2, 4).size() / 140);
}
BENCHMARK(BM_ElectronicTransmittal)->Unit(benchmark::kMillisecond);

// Both files made and written into the program directory; the goal is 20 ms.
void BM_SpreadsheetFiles(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    for (auto _ : state) {
        if (!writeSpreadsheetFiles(*data, environment.programDirectory).ok()) std::abort();
    }
    SpreadsheetFiles files = spreadsheetFiles(*data);
    state.counters["bytes"] = static_cast<double>(files.projects.size() + files.funding.size());
}
BENCHMARK(BM_SpreadsheetFiles)->Unit(benchmark::kMillisecond);

// With a manager for every project and ten enhancement projects named by TIP number.
void BM_ProjectMonitoring(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    fs::path sideFiles = environment.programDirectory / "data";
    fs::create_directories(sideFiles);
    std::string managers, enhancements;
    for (int p = 1; p <= data->projectCount; ++p) {
        const Project& project = data->project(p);
        managers += "\"" + normalizePin(project.field(field::pin)) + "\",\"J.SMITH\"\r\n";
        if (p % 100 == 0) enhancements += "\"" + project.tipNumber() + "\"\r\n";
    }
    std::ofstream(sideFiles / "prjman.mon", std::ios::binary) << managers;
    std::ofstream(sideFiles / "enhance.mon", std::ios::binary) << enhancements;
    std::ofstream(sideFiles / "enhfs.mon", std::ios::binary) << "\"ENH\"\r\n";
    for (auto _ : state) {
        if (!writeMonitoringFiles(*data, environment).ok()) std::abort();
    }
}
BENCHMARK(BM_ProjectMonitoring)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
