// tip-batch's commands, run through their functions on fixture data.
#include <gtest/gtest.h>

#include <sstream>

#include "batch_commands.h"
#include "storage/save_data.h"
#include "storage/subset_file.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

using test::crlf;

class BatchCommands : public test::DataDirTest {
  protected:
    std::ostringstream out;
    std::ostringstream err;
    batch::Streams io{out, err};
};

TEST_F(BatchCommands, InfoListsDivisionsAndInvalidPlanReferences) {
    std::string north = read("north.dat");
    north.replace(north.find(",B-2,"), 5, ",Z-9,");
    write("north.dat", north);
    load();
    EXPECT_EQ(batch::info(data, env, io), batch::ExitOk);
    EXPECT_EQ(
        out.str(),
        "Data directory: " + dataDir().string() +
            "\n"
            "Mode: write-enabled\n"
            "Year headings: 2026-27 | 2027-28 | 2028-29 | 2029-30 | 2030-31 | 2031-32 | Post '33\n"
            "Divisions: 2\n"
            "  1  North County  (prefix N, kind 0, \\north.dat): 3 projects\n"
            "  2  Regional Programs  (prefix R, kind 2, \\region.dat): 1 project\n"
            "Projects: 4\n"
            "Invalid plan references:\n"
            "  N2  'Z-9'\n");
}

TEST_F(BatchCommands, PackTwiceChangesNoByteTheSecondTime) {
    std::string north = read("north.dat");
    // An untidy file: rows out of fund-source order and a row without amounts.
    north.replace(north.find("   ,STP, 1.5"), 0, "   ,CMAQ, 0 ,C,,,,,,,,,,,,\r\n");
    write("north.dat", north);
    load();
    EXPECT_EQ(batch::pack(data, env, io), batch::ExitOk);
    EXPECT_EQ(out.str(), "Saved 2 division files.\n");
    std::string once = read("north.dat");
    EXPECT_EQ(once.find("CMAQ, 0"), std::string::npos);

    DataSet again;
    loadDataSet(again, env);
    readStartUpSettings(again, env);
    EXPECT_EQ(batch::pack(again, env, io), batch::ExitOk);
    EXPECT_EQ(read("north.dat"), once);
}

TEST_F(BatchCommands, ReadOnlyRefusesToSaveAndExitsWithOne) {
    write("write.def", " 0 \r\n");
    load();
    std::string north = read("north.dat");
    for (auto command : {batch::pack, batch::sort}) {
        err.str("");
        EXPECT_EQ(command(data, env, io), batch::ExitRefused);
        EXPECT_EQ(err.str(), "You are in read-only mode.  The data will not be saved.\n");
    }
    EXPECT_EQ(batch::shiftFundingCommand(data, env, true, io), batch::ExitRefused);
    EXPECT_EQ(batch::shiftYearsCommand(data, env, true, io), batch::ExitRefused);
    EXPECT_EQ(read("north.dat"), north);
}

TEST_F(BatchCommands, SortWritesTheNumericOrder) {
    load();
    EXPECT_EQ(batch::sort(data, env, io), batch::ExitOk);
    std::string north = read("north.dat");
    EXPECT_LT(north.find("N2,"), north.find("N10,"));
}

TEST_F(BatchCommands, ShiftFundingSavesTheShiftedColumns) {
    load();
    EXPECT_EQ(batch::shiftFundingCommand(data, env, false, io), batch::ExitOk);
    std::string north = read("north.dat");
    EXPECT_NE(north.find("   ,STP, 0 ,, 1.5 ,C, .25 ,P,,,,,,,,\r\n"), std::string::npos) << north;
}

TEST_F(BatchCommands, IntegrityPrintsFindingsAndTheFinalMessage) {
    std::string north = read("north.dat");
    north.replace(north.find(",Northtown,County DPW"), 11, ",Atlantis,");
    write("north.dat", north);
    load();
    EXPECT_EQ(batch::integrity(data, env, io), batch::ExitOk);
    EXPECT_EQ(out.str(),
              "N1            Location      Atlantis\n"
              "The program found bad data. It's detailed in the file '" +
                  (env.programDirectory / "baddata.lst").string() + "'.\"\n");
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

TEST(SubsetFiles, ValuesSelectTheFirstProjectOfEachNumber) {
    EXPECT_EQ(readSubsetValues(test::crlf({"N10", " \"R5\" ", "X1,rest", ""})),
              (std::vector<std::string>{"N10", "R5", "X1", ""}));
    EXPECT_EQ(subsetFileBytes({"N1", "R5"}), test::crlf({"N1", "R5"}));
}

class SubsetListing : public test::DataDirTest {};

TEST_F(SubsetListing, OnlyTheSubsetsProjectsArePrinted) {
    load();
    EXPECT_EQ(subsetMembers(data, {"R5", "N10", "NOPE"}), (std::vector<std::string>{"N10", "R5"}));
    test::writeFile(tmp / "only.sub", test::crlf({"N10"}));
    env.currentDirectory = tmp.path();
    std::ostringstream out, err;
    batch::ListingRequest request;
    request.subsetFile = (tmp / "only.sub").string();
    EXPECT_EQ(batch::listing(data, env, request, {out, err}), batch::ExitOk);
    std::string printed = test::readFile(tmp / "tip.out");
    EXPECT_NE(printed.find("N10 "), std::string::npos);
    EXPECT_EQ(printed.find("N2 "), std::string::npos);
    EXPECT_EQ(printed.find("R5"), std::string::npos);  // its division prints no page
    request.subsetFile = (tmp / "missing.sub").string();
    EXPECT_EQ(batch::listing(data, env, request, {out, err}), batch::ExitRefused);
}

}  // namespace
}  // namespace tip
