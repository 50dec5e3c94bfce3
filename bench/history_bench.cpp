// The history of saves on the capacity-size data set. Each benchmark times the same
// work with and without the history in the same run (or against a plain copy of the
// same files) and reports both, so that the figures can be judged on any machine. The
// goals: recording a revision adds at most 2 ms to a save of one changed project and
// at most 20 % to a save of every division; the history of one project over 1000
// revisions in at most 5 ms; a version written out in at most twice a plain copy of
// its files; the database grows by at most 8 KB a one-project save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "capacity_data.h"
#include "platform/sqlite_revision_store.h"
#include "storage/data_set_lock.h"
#include "storage/history_files.h"
#include "storage/load_data_set.h"
#include "storage/revision_history.h"
#include "storage/save_data.h"

namespace fs = std::filesystem;
using namespace tip;
using bench::Clock;
using bench::seconds;

namespace {

bool isHistoryFile(const fs::path& file) {
    return file.filename().string().rfind(HistoryFilePrefix, 0) == 0;
}

// The bytes the history holds on disk: its database and the journal beside it (the
// shared-memory index of a write-ahead log is no part of what grows).
std::int64_t historyBytes(const fs::path& directory) {
    std::int64_t bytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (!isHistoryFile(entry.path()) || name.ends_with("-shm")) continue;
        if (entry.is_regular_file()) bytes += static_cast<std::int64_t>(entry.file_size());
    }
    return bytes;
}

// A data set of its own: a copy of the capacity data set's files in a directory of
// its own, loaded, write-enabled and held, with or without a history.
struct HeldDataSet {
    HeldDataSet(const char* prefix, bool withHistory) : directory(prefix) {
        fs::path copy = directory.path / "data";
        fs::create_directories(copy);
        for (const fs::directory_entry& entry :
             fs::directory_iterator(bench::capacityDataDirectory())) {
            if (entry.is_regular_file() && !isHistoryFile(entry.path()))
                fs::copy_file(entry.path(), copy / entry.path().filename());
        }
        environment.dataDirectory = copy;
        environment.programDirectory = directory.path / "program";
        environment.currentDirectory = environment.programDirectory;
        environment.clock = [] { return DateTime{2026, 3, 4, 9, 5}; };
        environment.programName = "bench";
        if (withHistory) environment.history = sqliteRevisionStores();
        fs::create_directories(environment.programDirectory);
        LockAttempt attempt = lockDataSet(environment);
        if (!attempt.ok()) std::abort();
        lock = std::move(attempt.lock);
        loadDataSet(*data, environment, lock.get());
        data->settings.writeMode = WriteMode::WriteEnabled;
    }

    // Saves what is marked; a save that fails, or a history that could not record
    // it, ends the benchmark program: its figures would be of something else.
    void save() {
        SaveResult result = saveData(*data, environment, "bench");
        if (!result.ok() || !result.historyProblem.empty()) std::abort();
    }

    // Gives project `p` a length it has not had before and marks its division.
    void changeProject(int p, long long stamp) {
        Project& project = data->project(p);
        project.field(field::length) = std::to_string(stamp % 1000000);
        data->markModified(project.divisionIndex);
    }

    bench::TemporaryDirectory directory;
    Environment environment;
    std::unique_ptr<DataSetLock> lock;
    std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
};

void report(benchmark::State& state, double with, double without) {
    double n = static_cast<double>(state.iterations());
    state.counters["without_history_ms"] = benchmark::Counter(without / n * 1e3);
    state.counters["added_ms"] = benchmark::Counter((with - without) / n * 1e3);
    state.counters["ratio"] = benchmark::Counter(with / without);
}

// Saves both data sets, the one without history first, and adds each save's time.
void timeSaves(benchmark::State& state, HeldDataSet& plain, HeldDataSet& kept, double& without,
               double& with) {
    auto t0 = Clock::now();
    plain.save();
    auto t1 = Clock::now();
    kept.save();
    auto t2 = Clock::now();
    without += seconds(t0, t1);
    with += seconds(t1, t2);
    state.SetIterationTime(seconds(t1, t2));
}

