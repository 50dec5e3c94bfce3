// Project Monitoring: manager names, the design years, the milestones, the source and
// the groups, then the six files written on the basic fixture with its side files,
// and the stops for missing side files and outputs that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>

#include "exports/project_monitoring.h"
#include "support/data_dir_test.h"
#include "text/line_reader.h"

namespace tip {
namespace {

using test::crlf;

// One funded cell of a project built for a test.
struct Cell {
    // Row and column both count from 1. The cases use columns 1 to 7, and column 7 is the post
    // column.
    int row;
    int column;
    float amount;
    const char* phase;
};

// Builds a project from a sparse list of cells. Cells that name the same row share it, and the
// order of the list does not matter for where an amount lands. An empty list leaves the project as
// it was default-constructed.
Project projectWithCells(std::initializer_list<Cell> cells) {
    Project project;
    for (const Cell& cell : cells) {
        // The count rises to the highest row named and does not fall back when a lower row comes
        // later in the list.
        project.fundingCount = std::max(project.fundingCount, cell.row);
        FundingRow& row = project.fundingRow(cell.row);
        // Each row gets the same fund source, because the milestones under test depend on phases,
        // amounts and columns.
        row.fundSourceIndex = 1;
        row.amount(cell.column) = Amount::number(cell.amount);
        row.phase(cell.column) = cell.phase;
    }
    return project;
}

// Each case pairs a manager as the side file spells it with the name as printed. An initial gets a
// space after its period, while a closing JR and the whole value TBA keep their capitals.
TEST(ProjectMonitoring, ManagerNames) {
    struct Case {
        const char* manager;
        const char* name;
    };
    // The vector is a temporary, but the range-based for keeps it alive until the loop ends, so c
    // stays valid.
    for (const Case& c : std::vector<Case>{
             {"SMITH", "Smith"},
             {"J.SMITH", "J. Smith"},
             {"SMITH JR", "Smith JR"},
             {"J.SMITH JR", "J. Smith JR"},
             {"TBA", "TBA"},
             {"O'BRIEN-LEE", "O'brien-lee"},  // only letters change
             {"MU\xD1OZ", "Mu\xF1oz"},        // Windows-1252 capitals too
             {"", ""},
         }) {
        EXPECT_EQ(formatManagerName(c.manager), c.name) << c.manager;
    }
}

// Up to four values are stretched to four: one fills all places, two are doubled, three repeat the
// last. With more than four, repeats are dropped first and the distinct values are fitted: 2 2 2 6
// 6 becomes 2 6, then 2 2 6 6. Five distinct values lose the fourth, six keep the first, third,
// fifth and sixth, and seven keep every other one.
TEST(ProjectMonitoring, FitDesignYearsToFourValues) {
    using Years = std::vector<std::string>;
    using Four = std::array<std::string, 4>;
    struct Case {
        Years sorted;
        // The four places become the first four milestone fields of a road project, so a list of
        // any length has to end as exactly four strings.
        Four fitted;
    };
    for (const Case& c : std::vector<Case>{
             {{}, {"", "", "", ""}},
             {{"3"}, {"3", "3", "3", "3"}},
             {{"2", "6"}, {"2", "2", "6", "6"}},
             {{"1", "2", "5"}, {"1", "2", "5", "5"}},
             {{"2", "2", "6"}, {"2", "2", "6", "6"}},       // repeats count up to four
             {{"1", "1", "1", "2"}, {"1", "1", "1", "2"}},  // four stay as they are
             {{"1", "2", "3", "4", "5"}, {"1", "2", "3", "5"}},
             {{"2", "2", "2", "6", "6"}, {"2", "2", "6", "6"}},  // two distinct values
             {{"1", "2", "3", "4", "5", "6"}, {"1", "3", "5", "6"}},
             {{"1", "2", "2", "3", "4", "5"}, {"1", "2", "3", "5"}},  // five distinct
             {{"1", "2", "3", "4", "5", "6", "7"}, {"1", "3", "5", "7"}},
             {{"1", "2", "3", "3", "4", "5", "6"}, {"1", "3", "5", "6"}},  // six distinct
             {{"1", "1", "1", "4", "4", "7", "7"}, {"1", "4", "7", "7"}},  // three distinct
         }) {
        EXPECT_EQ(fitDesignYears(c.sorted), c.fitted) << testing::PrintToString(c.sorted);
    }
}

// Rows are visited in order, and the order matters for m5. The first four fields are the fitted
// design years, m5 is the first right-of-way year met, m6 the latest one and m7 the latest
// construction year. Without such a phase the design fields are 1 and the others 5.
TEST(ProjectMonitoring, MilestonesOfRoadProjects) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* what;
        Project project;
        Fields milestones;  // m1 to m7
    };
    // Columns turn into years as 1, 2, 3, 3, 4, 4, 4. The design columns are fitted before that
    // step: all seven columns fit to 1 3 5 7, which gives years 1 3 4 4. Turning them into years
    // first would leave 1 2 3 4 as the distinct values and a different result.
    for (const Case& c : std::vector<Case>{
             {"no design, no right of way, no construction",
              projectWithCells({}),
              {"1", "1", "1", "1", "5", "5", "5"}},
             {"design in columns 2 and 6",
              projectWithCells({{1, 6, 1, "P"}, {2, 2, 1, "P"}}),
              {"2", "2", "4", "4", "5", "5", "5"}},
             {"design in all seven columns",
              projectWithCells({{1, 7, 1, "P"},
                                {1, 1, 1, "P"},
                                {1, 2, 1, "P"},
                                {1, 3, 1, "P"},
                                {1, 4, 1, "P"},
                                {1, 5, 1, "P"},
                                {1, 6, 1, "P"}}),
              {"1", "3", "4", "4", "5", "5", "5"}},
             {"right of way first met in column 5, then in column 2",
              projectWithCells({{1, 5, 1, "R"}, {2, 2, 1, "R"}}),
              {"1", "1", "1", "1", "4", "4", "5"}},
             {"right of way in column 2, then in column 6",
              projectWithCells({{1, 2, 1, "R"}, {2, 6, 1, "R"}}),
              {"1", "1", "1", "1", "2", "4", "5"}},
             {"construction only in the post column",
              projectWithCells({{1, 7, 1, "C"}}),
              {"1", "1", "1", "1", "5", "5", "4"}},
             {"the latest construction year",
              projectWithCells({{1, 3, 1, "C"}, {2, 1, 1, "C"}}),
              {"1", "1", "1", "1", "5", "5", "3"}},
             {"D counts as design and I as right of way",
              projectWithCells({{1, 4, 1, "D"}, {1, 3, 1, "I"}}),
              {"3", "3", "3", "3", "3", "3", "5"}},
             {"amounts of 0 or below are not visited",
              projectWithCells({{1, 2, 0, "P"}, {1, 3, -1, "C"}, {1, 4, 1, "S"}}),
              {"1", "1", "1", "1", "5", "5", "5"}},
         }) {
        // These three groups share the layout with seven milestones, so one expected list serves
        // them all.
        for (int group : {monitoring::StateDot, monitoring::Thruway, monitoring::Other})
            EXPECT_EQ(milestoneFields(c.project, group), c.milestones) << c.what;
        // A transit project gets three empty fields whatever its cells hold, which keeps the
        // fields after them in place.
        EXPECT_EQ(milestoneFields(c.project, monitoring::Transit), Fields({"", "", ""})) << c.what;
    }
}

