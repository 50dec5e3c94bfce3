// Find Projects on the capacity-size data set: the search with every criterion set to
// a value the data holds, the walks that reach the street-or-route test for every
// project (found early in each description, and found nowhere, so that every first
// paragraph is read to its end), and the printed report of a thousand matches. The
// goal: the search with every criterion set at most 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "capacity_data.h"
#include "search/find_projects.h"
#include "storage/load_data_set.h"

using namespace tip;

namespace {

const DataSet& capacityData() {
    static const std::unique_ptr<DataSet> data = [] {
        auto loaded = std::make_unique<DataSet>();
        Environment environment;
        environment.dataDirectory = bench::capacityDataDirectory();
        loadDataSet(*loaded, environment);
        return loaded;
    }();
    return *data;
}

// Every project of the capacity data set meets these, but for the division (one in
// nine) and the route: the fund source is that of every project's last funding row.
FindCriteria everyCriterion(const DataSet& data) {
    FindCriteria criteria;
    criteria.jurisdiction = data.jurisdictions.entry(1);
    criteria.municipality = data.municipalities.front().name;
    criteria.division = data.division(1).name;
    criteria.fundSource = data.fundSource(MaxFundingRows).code;
    criteria.functionalClass = data.functionalClasses.front().code;
    criteria.streetOrRoute = "County Road";
    criteria.airQuality = data.airQualityStatuses.entry(1);
    std::vector<TypeGroup> groups = typeGroups(data);
    std::string_view type = data.project(1).field(field::projectType);
    for (const ProjectType& entry : data.projectTypes) {
        if (entry.code != type) continue;
        auto item = std::find_if(groups.begin(), groups.end(), [&](const TypeGroup& group) {
            return group.groupNumber == entry.groupNumber;
        });
        if (item != groups.end()) criteria.projectType = *item;
    }
    if (!criteria.projectType) std::abort();
    return criteria;
}

void search(benchmark::State& state, const FindCriteria& criteria) {
    const DataSet& data = capacityData();
    int matches = 0;
    for (auto _ : state) {
        FindResults results = searchProjects(data, criteria);
        matches = results.count();
        benchmark::DoNotOptimize(results.text.data());
    }
    state.counters["matches"] = matches;
}

void BM_FindEveryCriterion(benchmark::State& state) {
    FindCriteria criteria = everyCriterion(capacityData());
    search(state, criteria);
    if (state.counters["matches"] == 0) state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_FindEveryCriterion)->Unit(benchmark::kMicrosecond);

// Without the division and the municipality, every project reaches the route test.
void BM_FindEveryProjectToTheRoute(benchmark::State& state, const char* route) {
    FindCriteria criteria = everyCriterion(capacityData());
    criteria.division.clear();
    criteria.municipality.clear();
    criteria.streetOrRoute = route;
    search(state, criteria);
}
BENCHMARK_CAPTURE(BM_FindEveryProjectToTheRoute, found, "County Road")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindEveryProjectToTheRoute, nowhere, "NY 9")->Unit(benchmark::kMicrosecond);

void BM_FindReportOfEveryProject(benchmark::State& state) {
    const DataSet& data = capacityData();
    FindCriteria criteria;
    criteria.typeOfFunding = AllFundsSources;
    criteria.jurisdiction = data.jurisdictions.entry(1);
    FindResults results = searchProjects(data, criteria);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string report = printFindResults(data, criteria, results, {2026, 3, 4, 9, 5});
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["matches"] = results.count();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FindReportOfEveryProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
