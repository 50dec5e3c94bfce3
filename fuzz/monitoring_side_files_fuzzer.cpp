// The side files of Project Monitoring from outside bytes: the input is read as
// prjman.mon, as enhfs.mon and as enhance.mon at once, and the monitoring files are
// then laid out for projects of the demo data set with those managers and enhancement
// projects. Each project gets exactly one line in one of temp1.txt to temp5.txt, and
// each project of group 5 one line in tempra.txt, whatever the side files hold.
#include <algorithm>
#include <string>

#include "exports/monitoring_side_files.h"
#include "exports/project_monitoring.h"
#include "fuzz_support.h"

namespace tip::fuzz {
namespace {

long long lineCount(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

// The small demo data set with its responsible agencies varied over the four agency
// groups, so that every group is laid out.
const DataSet& monitoringDataSet() {
    static const DataSet* data = [] {
        auto* varied = new DataSet(smallDemoDataSet());
        const char* agencies[] = {"NYSDOT", "LKTA", "Thruway", "Brenmore Co."};
        for (int p = 1; p <= varied->projectCount; ++p)
            varied->project(p).field(field::responsibleAgency) = agencies[p % 4];
        return varied;
    }();
    return *data;
}

}  // namespace
}  // namespace tip::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);
    const DataSet& demo = monitoringDataSet();

    MonitoringSideFiles sideFiles;
    std::vector<std::string> firstItems;
    bool read = loads([&] {
        sideFiles.managers = readManagerRecords(input, "prjman.mon");
        firstItems = readFirstItems(input, "enhance.mon");
    });
    if (!read) return 0;
    if (!firstItems.empty()) sideFiles.enhancementFundSource = firstItems.front();
    sideFiles.enhancementEntries = firstItems;

    MonitoringFiles files;
    try {
        for (const ManagerEntry& entry : managerTable(sideFiles.managers))
            formatManagerName(entry.manager);
        files = monitoringFiles(demo, sideFiles);
    } catch (const std::exception& error) {
        fail(std::string("laying out the monitoring files threw: ") + error.what());
    }
    long long projectLines = 0;
    for (const std::string& temp : files.temp)
        projectLines += lineCount(temp) - 1;  // each begins with its header line
    if (projectLines != demo.projectCount) {
        fail("temp1.txt to temp5.txt hold " + std::to_string(projectLines) + " project lines for " +
             std::to_string(demo.projectCount) + " projects");
    }
    long long otherLines = lineCount(files.temp[monitoring::Other - 1]) - 1;
    if (lineCount(files.otherAgencies) != otherLines) {
        fail("tempra.txt holds " + std::to_string(lineCount(files.otherAgencies)) +
             " lines for the " + std::to_string(otherLines) + " projects of temp5.txt");
    }
    return 0;
}
