// tip-batch as a whole process on the capacity-size data set: start, load, the command's
// work and exit, as a user or a script meets it. Each run is timed from the spawn to the
// end of the wait, and the largest resident size the process reached is reported with it.
// The goals: `find` at most 50 ms, and `info` under 20 MB of memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "capacity_data.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace tip;
using bench::Clock;
using bench::seconds;

namespace {

struct ProcessRun {
    double seconds = 0;
    long maxResidentKilobytes = 0;
};

// Runs tip-batch with `arguments` after the data and clock options, its output and
// errors to /dev/null, in the capacity set's program directory. A run that fails
// stops the benchmark: its figure would mean nothing.
ProcessRun runTipBatch(const std::vector<std::string>& arguments) {
    Environment environment = bench::capacityEnvironment();
    std::vector<std::string> words = {TIP_BATCH_PATH,
                                      "--data",
                                      environment.dataDirectory.string(),
                                      "--program-dir",
                                      environment.programDirectory.string(),
                                      "--now",
                                      "2026-12-15T10:00"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, environment.programDirectory.c_str());
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) std::abort();
    ProcessRun run{seconds(start, Clock::now()), usage.ru_maxrss};
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return run;
}

void BM_TipBatch(benchmark::State& state, std::vector<std::string> arguments) {
    runTipBatch(arguments);  // the files the command writes exist, as on a second run
    long maxResident = 0;
    for (auto _ : state) {
        ProcessRun run = runTipBatch(arguments);
        state.SetIterationTime(run.seconds);
        maxResident = std::max(maxResident, run.maxResidentKilobytes);
    }
    state.counters["max_rss_mb"] = static_cast<double>(maxResident) / 1024.0;
}
BENCHMARK_CAPTURE(BM_TipBatch, info, std::vector<std::string>{"info"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TipBatch, listing, std::vector<std::string>{"listing"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TipBatch, web, std::vector<std::string>{"web"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TipBatch, find, std::vector<std::string>{"find", "--route", "County Road"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
