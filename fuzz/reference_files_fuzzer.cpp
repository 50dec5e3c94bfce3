// The reference tables from outside bytes: fundsorc.dat, phases.dat, projtype.dat,
// mdtypes.dat, years.prg and heading.prg, each read from the same input. A table
// either loads within its capacity or ends in the program's own error; years.prg as
// written by the year-heading writer reads back to the same seven headings.
#include <string>

#include "fuzz_support.h"
#include "storage/reference_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);
    static DataSet tables;

    if (loads([&] { readFundSources(tables, input, "fundsorc.dat"); })) {
        if (tables.fundSources.size() > MaxFundSources) fail("fundsorc.dat passed its capacity");
        for (const FundSource& source : tables.fundSources) {
            if (source.shares[0] + source.shares[1] + source.shares[2] != 100)
                fail("a fund source loaded whose shares do not total 100");
        }
    }
    if (loads([&] { readPhases(tables, input, "phases.dat"); })) {
        if (tables.phases.size() > MaxPhases) fail("phases.dat passed its capacity");
    }
    if (loads([&] { readProjectTypes(tables, input, "projtype.dat"); })) {
        if (tables.projectTypes.size() > MaxProjectTypes) fail("projtype.dat passed its capacity");
    }
    if (loads([&] { readPlanProjectTypes(tables, input, "mdtypes.dat"); })) {
        if (tables.planProjectTypeCount > MaxProjectTypes) fail("mdtypes.dat passed its capacity");
    }
    std::vector<std::string> headings = readHeadings(input);
    if (headings.size() > MaxHeadingLines) fail("heading.prg gave more than four lines");

    if (!loads([&] { readYearHeadings(tables, input, "years.prg"); })) return 0;
    for (int column = 1; column <= YearColumnCount; ++column)
        yearColumnHeading(tables, column);
    static DataSet again;
    std::string written = yearHeadingsFileBytes(tables);
    if (!loads([&] { readYearHeadings(again, written, "years.prg"); }))
        fail("years.prg as written does not load again: " + escaped(written));
    for (int k = 1; k <= YearHeadingCount; ++k) {
        expectSame("year heading " + std::to_string(k), tables.yearHeading(k),
                   again.yearHeading(k));
    }
    return 0;
}
