/*
 * Builds a large synthetic data set on disk and hands out its location and a matching environment.
 * The demo data is loaded first, because the generated projects borrow its codes; its shared files
 * are copied, then each division file is composed in memory and written whole. Content comes from
 * counters and modulo arithmetic, so the same demo data gives the same bytes. A function-local
 * static keeps one generated directory per process, which callers share until exit.
 */
#include "capacity_data.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "model/capacities.h"
#include "model/data_set.h"
#include "storage/load_data_set.h"

namespace tip::bench {
namespace fs = std::filesystem;

namespace {

constexpr int Divisions = MaxDivisions;
// The word loop below takes its index modulo 21, so that number must change with the length of
// this array.
constexpr const char* Words[] = {
    "Reconstruct", "the",     "intersection", "of",     "County", "Road",    "with",
    "Mill",        "Street",  "adding",       "turn",   "lanes",  "signals", "and",
    "sidewalks",   "between", "the",          "bridge", "over",   "Stony",   "Creek"};

void writeText(const fs::path& path, const std::string& text) {
    // Binary mode keeps the CR LF pairs in the text as they are on any platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// An amount in the written form, three decimals at most.
std::string amountText(int seed) {
    // Gives 1 to 250000, never zero: seed 1 makes 7920, which ends up as " 7.92 ".
    int thousandths = (seed * 7919) % 250000 + 1;
    // Adding 1000 and dropping the first digit keeps leading zeros of the fraction: 50 becomes
    // 1050, then "050".
    std::string digits = std::to_string(thousandths / 1000) + "." +
                         std::to_string(1000 + thousandths % 1000).substr(1);
    // The decimal point stops this loop, so zeros of the whole part survive: "250.000" becomes
    // "250." and then "250".
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    if (digits.starts_with("0.")) digits.erase(0, 1);
    return " " + digits + " ";
}

}  // namespace

// Needs a demo directory of plain files, as copy_file throws on a subdirectory, and at least one
// phase, project type, municipality and functional class, since front() is called on each list.
void writeCapacityDataSet(const fs::path& directory, const fs::path& demoDirectory) {
    // The codes the projects use come from the demo's own tables.
    DataSet demo;
    Environment environment;
    environment.dataDirectory = demoDirectory;
    loadDataSet(demo, environment);

    fs::create_directories(directory);
    for (const auto& entry : fs::directory_iterator(demoDirectory)) {
        std::string name = entry.path().filename().string();
        bool divisionFile = name == "division.lst";
        // Listed names start with a separator, which substr(1) drops before the comparison with
        // the bare file name.
        for (const Division& division : demo.divisions)
            divisionFile |= division.fileName.substr(1) == name;
        if (!divisionFile)
            fs::copy_file(entry.path(), directory / name, fs::copy_options::overwrite_existing);
    }
    // The funding loop asks for fund sources 1 to MaxFundingRows, so a shorter table has to stop
    // the work here.
    if (demo.fundSources.size() < static_cast<std::size_t>(MaxFundingRows)) {
        throw std::runtime_error("the demo data set needs at least 10 fund sources");
    }
    const std::string& phase = demo.phases.front().code;

    std::string list;
    // Runs on across divisions, unlike the TIP numbers, which restart in each, so amounts and
    // wording vary over the whole set.
    int project = 0;
    for (int d = 1; d <= Divisions; ++d) {
        std::string prefix = "D" + std::to_string(d) + "-";
        std::string name = "div" + std::to_string(d) + ".dat";
        list += std::to_string(d) + ",\"\\" + name + "\"\r\n";
        std::string bytes =
            "1 " + prefix + " TAG" + std::to_string(d) + " Division " + std::to_string(d) + "\r\n";
        // The first divisions take the remainder: 1000 projects over 9 divisions give 112 to
        // division 1 and 111 to the others.
        int count = MaxProjects / Divisions + (d <= MaxProjects % Divisions ? 1 : 0);
        for (int i = count; i >= 1; --i, ++project) {  // descending, so sorting has work to do
            bytes += "   \r\n";
            bytes += prefix + std::to_string(i) + "," + std::to_string(4000 + project) + ".12," +
                     demo.projectTypes.front().code + "," + demo.jurisdictions.entry(1) + "," +
                     demo.municipalities.front().name + ",," + "06/2028," +
                     demo.functionalClasses.front().code + ",2.5," + demo.planReferences.entry(1) +
                     ",," + demo.airQualityStatuses.entry(1) + ",1.00,0,0,0\r\n";
            // Description lines of at most 40 characters, as the listing prints them.
            for (int line = 1; line <= MaxDescriptionLines; ++line) {
                std::string text =
                    "Line " + std::to_string(line) + " of " + std::to_string(project) + ":";
                for (int w = 0;; ++w) {
                    std::string word = Words[(line + w + project) % 21];
                    if (text.size() + 1 + word.size() > 40) break;
                    text += " " + word;
                }
                bytes += text + "\r\n";
            }
            bytes += "DesEnd\r\n";
            for (int row = 1; row <= MaxFundingRows; ++row) {
                bytes += "   ," + demo.fundSource(row).code;
                for (int column = 1; column <= YearColumnCount; ++column) {
                    // Leaves one cell in three empty, but an empty cell still writes both its
                    // commas, so later columns keep their place. For project 0, row 1, column 1
                    // holds " 63.353 " and column 2 is blank.
                    bool used = (row + column + project) % 3 != 0;
                    bytes += "," +
                             (used ? amountText(project * 70 + row * 7 + column) : std::string()) +
                             "," + (used ? phase : std::string());
                }
                bytes += "\r\n";
            }
            bytes += "End\r\n";
        }
        writeText(directory / name, bytes);
    }
    // Written last, once every division file it names exists.
    writeText(directory / "division.lst", list);
}

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
    // ending in them; afterwards it holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor. A
    // moved-from object has an empty path and removes nothing.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

const std::filesystem::path& capacityDataDirectory() {
    // If writing throws, the local object removes its directory and the next call tries again. On
    // success only the static still owns the path.
    static const TemporaryDirectory directory = [] {
        TemporaryDirectory made("tip-bench");
        writeCapacityDataSet(made.path, TIP_DEMO_DIR);
        return made;
    }();
    return directory.path;
}

Environment capacityEnvironment() {
    Environment environment;
    environment.dataDirectory = capacityDataDirectory();
    // Every call returns these same directories, so files left by one caller are there for the
    // next.
    environment.programDirectory = capacityDataDirectory() / "program";
    environment.currentDirectory = environment.programDirectory;
    environment.clock = [] { return DateTime{2026, 3, 4, 9, 5}; };
    std::filesystem::create_directories(environment.programDirectory);
    return environment;
}

}  // namespace tip::bench
