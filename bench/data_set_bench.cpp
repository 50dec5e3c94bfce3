// Load, save, sort and the project listing of the capacity-size data set. Each benchmark also times
// a plain read (or write) of the same bytes in the same run and reports the ratio, so that the
// figures can be judged on any machine. The goals: a load at most 5 times the plain read, a save
// at most twice the plain durable write, the listing into the print file at most twice the plain
// write of its bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "capacity_data.h"
#include "editing/sort_projects.h"
#include "reports/print_delivery.h"
#include "reports/project_listing.h"
#include "storage/division_reader.h"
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

// The files a load reads: the reference tables, lists and settings, division.lst and
// the division files it names.
std::vector<fs::path> dataFiles() {
    std::vector<fs::path> files;
    for (const char* name :
         {"years.prg",    "fc.lst",       "font.lst",     "tables.lst",   "planref.lst",
          "printers.lst", "eap.lst",      "airqual.lst",  "defaults.def", "printer.def",
          "confirm.def",  "fundsorc.dat", "projtype.dat", "mdtypes.dat",  "phases.dat",
          "agencies.lst", "mcdnames.lst", "systems.lst",  "cr.lst",       "division.lst"})
        files.push_back(capacityDirectory() / name);
    std::string list = *readWholeFile(capacityDirectory() / "division.lst");
    for (const DivisionListEntry& entry : readDivisionList(list, "division.lst"))
        files.push_back(resolveDataPath(capacityDirectory(), entry.fileName));
    for (const fs::path& file : files) {
        if (!fs::is_regular_file(file)) std::abort();
    }
    return files;
}

// Reads a file whole with nothing but the system's calls: the floor of any reader.
std::string plainRead(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    struct stat info {};
    if (::fstat(fd, &info) != 0) std::abort();
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    if (::read(fd, bytes.data(), bytes.size()) != info.st_size) std::abort();
    ::close(fd);
    return bytes;
}

// The time of reading the files whole, each into a string of its own, as a baseline.
double plainReadSeconds(const std::vector<fs::path>& files) {
    auto start = Clock::now();
    std::size_t bytes = 0;
    for (const fs::path& file : files)
        bytes += plainRead(file).size();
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

void writeFileOrAbort(int fd, std::string_view bytes) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
}

void syncDirectoryOrAbort(const fs::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

// The save's baseline: the same files written with nothing but the system's calls,
// and the same syncs and renames as a save makes: each file written beside its
// target and synced, a small journal written, synced and renamed into place, the
// files renamed over their targets, and the journal removed, with the directory
// synced after the journal's rename, after the files' renames and after its removal.
// What a save does beyond this (its bytes formatted, the old files kept as copies
// for an undo, the lock) is the program's own cost.
void plainDurableWrite(const fs::path& directory, const std::vector<std::string>& contents) {
    std::vector<int> descriptors;
    std::string journal;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        fs::path temporary = directory / ("div" + std::to_string(i) + ".tmp");
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        writeFileOrAbort(fd, contents[i]);
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        descriptors.push_back(fd);
        journal += temporary.string() + "\r\n";
    }
    for (int fd : descriptors) {
        if (::fdatasync(fd) != 0) std::abort();
        ::close(fd);
    }
    fs::path journalPath = directory / "journal";
    fs::path journalTemporary = directory / "journal.tmp";
    int fd = ::open(journalTemporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    writeFileOrAbort(fd, journal);
    if (::fdatasync(fd) != 0) std::abort();
    ::close(fd);
    if (::rename(journalTemporary.c_str(), journalPath.c_str()) != 0) std::abort();
    syncDirectoryOrAbort(directory);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        fs::path target = directory / ("div" + std::to_string(i));
        if (::rename((target.string() + ".tmp").c_str(), target.c_str()) != 0) std::abort();
    }
    syncDirectoryOrAbort(directory);
    ::unlink(journalPath.c_str());
    syncDirectoryOrAbort(directory);
}

// Every division saved, durably and all or nothing, against plainDurableWrite of the
// same bytes in the same run.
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
        plainDurableWrite(plainDirectory, contents);
        auto t1 = Clock::now();
        data->markAllModified();
        SaveResult result = saveData(*data, environment, "bench");
        auto t2 = Clock::now();
        if (!result.ok()) state.SkipWithError("save failed");
        plain += seconds(t0, t1);
        measured += seconds(t1, t2);
        state.SetIterationTime(seconds(t1, t2));
    }
    report(state, measured, plain, "plain_durable_write_ms");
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
    ListingJob job;
    job.settings.showDate = DateShown::Yes;
    ListingHeadings headings;
    headings.lines = {"Regional Planning Council", "Transportation Improvement Program"};
    fs::path plainFile = capacityDirectory() / "plain.out";
    double measured = 0, plain = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        ListingOutput output = printListing(*data, job, headings);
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