TEST(ProjectMonitoring, MilestonesOfEnhancementProjects) {
    using Fields = std::vector<std::string>;
    // m1: the last design year visited; m2: the latest; m3: the latest construction.
    EXPECT_EQ(milestoneFields(projectWithCells({}), monitoring::Enhancement),
              Fields({"1", "1", "5"}));
    // Row 1 is visited before row 2, so the design columns come as 6, then 2. The last visited
    // gives year 2 and the latest gives year 4. Construction in column 3 gives 3, and the
    // right-of-way cell has no field in this layout.
    EXPECT_EQ(milestoneFields(projectWithCells(
                                  {{1, 6, 1, "P"}, {2, 2, 1, "D"}, {2, 3, 1, "C"}, {2, 4, 1, "R"}}),
                              monitoring::Enhancement),
              Fields({"2", "4", "3"}));
}

// Gives each test freshly loaded fixture data and a program directory. The side files are left out
// on purpose: a test that needs them calls writeSideFiles, and the test of a missing directory
// relies on their absence.
class Monitoring : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
    }
    // Returns the project inside the loaded data, not a copy, so an edit through it shows in the
    // files written afterwards.
    Project& project(const std::string& tip) { return data.project(projectNumbered(tip)); }
    std::filesystem::path program() const { return tmp / "program"; }
    // The contents are written as given. Callers add the line ends with crlf, and an empty string
    // makes a file that exists but has no records.
    void writeSideFiles(std::string_view managers, std::string_view fundSource,
                        std::string_view entries) const {
        std::filesystem::create_directories(program() / "data");
        test::writeFile(program() / "data" / "prjman.mon", managers);
        test::writeFile(program() / "data" / "enhfs.mon", fundSource);
        test::writeFile(program() / "data" / "enhance.mon", entries);
    }
};

