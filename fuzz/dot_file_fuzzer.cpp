// The DOT's submittal file from outside bytes. Reading it never throws: it gives the
// records, or one of its faults with the message to show and no record. The records
// read are then compared with projects of the demo data set as Check DOT Submittal
// compares them, and every record that no funded cell matched gets its line in
// Extra.out.
#include <algorithm>
#include <string>

#include "exports/dot_check.h"
#include "exports/dot_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);
    const DataSet& demo = smallDemoDataSet();

    DotFile file;
    try {
        file = readDotFile(input, "dot.csv");
    } catch (const std::exception& error) {
        fail(std::string("reading the DOT file threw: ") + error.what());
    }
    if (!file.ok()) {
        if (!file.records.empty()) fail("a DOT file with a fault kept records");
        if (file.message.empty()) fail("a DOT file with a fault has no message");
        return 0;
    }
    if (!file.message.empty()) fail("a DOT file without a fault has a message");
    if (file.records.size() > MaxDotRecords) fail("the DOT file passed its capacity");
    for (const DotRecord& record : file.records) {
        if (record.used) fail("a DOT record is marked used before the comparison");
    }

    DotReports reports;
    try {
        reports = compareWithDot(demo, file.records);
        dotResultMessage(reports, "/program");
    } catch (const std::exception& error) {
        fail(std::string("comparing the DOT records threw: ") + error.what());
    }
    auto unused = std::count_if(file.records.begin(), file.records.end(),
                                [](const DotRecord& record) { return !record.used; });
    auto extraLines = std::count(reports.extra.begin(), reports.extra.end(), '\n');
    if (extraLines != unused) {
        fail("Extra.out holds " + std::to_string(extraLines) + " lines for " +
             std::to_string(unused) + " records that no cell matched");
    }
    return 0;
}
