// Check DOT Submittal on the basic fixture: reading the DOT's file and its faults,
// identifying projects by PIN or description, and the three reports and the message,
// including which report a project lands in and that it is written once.
#include <gtest/gtest.h>

#include "exports/dot_check.h"
#include "support/data_dir_test.h"
#include "text/line_reader.h"

namespace tip {
namespace {

using test::crlf;

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

TEST(DotFile, ReadsTenFieldsQuotedOrBareAndSkipsBlankLines) {
    DotFile file = readDotFile(crlf({"412345,Widen road,PE,STP,x,0,.25, 2028 ,x,ABC", "",
                                     "\"\",\"Bus, two\",\"CON\",\"CMAQ\",\"\",7,1.5,\"2029\",\"\","
                                     "\"KESL\""}),
                               "dot.csv");
    ASSERT_TRUE(file.ok()) << file.message;
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_EQ(file.records[0], (DotRecord{"412345", "Widen road", "PE", "STP", .25f, "2028"}));
    EXPECT_EQ(file.records[1], (DotRecord{"", "Bus, two", "CON", "CMAQ", 1.5f, "2029"}));
}

TEST(DotFile, AtMost2000Records) {
    std::string line = "1,d,PE,STP,,0,1,2028,,KESL\r\n";
    std::string full;
    for (int i = 0; i < MaxDotRecords; ++i)
        full += line;
    DotFile most = readDotFile(full + "\r\n", "dot.csv");
    EXPECT_TRUE(most.ok());
    EXPECT_EQ(most.records.size(), 2000u);

    // The 2001st record is refused before it is read, whatever it holds.
    DotFile over = readDotFile(full + "1,d,PE,STP,,0,1,2028,,DOT\r\n", "dot.csv");
    EXPECT_EQ(over.fault, DotFileFault::TooManyLines);
    EXPECT_EQ(over.message, "Fatal Error: There are too many lines in the DOT file.");
    EXPECT_TRUE(over.records.empty());
}

TEST(DotFile, AnotherAgencyAfterTheFirstLineStopsWithPinAndAmount) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"\"123\",\"d\",\"PE\",\"STP\",\"\",0,2.5,\"2028\",\"\",\"NYSDOT\"",
              "Fatal Error: There's a data error for PIN 123 on the  2.5 line in the DOT file."},
             {"123,d,PE,STP,,0,-2,2028,,kesl",
              "Fatal Error: There's a data error for PIN 123 on the -2 line in the DOT file."},
         }) {
        DotFile file = readDotFile(crlf({"1,d,PE,STP,,0,1,2028,,OTHER", c.line}), "dot.csv");
        EXPECT_EQ(file.fault, DotFileFault::WrongAgency) << c.line;
        EXPECT_EQ(file.message, c.message);
        EXPECT_TRUE(file.records.empty());
    }
}

TEST(DotFile, AMalformedLineStopsWithTheFileAndLineNumber) {
    struct Case {
        std::string bytes;
        const char* part;
    };
    for (const Case& c : std::vector<Case>{
             {crlf({"1,d,PE,STP,,0,1,2028,,KESL", "1,d,PE,STP,,0,1,2028,KESL"}),
              "line 2 holds 9 fields where 10 are expected"},
             {crlf({"1,MAIN ST, PHASE 2,PE,STP,,0,1,2028,,KESL"}),
              "line 1 holds 11 fields where 10 are expected"},
             {crlf({"1,d,PE,STP,,0,1,2028,,KESL", "", "1,d,PE,STP,,0,abc,2028,,KESL"}),
              "line 3 holds 'abc' where the amount (field 7) must be a number"},
             {crlf({"1,d,PE,STP,,0,2.5x,2028,,KESL"}), "line 1 holds '2.5x'"},
             {crlf({"1,d,PE,STP,,0,1,2028,,KESL",
                    "1," + std::string(MaxLineLength, 'd') + ",PE,STP,,0,1,2028,,KESL"}),
              "line 2 is longer than 4096 characters, longer than any line of the program's "
              "files.  Nothing was compared."},
         }) {
        DotFile file = readDotFile(c.bytes, "/in/dot.csv");
        EXPECT_EQ(file.fault, DotFileFault::Malformed) << c.bytes;
        EXPECT_NE(file.message.find("The DOT file '/in/dot.csv' cannot be checked: "),
                  std::string::npos)
            << file.message;
        EXPECT_NE(file.message.find(c.part), std::string::npos) << file.message;
        EXPECT_TRUE(file.records.empty());
    }
}