TEST_F(Monitoring, SourceIsMultipleOnlyWhenALaterRowWithAmountsChangesTheFundSource) {
    // N1: STP, then LOCAL with an amount.
    EXPECT_EQ(monitoringSource(data, project("N1")), "Multiple");
    // This was the one amount of the LOCAL row. With 0 in its place the row counts as having no
    // amounts, and its different fund source is ignored.
    project("N1").fundingRow(2).amount(1) = Amount::number(0);
    EXPECT_EQ(monitoringSource(data, project("N1")), "STP");
    // Row 2 with amounts and the same fund source as row 1.
    project("N1").fundingRow(2) = project("N1").fundingRow(1);
    EXPECT_EQ(monitoringSource(data, project("N1")), "STP");
    // A project without funding rows has no source to name.
    EXPECT_EQ(monitoringSource(data, Project{}), "");
}

TEST_F(Monitoring, EnhancementListAndGroups) {
    project("N10").fundingRow(2) = project("N10").fundingRow(1);  // CMAQ twice
    // The count has to take in the copied row, or the duplicate would not be part of the project
    // and the once-only rule would go untested.
    project("N10").fundingCount = 2;
    MonitoringSideFiles files;
    files.enhancementFundSource = "CMAQ";
    // X9 names no project of the fixture and still stays in the list: entries are taken over
    // without a lookup.
    files.enhancementEntries = {"X9", "N2"};
    std::vector<std::string> list = enhancementList(data, files);
    // enhance.mon's entries, then each project with a CMAQ row once, in index order.
    EXPECT_EQ(list, (std::vector<std::string>{"X9", "N2", "N10", "R5"}));

    // The enhancement test comes before the agency; agencies must match exactly.
    std::vector<std::string> enhancements = {"N1"};
    struct Case {
        const char* tip;
        const char* agency;
        // The number also picks the output: a project of group 4 goes to temp4.txt.
        int group;
    };
    for (const Case& c : std::vector<Case>{{"N1", "NYSDOT", 4},
                                           {"N10", "NYSDOT", 1},
                                           {"N10", "LKTA", 2},
                                           {"N10", "Thruway", 3},
                                           {"N10", "THRUWAY", 5},
                                           {"N10", "NYSDOT ", 5},
                                           {"N10", "County DPW", 5}}) {
        // The agency is overwritten for each case, so the N10 cases do not depend on one another.
        project(c.tip).field(field::responsibleAgency) = c.agency;
        EXPECT_EQ(monitoringGroup(data, enhancements, projectNumbered(c.tip)), c.group)
            << c.tip << " " << c.agency;
    }
}

TEST_F(Monitoring, ManagersByPinKeyFirstEntryFirst) {
    // Five lines give four records, since the blank one is skipped. Both entries for 412345 stay
    // in the table, and the lookup settles which one counts.
    std::vector<ManagerEntry> table = managerTable(readManagerRecords(
        crlf({"\"412345\",\"J.SMITH\"", "", "\"412345\",\"JONES\"", "\"\",\"DOE\"", "\"77\""}),
        "prjman.mon"));
    // Stops the test here on a wrong size, because the next lines index the fourth entry.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[3].pinKey, "77");
    EXPECT_EQ(table[3].manager, "");
    // The key is the PIN without its period, so 4123.45 finds 412345. The earlier entry wins over
    // JONES, and the name comes back already formatted.
    EXPECT_EQ(managerOf(table, project("N1")), "J. Smith");  // PIN "4123.45"
    EXPECT_EQ(managerOf(table, project("N2")), "Doe");       // no PIN: the empty key
    EXPECT_EQ(managerOf(table, project("N10")), "");
}

