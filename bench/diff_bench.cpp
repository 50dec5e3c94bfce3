// The amendment report on the capacity-size data set: the comparison with an earlier
// copy in which every tenth project differs (a field, a description line and a funding
// amount), and the text report of it. The goal is at most 20 ms for both; the
// repetitions report the median.
#include <benchmark/benchmark.h>

#include <memory>

#include "capacity_data.h"
#include "exports/data_set_diff.h"
#include "exports/diff_report.h"
#include "storage/load_data_set.h"

using namespace tip;

namespace {

// The earlier copy: every tenth project changed.
std::unique_ptr<DataSet> earlierCopy(const DataSet& present) {
    auto earlier = std::make_unique<DataSet>(present);
    for (int p = 1; p <= earlier->projectCount; p += 10) {
        Project& project = earlier->project(p);
        project.field(field::lettingDate) = "01/2020";
        project.descriptionLine(1) = "An earlier wording of the first line";
        project.fundingRow(1).amount(2) =
            Amount::number(project.fundingRow(1).amount(2).value() + 1);
    }
    return earlier;
}

void BM_DataSetDiff(benchmark::State& state) {
    Environment environment = bench::capacityEnvironment();
    auto present = std::make_unique<DataSet>();
    loadDataSet(*present, environment);
    auto earlier = earlierCopy(*present);
    std::size_t changed = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ClassifiedDiff diff =
            classifyDiff(compareDataSets(*present, *earlier), defaultRevisionRules());
        std::string report = diffReportText(diff);
        changed = diff.diff.projects.size();
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["projects_changed"] = static_cast<double>(changed);
    state.counters["report_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DataSetDiff)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
