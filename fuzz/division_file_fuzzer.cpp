// Division files and division.lst from outside bytes, each reader taking the same
// input. Either loads or ends in the program's own error; a division file that loads
// is written by the division writer and read again, and must give the same division
// and projects, field by field, unless the save would refuse what the writer made.
#include <string>

#include "fuzz_support.h"
#include "storage/data_file_lines.h"
#include "storage/division_reader.h"
#include "storage/division_writer.h"
#include "text/blanks.h"

namespace tip::fuzz {
namespace {

std::string projectPart(int p, std::string_view part) {
    return "project " + std::to_string(p) + " " + std::string(part);
}

void expectSameAmount(const std::string& what, const Amount& first, const Amount& second) {
    expectSame(what + " kind", static_cast<int>(first.kind()), static_cast<int>(second.kind()));
    expectSame(what + " text", first.textValue(), second.textValue());
    if (first.isNumber() && !(first.value() == second.value())) {
        fail(what + " differs after writing and reading again:\n  read first:  " +
             std::to_string(first.value()) + "\n  read again:  " + std::to_string(second.value()));
    }
}

void expectSameProject(int p, const Project& first, const Project& second) {
    for (int i = 1; i <= ProjectFieldCount; ++i)
        expectSame(projectPart(p, "field " + std::to_string(i)), first.field(i), second.field(i));
    expectSame(projectPart(p, "division"), first.divisionIndex, second.divisionIndex);
    expectSame(projectPart(p, "description line count"), first.descriptionCount,
               second.descriptionCount);
    for (int i = 1; i <= first.descriptionCount; ++i) {
        expectSame(projectPart(p, "description line " + std::to_string(i)),
                   first.descriptionLine(i), second.descriptionLine(i));
    }
    expectSame(projectPart(p, "funding row count"), first.fundingCount, second.fundingCount);
    for (int r = 1; r <= first.fundingCount; ++r) {
        const FundingRow& a = first.fundingRow(r);
        const FundingRow& b = second.fundingRow(r);
        std::string row = projectPart(p, "funding row " + std::to_string(r));
        expectSame(row + " fund source", a.fundSourceIndex, b.fundSourceIndex);
        for (int c = 1; c <= YearColumnCount; ++c) {
            std::string cell = row + " column " + std::to_string(c);
            expectSameAmount(cell + " amount", a.amount(c), b.amount(c));
            expectSame(cell + " phase", a.phase(c), b.phase(c));
        }
    }
}

void expectSameDivision(const DataSet& first, const DataSet& second) {
    const Division& a = first.division(1);
    const Division& b = second.division(1);
    expectSame("the kind", a.kind, b.kind);
    expectSame("the TIP prefix", a.tipPrefix, b.tipPrefix);
    expectSame("the header tag", a.headerTag, b.headerTag);
    // The writer trims the name; the reader keeps it as it stands.
    expectSame("the name", trimBlanks(a.name), b.name);
    expectSame("the project count", a.projectCount, b.projectCount);
    expectSame("the last project index", a.lastProjectIndex, b.lastProjectIndex);
    for (int p = 1; p <= first.projectCount; ++p)
        expectSameProject(p, first.project(p), second.project(p));
}

DataSet& slots(int which) {
    static DataSet first = referenceTables();
    static DataSet second = referenceTables();
    return which == 1 ? first : second;
}

}  // namespace
}  // namespace tip::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);

    std::vector<DivisionListEntry> list;
    if (loads([&] { list = readDivisionList(input, "division.lst"); })) {
        if (list.size() > MaxDivisions) fail("division.lst passed its capacity");
        for (const DivisionListEntry& entry : list) {
            if (entry.fileName.empty()) fail("division.lst gave a division without a file name");
        }
    }

    DataSet& first = slots(1);
    resetProjects(first, 1);
    DivisionReadHooks hooks;
    if (!loads([&] { readDivisionFile(first, 1, input, "fuzz.dat", hooks); })) return 0;
    first.resetProjectOrder();

    std::string written = divisionFileBytes(first, 1);
    // The writer puts blanks and commas that a file may leave out: a line near the
    // bound can come out longer, and such a file is refused by the save instead.
    if (firstLongLine(written) != 0) return 0;
    DataSet& second = slots(2);
    resetProjects(second, 1);
    int warnings = 0;
    hooks.warning = [&](const std::string&) { ++warnings; };
    try {
        readDivisionFile(second, 1, written, "written.dat", hooks);
    } catch (const std::exception& error) {
        fail("the division file as written does not load again: " + std::string(error.what()) +
             "\n  written: " + escaped(written));
    }
    if (warnings > 0) fail("the division file as written loads again with a warning");
    expectSame("the project count", first.projectCount, second.projectCount);
    expectSameDivision(first, second);
    return 0;
}