// The headers of the two layouts, with the fields between tabs.
const std::string WideHeader =
    "TIP#\tPIN\tDescription\tSource\t1\t2\t3\t4\t1\t2\tCon.\tCost / Scope / Scheule\tManager\r\n";
// Groups 2 and 4 use this layout, with three milestone columns in place of seven.
const std::string NarrowHeader =
    "TIP#\tPIN\tDescription\tSource\t1\t2\t3\tCon.\tCost / Scope / Scheule\tManager\r\n";

// Covers grouping, both layouts, manager lookup and milestones together. The milestone values
// stand after the manager, beyond the last heading, while the columns under the milestone headings
// stay empty.
TEST_F(Monitoring, WritesTheSixFiles) {
    // N1 is named in enhance.mon and also has a LOCAL row (enhfs.mon): group 4 although
    // its agency is NYSDOT. N10 goes to group 1 and R5 to group 2; N2 ("Transit
    // Authority") to group 5 and tempra.txt; group 3 has no project.
    writeSideFiles(crlf({"\"412345\",\"J.SMITH\"", "\"538201\",\"TBA\""}), crlf({"\"LOCAL\""}),
                   crlf({"\"N1\""}));
    project("N1").field(field::responsibleAgency) = "NYSDOT";
    project("N10").field(field::responsibleAgency) = "NYSDOT";
    project("R5").field(field::responsibleAgency) = "LKTA";

    CommandOutcome result = writeMonitoringFiles(data, env);
    // The files are read below, so a failed run ends the test here with its own message.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.message,
              "The data has been printed to the files temp1.txt thru temp5.txt.  You must load "
              "the template.xls file into Excel 97 and run the macro.");

    // Four empty fields are the narrow layout's three milestone columns and the cost column. Eight
    // are the wide layout's seven and the cost column.
    const std::string empty4 = "\t\t\t\t";
    const std::string empty8 = empty4 + empty4;
    // N10: ROW 2 in column 2 (year 2), CON 3.1 in column 3 (year 3), no design.
    EXPECT_EQ(test::readFile(program() / "temp1.txt"),
              WideHeader + "N10\t538201\tReplace the Lakeside bridge\tCMAQ\t" + empty8 +
                  "TBA\t1\t1\t1\t1\t2\t2\t3\tNYSDOT\t 2 \t\r\n");
    // R5: three empty milestone fields.
    EXPECT_EQ(test::readFile(program() / "temp2.txt"),
              NarrowHeader + "R5\t\tRegional rideshare program\tCMAQ\t" + empty4 + "\t" + "\t\t\t" +
                  "LKTA\t 4 \t\r\n");
    // A group without projects still gets its file, holding the header alone.
    EXPECT_EQ(test::readFile(program() / "temp3.txt"), WideHeader);
    // N1: CON in column 1 (year 1), PE in column 2 (year 2); rows STP and LOCAL.
    EXPECT_EQ(test::readFile(program() / "temp4.txt"),
              NarrowHeader +
                  "N1\t4123.45\tWiden County Road 12 from Main Street to Lake Road,\tMultiple\t" +
                  empty4 + "J. Smith\t2\t2\t1\tNYSDOT\t 1 \t\r\n");
    // N2: construction in columns 6 and 7, both year 4; no PIN, no manager.
    EXPECT_EQ(test::readFile(program() / "temp5.txt"),
              WideHeader + "N2\t\tBuy four buses\tSTATE\t" + empty8 + "\t" +
                  "1\t1\t1\t1\t5\t5\t4\tTransit Authority\t 3 \t\r\n");
    // Zones at columns 1, 15, 29, 43: the agency reaches into the third zone.
    EXPECT_EQ(
        test::readFile(program() / "tempra.txt"),
        "N2" + std::string(12, ' ') + "Transit Authority" + std::string(11, ' ') + "Northtown\r\n");
}