TEST(DotFile, AnEmptyAmountReadsAsZero) {
    DotFile file = readDotFile("1,d,PE,STP,,0,,2028,,KESL", "dot.csv");
    ASSERT_TRUE(file.ok()) << file.message;
    EXPECT_EQ(file.records.at(0).amount, 0.0f);
}

TEST(DotIdentity, SameProjectByPinWithAPeriodInFifthPlaceElseByDescription) {
    Project project;
    project.descriptionLine(1) = "RECONSTRUCT MAIN ST   ";
    project.descriptionLine(2) = "FROM ELM ST TO OAK ST";
    project.descriptionCount = 2;
    struct Case {
        const char* pin;
        const char* dotPin;
        const char* dotDescription;
        bool same;
    };
    for (const Case& c : std::vector<Case>{
             {"4123.45", "412345", "", true},
             {"4123.45", "4123.45", "RECONSTRUCT MAIN ST  FROM", false},
             {"4123.45", "412346", "RECONSTRUCT MAIN ST  FROM", false},
             // Without that period the PIN is not looked at: the key is
             // 'RECONSTRUCT MAIN ST  FROM'.
             {"41234.5", "412345", "RECONSTRUCT MAIN ST  FROM", true},
             {"538201", "", "RECONSTRUCT MAIN ST  FROM ELM ST", true},
             {"538201", "", "RECONSTRUCT MAIN ST  FROM   ", true},
             {"538201", "", "RECONSTRUCT MAIN ST FROM ELM", false},
             {"538201", "", "RECONSTRUCT MAIN ST  FRO", false},
             {"", "", "RECONSTRUCT MAIN ST  FROMX", true},
         }) {
        project.field(field::pin) = c.pin;
        DotRecord record{c.dotPin, c.dotDescription, "PE", "STP", 1, "2028"};
        EXPECT_EQ(sameProject(project, record), c.same) << c.pin << " / " << c.dotDescription;
    }

    // A single description line is followed by the two blanks alone.
    project.descriptionLine(2).clear();
    project.descriptionCount = 1;
    project.field(field::pin) = "538201";
    EXPECT_TRUE(sameProject(project, DotRecord{"", "RECONSTRUCT MAIN ST", "", "", 0, ""}));
}

// The funded cells compared (fund sources with a federal share, program years 1 to 3),
// with the fixture's N10 and R5 given one more cell each:
//   N1  (PIN 4123.45)    column 2  PE  STP   .25  2028
//   N10 (by description) column 2  ROW CMAQ 2     2028
//                        column 3  CON CMAQ 3.1   2029
//                        column 4  CON CMAQ 1     2030
//   R5  (by description) column 2  PE  CMAQ  .8   2028
// R5 also has PE 1 in column 6 (program year 5, fiscal year 2032), never compared.
// N2's STATE row has no federal share.
class DotCheck : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        ASSERT_EQ(data.project(2).tipNumber(), "N10");
        ASSERT_EQ(data.project(4).tipNumber(), "R5");
        FundingRow& n10 = data.project(2).fundingRow(1);
        n10.amount(4) = Amount::number(1);
        n10.phase(4) = "C";
        FundingRow& r5 = data.project(4).fundingRow(1);
        r5.amount(6) = Amount::number(1);
        r5.phase(6) = "P";
    }
    DotCheckResult check(std::string_view dotBytes) {
        test::writeFile(dotFile(), dotBytes);
        return checkDotSubmittal(data, env, dotFile());
    }
    std::filesystem::path dotFile() const { return tmp / "submittal.csv"; }
    std::filesystem::path report(const char* name) const { return tmp / "program" / name; }
    bool exists(const char* name) const { return std::filesystem::exists(report(name)); }
    void expectNoReport() const {
        EXPECT_FALSE(exists("Missing.out"));
        EXPECT_FALSE(exists("Conflicts.out"));
        EXPECT_FALSE(exists("Extra.out"));
    }
};