// One project changed and saved (its division file rewritten), with the history and
// without it, one after the other in each iteration; and what the database grew by.
void BM_SaveOneProject(benchmark::State& state) {
    HeldDataSet plain("tip-bench-plain", false);
    HeldDataSet kept("tip-bench-history", true);
    // The first save records the data set as it stood before it: not the figure asked.
    kept.data->markModified(1);
    kept.save();
    std::int64_t bytesBefore = historyBytes(kept.environment.dataDirectory);
    int p = kept.data->projectCount / 2;
    double with = 0, without = 0;
    long long stamp = 0;
    for (auto _ : state) {
        ++stamp;
        plain.changeProject(p, stamp);
        kept.changeProject(p, stamp);
        timeSaves(state, plain, kept, without, with);
    }
    report(state, with, without);
    state.counters["db_bytes_per_save"] = benchmark::Counter(
        static_cast<double>(historyBytes(kept.environment.dataDirectory) - bytesBefore) /
        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SaveOneProject)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every division saved, with the history and without it: with state.range(0) every
// project changed (the history records each before and after), else none (only the
// files' digests are new work).
void BM_SaveAllDivisions(benchmark::State& state) {
    bool changeEvery = state.range(0) != 0;
    HeldDataSet plain("tip-bench-plain", false);
    HeldDataSet kept("tip-bench-history", true);
    kept.data->markAllModified();
    kept.save();
    double with = 0, without = 0;
    long long stamp = 0;
    for (auto _ : state) {
        ++stamp;
        for (HeldDataSet* set : {&plain, &kept}) {
            if (changeEvery) {
                for (int p = 1; p <= set->data->projectCount; ++p)
                    set->changeProject(p, stamp * 10000 + p);
            }
            set->data->markAllModified();
        }
        timeSaves(state, plain, kept, without, with);
    }
    report(state, with, without);
    state.counters["added_percent"] = benchmark::Counter((with - without) / without * 100);
}
BENCHMARK(BM_SaveAllDivisions)
    ->ArgName("every_project_changed")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr int HistorySaves = 1000;

// A data set whose history holds the first revision and then 1000 saves, each of one
// project changed: the same project every time. Made on the first call, with what
// the 1000 saves added to the database.
struct LongHistory {
    LongHistory() : held("tip-bench-long-history", true) {
        held.data->markModified(1);
        held.save();
        std::int64_t first = historyBytes(held.environment.dataDirectory);
        int p = held.data->projectCount / 2;
        for (int i = 1; i <= HistorySaves; ++i) {
            held.changeProject(p, i);
            held.save();
        }
        grown = historyBytes(held.environment.dataDirectory) - first;
    }
    HeldDataSet held;
    std::int64_t grown = 0;
};

LongHistory& longHistory() {
    static LongHistory history;
    return history;
}

// The history of the one project changed by every save: what each of the 1000
// revisions did to it, read from the database.
void BM_ProjectHistory(benchmark::State& state) {
    LongHistory& saved = longHistory();
    HeldDataSet& held = saved.held;
    std::string tipNumber = held.data->project(held.data->projectCount / 2).tipNumber();
    std::size_t revisions = 0;
    for (auto _ : state) {
        std::vector<ProjectRevision> history = projectHistory(held.environment, tipNumber);
        revisions = history.size();
        benchmark::DoNotOptimize(history);
    }
    if (revisions < HistorySaves) state.SkipWithError("the history misses revisions");
    state.counters["revisions"] = static_cast<double>(revisions);
    state.counters["db_bytes"] = static_cast<double>(historyBytes(held.environment.dataDirectory));
    state.counters["db_bytes_per_save"] = static_cast<double>(saved.grown) / HistorySaves;
}
BENCHMARK(BM_ProjectHistory)->Unit(benchmark::kMillisecond);

// The files a version written out holds, copied with nothing but the library's copy:
// every plain file of the data directory but the history's own and the lock.
void plainCopy(const fs::path& from, const fs::path& to) {
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || isHistoryFile(entry.path()) || name == DataSetLockFileName)
            continue;
        fs::copy_file(entry.path(), to / name);
    }
}

// The last revision of a data set written out as a data directory, against a plain
// copy of the same files in the same run.
void BM_WriteVersionOut(benchmark::State& state) {
    HeldDataSet& held = longHistory().held;
    long long revision = *lastRevision(held.environment);
    fs::path out = held.directory.path / "out";
    fs::path copied = held.directory.path / "copied";
    double written = 0, plain = 0;
    for (auto _ : state) {
        fs::remove_all(out);
        fs::remove_all(copied);
        auto t0 = Clock::now();
        plainCopy(held.environment.dataDirectory, copied);
        auto t1 = Clock::now();
        Outcome outcome = writeRevisionOut(held.environment, revision, out);
        auto t2 = Clock::now();
        if (!outcome.ok()) state.SkipWithError(outcome.error.c_str());
        plain += seconds(t0, t1);
        written += seconds(t1, t2);
        state.SetIterationTime(seconds(t1, t2));
    }
    double n = static_cast<double>(state.iterations());
    state.counters["plain_copy_ms"] = benchmark::Counter(plain / n * 1e3);
    state.counters["ratio"] = benchmark::Counter(written / plain);
}
BENCHMARK(BM_WriteVersionOut)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