TEST_F(Monitoring, HeaderFieldCounts) {
    // Tabs separate the fields, so a line has one field more than it has tabs.
    auto fields = [](const std::string& line) {
        return std::count(line.begin(), line.end(), '\t') + 1;
    };
    EXPECT_EQ(fields(monitoringHeader(2)), 10);
    EXPECT_EQ(fields(monitoringHeader(4)), 10);
    for (int group : {1, 3, 5})
        EXPECT_EQ(fields(monitoringHeader(group)), 13);
}

TEST_F(Monitoring, TempraZonesForShortValues) {
    Project& r5 = project("R5");
    // R5 and 12 spaces fill columns 1 to 14. The agency's 9 characters and 5 spaces fill 15 to 28,
    // so the municipality starts at 29. The longer agency of N2 pushed it to 43.
    EXPECT_EQ(otherAgencyLine(r5),
              "R5" + std::string(12, ' ') + "State DOT" + std::string(5, ' ') + "Capital City");
    r5.field(field::responsibleAgency) = "";
    // An empty agency still takes up its zone: 2 characters and 26 spaces put the municipality at
    // column 29 again.
    EXPECT_EQ(otherAgencyLine(r5), "R5" + std::string(26, ' ') + "Capital City");
}

TEST_F(Monitoring, MissingSideFilesStopBeforeAnyOutput) {
    CommandOutcome noDirectory = writeMonitoringFiles(data, env);
    EXPECT_FALSE(noDirectory.ok());
    // The closing quote right after the path shows that the message names the directory itself,
    // not a file in it.
    EXPECT_NE(noDirectory.error.find((program() / "data").string() + "'"), std::string::npos)
        << noDirectory.error;

    writeSideFiles("", "", "");
    // The other two side files stay in place, so the error can come from this one alone.
    std::filesystem::remove(program() / "data" / "enhfs.mon");
    CommandOutcome noFile = writeMonitoringFiles(data, env);
    EXPECT_FALSE(noFile.ok());
    EXPECT_NE(noFile.error.find("enhfs.mon' cannot be read: it does not exist"), std::string::npos)
        << noFile.error;
    // The first output is absent, so the side files must all be read before any file is written.
    EXPECT_FALSE(std::filesystem::exists(program() / "temp1.txt"));
}

TEST_F(Monitoring, ASideFileLineLongerThanTheBoundStopsBeforeAnyOutput) {
    writeSideFiles(crlf({"\"412345\",\"J.SMITH\"", std::string(MaxLineLength + 1, 'J')}), "", "");
    CommandOutcome result = writeMonitoringFiles(data, env);
    EXPECT_EQ(result.error, "The data file '" + (program() / "data" / "prjman.mon").string() +
                                "' at line 2 cannot be loaded: the line is longer than 4096 "
                                "characters, longer than any line of the program's files.  "
                                "Correct the problem with an editor and try again.  No "
                                "monitoring file was written.");
    EXPECT_FALSE(std::filesystem::exists(program() / "temp1.txt"));
}

TEST_F(Monitoring, EmptySideFilesAreNoManagersAndNoEnhancements) {
    writeSideFiles("", "", "");
    ASSERT_TRUE(writeMonitoringFiles(data, env).ok());
    EXPECT_EQ(test::readFile(program() / "temp4.txt"), NarrowHeader);
    // Every fixture project's agency is another one: all in group 5.
    std::string other = test::readFile(program() / "temp5.txt");
    // Five line ends are the header and one line for each of the four projects.
    EXPECT_EQ(std::count(other.begin(), other.end(), '\n'), 5);
}

TEST_F(Monitoring, AnOutputThatCannotBeWrittenStopsWithItsName) {
    writeSideFiles("", "", "");
    // A directory that already has the output's name makes opening the file fail, without any
    // change to permissions.
    std::filesystem::create_directories(program() / "temp3.txt");
    CommandOutcome result = writeMonitoringFiles(data, env);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("temp3.txt' could not be written"), std::string::npos)
        << result.error;
}

}  // namespace
}  // namespace tip
