/*
 * Turns broken rules into process aborts and supplies the data sets that fuzz targets share. The
 * checks build their text from escaped values and end in fail, which does not return. Each data
 * set is built on the first call and handed out as a const reference from then on. The small set
 * is cut from a copy of the demo set, so asking for it first loads the demo set too. A target that
 * needs to change tables or projects works on its own copy, which resetProjects can empty between
 * inputs.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "storage/choice_list_files.h"
#include "storage/division_reader.h"
#include "storage/file_access.h"
#include "storage/reference_files.h"

namespace tip::fuzz {
namespace fs = std::filesystem;

std::string escaped(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Plain char may be signed, so byte 0xE9 could be negative and print as FFFFFFE9. As
        // unsigned it gives \xE9.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '"' || c == '\\') {
            // Doubling the backslash keeps the output unambiguous: a backslash followed by the
            // letter n prints as \\n, a line feed as \n.
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Room for the backslash, the x, two hex digits and the closing NUL.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void fail(std::string_view what) {
    // A string_view need not end in NUL, so its length is passed as the precision. Printing still
    // stops at a NUL inside the text, which is why file contents go through escaped first.
    std::fprintf(stderr, "\nFUZZ FAILURE: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void expectSame(std::string_view what, std::string_view first, std::string_view second) {
    if (first == second) return;
    fail(std::string(what) + " differs after writing and reading again:\n  read first:  " +
         escaped(first) + "\n  read again:  " + escaped(second));
}

void expectSame(std::string_view what, long long first, long long second) {
    if (first == second) return;
    fail(std::string(what) + " differs after writing and reading again:\n  read first:  " +
         std::to_string(first) + "\n  read again:  " + std::to_string(second));
}

void checkOwnError(const DataError& error) {
    // what() is the text the user sees; every message of the program ends with a
    // period, so one that does not was cut short on its way.
    std::string_view message = error.what();
    // The empty test must come first, because back() on an empty view is undefined.
    if (message.empty() || message.back() != '.')
        fail("the reader's message is empty or cut short: " + escaped(message));
    if (message.find('\0') != std::string_view::npos)
        fail("the reader's message holds a NUL byte: " + escaped(message));
}

namespace {

std::string required(const fs::path& directory, std::string_view name) {
    return readRequiredFile(directory / std::string(name));
}

// The tables of `directory`, in the order the load of a data set reads them.
void readTables(DataSet& data, const fs::path& directory) {
    readYearHeadings(data, required(directory, "years.prg"), "years.prg");
    readFunctionalClasses(data.functionalClasses, required(directory, "fc.lst"), "fc.lst");
    readFundSources(data, required(directory, "fundsorc.dat"), "fundsorc.dat");
    readProjectTypes(data, required(directory, "projtype.dat"), "projtype.dat");
    readPlanProjectTypes(data, required(directory, "mdtypes.dat"), "mdtypes.dat");
    readPhases(data, required(directory, "phases.dat"), "phases.dat");
    readLineList(data.responsibleAgencies, required(directory, "agencies.lst"), "agencies.lst",
                 Trim::Yes, listName(list::responsibleAgency));
}

// Reading the fuzzers' own tables must never fail: a fault there is a fault of the
// build (a missing examples directory), not of the reader under test.
template <typename Read>
void setUp(Read&& read) {
    try {
        read();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot set up the fuzzer: %s\n", error.what());
        std::exit(2);
    }
}

}  // namespace

const DataSet& referenceTables() {
    // The set is never deleted: references to it stay valid until the process ends, and no
    // destructor runs at exit.
    static const DataSet* tables = [] {
        auto* data = new DataSet;
        setUp([&] {
            fs::path demo = TIP_FUZZ_DEMO_DIR;
            fs::path fixture = TIP_FUZZ_FIXTURE_DIR;
            readTables(*data, demo);
            // The two texts are joined with nothing between them, so the demo file must end with a
            // line break or its last line would run into the fixture's first.
            std::string fundSources =
                required(demo, "fundsorc.dat") + required(fixture, "fundsorc.dat");
            readFundSources(*data, fundSources, "fundsorc.dat");
            std::string classes = required(demo, "fc.lst") + required(fixture, "fc.lst");
            readFunctionalClasses(data->functionalClasses, classes, "fc.lst");
        });
        return data;
    }();
    return *tables;
}

const DataSet& demoDataSet() {
    static const DataSet* demo = [] {
        auto* data = new DataSet;
        setUp([&] {
            fs::path directory = TIP_FUZZ_DEMO_DIR;
            readTables(*data, directory);
            std::vector<DivisionListEntry> list =
                readDivisionList(required(directory, "division.lst"), "division.lst");
            // Every division slot exists before the first file is read, so the reference taken in
            // the loop stays valid while the reader fills the set. Slots count from 0 here but
            // divisions from 1: list[0] is read as division 1.
            data->divisions.assign(list.size(), Division{});
            for (std::size_t i = 0; i < list.size(); ++i) {
                Division& division = data->divisions[i];
                division.number = list[i].number;
                division.fileName = list[i].fileName;
                fs::path path = resolveDataPath(directory, division.fileName);
                readDivisionFile(*data, static_cast<int>(i) + 1, readRequiredFile(path),
                                 path.string(), {});
            }
            data->resetProjectOrder();
        });
        return data;
    }();
    return *demo;
}

const DataSet& smallDemoDataSet() {
    static const DataSet* small = [] {
        constexpr int ProjectsKept = 16;
        auto* data = new DataSet(demoDataSet());
        // Cutting after project 16 is sound only if projects 1 to 16 all belong to division 1. Had
        // that division 10 projects, project 11 would carry another index and stop the run here.
        for (int p = 1; p <= ProjectsKept; ++p) {
            if (data->project(p).divisionIndex != 1) fail("the demo's first division is too short");
        }
        // The total, the division list and the division's own count and last index must all agree
        // on 16 before the order is rebuilt. Slots from 17 on keep their old contents and are
        // merely out of range.
        data->projectCount = ProjectsKept;
        data->divisions.resize(1);
        data->division(1).projectCount = ProjectsKept;
        data->division(1).lastProjectIndex = ProjectsKept;
        data->resetProjectOrder();
        return data;
    }();
    return *small;
}

void resetProjects(DataSet& data, int divisionCount) {
    // The slots are cleared while projectCount still holds the old count; setting it to 0 first
    // would leave every project in place.
    for (int p = 1; p <= data.projectCount; ++p)
        data.project(p).clear();
    data.projectCount = 0;
    // assign replaces existing divisions as well, where resize would keep their old values. A
    // negative divisionCount would become a huge size in the cast.
    data.divisions.assign(static_cast<std::size_t>(divisionCount), Division{});
}

}  // namespace tip::fuzz