TEST_F(DotCheck, ExactlyTheTransmittedCellsMatchAndWriteNoReport) {
    std::filesystem::create_directories(tmp / "program");
    test::writeFile(report("Missing.out"), "an earlier check\r\n");
    // In another order than the cells; the first line's agency is free; the
    // description counts to its 25th character.
    DotCheckResult result = check(crlf({
        "412345,Widen County Road,PE,STP,,0,.25,2028,,ABC",
        "\"\",\"Regional rideshare program\",\"PE\",\"CMAQ\",\"\",0,.8,\"2028\",\"\",\"KESL\"",
        "\"538201\",\"Replace the Lakeside bridge\",\"CON\",\"CMAQ\",\"\",0,1,\" "
        "2030\",\"\",\"KESL\"",
        "\"538201\",\"Replace the Lakeside "
        "bridge\",\"CON\",\"CMAQ\",\"\",0,3.1,\"2029\",\"\",\"KESL\"",
        "\"\",\"Replace the Lakeside bridGE AND MORE\",\"ROW\",\"CMAQ\",\"\",0,2,\"2028\",\"\","
        "\"KESL\"",
    }));
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.message, "The DOT data matched the KESL data.\n\n");
    EXPECT_EQ(result.dialog, DotDialogAfter::Close);
    // A report that receives nothing keeps what the earlier check left.
    EXPECT_EQ(test::readFile(report("Missing.out")), "an earlier check\r\n");
    EXPECT_FALSE(exists("Conflicts.out"));
    EXPECT_FALSE(exists("Extra.out"));
}

TEST_F(DotCheck, MissingConflictsAndExtraEntries) {
    DotCheckResult result = check(crlf({
        // N1 by its PIN with another amount: a conflict, and the entry stays unmatched.
        "\"412345\",\"Widen County Road 12\",\"PE\",\"STP\",\"x\",0,.3,\"2028\",\"x\",\"KESL\"",
        // N10's first cell only: its second and third cells find no entry of N10.
        "\"538201\",\"Replace the Lakeside bridge\",\"ROW\",\"CMAQ\",\"\",7,2,\"2028\",\"\","
        "\"KESL\"",
        // R5's program-year-5 cell is never compared, and identifies R5 for its
        // program-year-1 cell, which differs.
        "\"\",\"Regional rideshare program\",\"PE\",\"CMAQ\",\"\",0,1,\"2032\",\"\",\"KESL\"",
    }));
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.dialog, DotDialogAfter::Close);
    EXPECT_EQ(test::readFile(report("Missing.out")),
              crlf({"Projects Missing From DOT Data", "", "N10: Replace the Lakeside bridge"}));
    EXPECT_EQ(test::readFile(report("Conflicts.out")),
              crlf({"Projects with Conflicts Between DOT and KESL Data", "",
                    "N1: Widen County Road 12 from Main Street to Lake Road,",
                    "R5: Regional rideshare program"}));
    // Zones start at columns 1, 15, 29, 43, 57, 71, 85; a value reaching into a zone
    // pushes the next to the zone after; the amount is written as a number.
    EXPECT_EQ(test::readFile(report("Extra.out")),
              crlf({"412345" + blanks(8) + "Widen County Road 12" + blanks(8) + "PE" + blanks(12) +
                        "STP" + blanks(11) + " .3 " + blanks(10) + "2028",
                    blanks(14) + "Regional rideshare program" + blanks(2) + "PE" + blanks(12) +
                        "CMAQ" + blanks(10) + " 1 " + blanks(11) + "2032"}));
    const std::string directory = (tmp / "program").string();
    EXPECT_EQ(result.message,
              "The results are located in the following files in the directory " + directory +
                  ":\n\n     Missing.out: Projects Missing in DOT data.\n\n     Conflicts.out: "
                  "Projects with discrepencies in the data.\n\n     Extra.out: Projects showing "
                  "in DOT data, but not the TIP.\n\n");
}

TEST_F(DotCheck, AProjectIsNotWrittenAgainAfterItsConflict) {
    // N10's column-3 entry first identifies N10 for column 2 (a conflict), then matches
    // column 3; column 4 then finds no entry of N10, but N10 was the last written.
    DotCheckResult result = check(crlf({
        "412345,,PE,STP,,0,.25,2028,,KESL",
        "538201,Replace the Lakeside bridge,CON,CMAQ,,0,3.1,2029,,KESL",
        ",Regional rideshare program,PE,CMAQ,,0,.8,2028,,KESL",
    }));
    EXPECT_EQ(test::readFile(report("Conflicts.out")),
              crlf({"Projects with Conflicts Between DOT and KESL Data", "",
                    "N10: Replace the Lakeside bridge"}));
    EXPECT_FALSE(exists("Missing.out"));
    EXPECT_FALSE(exists("Extra.out"));
    EXPECT_EQ(result.message, "The results are located in the following files in the directory " +
                                  (tmp / "program").string() +
                                  ":\n\n     Conflicts.out: Projects with discrepencies in the "
                                  "data.\n\n");
}

TEST_F(DotCheck, FatalFaultsWriteNoReportAndSayWhatTheDialogDoes) {
    std::string many;
    for (int i = 0; i <= MaxDotRecords; ++i)
        many += "1,d,PE,STP,,0,1,2028,,KESL\r\n";
    struct Case {
        std::string bytes;
        std::string message;
        DotDialogAfter dialog;
    };
    for (const Case& c : std::vector<Case>{
             {many, "Fatal Error: There are too many lines in the DOT file.",
              DotDialogAfter::StayOpenDisabled},
             {crlf({"1,d,PE,STP,,0,1,2028,,KESL", "538201,d,PE,STP,,0,2.5,2028,,DOT"}),
              "Fatal Error: There's a data error for PIN 538201 on the  2.5 line in the DOT file.",
              DotDialogAfter::Close},
             {crlf({"1,d,PE,STP,,0,1,2028,,KESL", "1,d,PE,STP,,0,1"}),
              "The DOT file '" + dotFile().string() +
                  "' cannot be checked: line 2 holds 7 fields where 10 are expected.  Nothing "
                  "was compared.",
              DotDialogAfter::Close},
         }) {
        DotCheckResult result = check(c.bytes);
        EXPECT_TRUE(result.failed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.dialog, c.dialog) << c.message;
        expectNoReport();
    }
}

TEST_F(DotCheck, AnEmptyFileIsNoMessageAndLeavesOnlyCancel) {
    for (std::string_view bytes : {std::string_view(""), std::string_view("\r\n  \r\n")}) {
        DotCheckResult result = check(bytes);
        EXPECT_FALSE(result.failed);
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.dialog, DotDialogAfter::StayOpenDisabled);
        expectNoReport();
    }
}

TEST_F(DotCheck, AFileThatCannotBeReadOrAReportThatCannotBeWrittenFails) {
    DotCheckResult unreadable = checkDotSubmittal(data, env, tmp / "none.csv");
    EXPECT_TRUE(unreadable.failed);
    EXPECT_EQ(unreadable.message, "The DOT file '" + (tmp / "none.csv").string() +
                                      "' cannot be read: it does not exist.");
    EXPECT_EQ(unreadable.dialog, DotDialogAfter::Close);

    std::filesystem::create_directories(report("Missing.out"));
    DotCheckResult unwritable = check("9,nothing like it,PE,STP,,0,1,2028,,KESL");
    EXPECT_TRUE(unwritable.failed);
    EXPECT_NE(unwritable.message.find("Missing.out' could not be written"), std::string::npos)
        << unwritable.message;
}

}  // namespace
}  // namespace tip
