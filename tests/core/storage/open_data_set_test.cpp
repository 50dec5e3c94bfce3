// Opening a data set as both front ends do: when it is held and when only read, a
// second program's hold refusing it or turned into a read-only open, a fatal data
// error letting the hold go, and a save stopped part-way finished by a holder and
// read through by a reader.
#include "storage/open_data_set.h"

#include <gtest/gtest.h>

#include "storage/save_journal.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

class OpenDataSetTest : public test::DataDirTest {
  protected:
    OpenedDataSet open(bool mayWrite) {
        OpenSteps steps;
        steps.mayWrite = mayWrite;
        return openDataSet(data, env, steps);
    }
};

TEST_F(OpenDataSetTest, HoldsTheDataSetOnlyWhenItMaySaveAndWriteIsEnabled) {
    struct Case {
        const char* writeDef;
        bool mayWrite;
        bool held;
    };
    const Case cases[] = {
        {.writeDef = "1\r\n", .mayWrite = true, .held = true},
        {.writeDef = "1\r\n", .mayWrite = false, .held = false},
        {.writeDef = "0\r\n", .mayWrite = true, .held = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("write.def ") + c.writeDef +
                     (c.mayWrite ? " saving" : " reading"));
        write("write.def", c.writeDef);
        OpenedDataSet opened = open(c.mayWrite);
        ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
        EXPECT_EQ(opened.lock != nullptr, c.held);
        EXPECT_EQ(data.projectCount, 4);
        // While held, a second writer is refused; otherwise the data set is free.
        EXPECT_EQ(lockDataSet(env).ok(), !c.held);
    }
}

TEST_F(OpenDataSetTest, AnotherHolderRefusesOrTheFrontEndGoesOnReadOnly) {
    holdDataSet();  // the other program
    OpenedDataSet refused = open(true);
    EXPECT_EQ(refused.outcome, OpenOutcome::Refused);
    EXPECT_NE(refused.refusal.find("is being changed by"), std::string::npos) << refused.refusal;
    EXPECT_EQ(refused.lock, nullptr);
    EXPECT_EQ(data.projectCount, 0);  // nothing was loaded

    std::string asked;
    OpenSteps steps;
    steps.mayWrite = true;
    steps.readOnlyInstead = [&](const std::string& refusal) {
        asked = refusal;
        return true;
    };
    OpenedDataSet readOnly = openDataSet(data, env, steps);
    EXPECT_EQ(readOnly.outcome, OpenOutcome::Opened);
    EXPECT_EQ(asked, refused.refusal);
    EXPECT_EQ(readOnly.lock, nullptr);
    EXPECT_FALSE(data.settings.isWriteEnabled());
    EXPECT_EQ(data.settings.defaultWriteMode, WriteMode::WriteEnabled);  // write.def stays
    EXPECT_EQ(data.projectCount, 4);
}

TEST_F(OpenDataSetTest, AFatalDataErrorLetsTheHoldGo) {
    std::filesystem::remove(dataDir() / "planref.lst");
    OpenedDataSet opened = open(true);
    EXPECT_EQ(opened.outcome, OpenOutcome::Fault);
    ASSERT_TRUE(opened.fault.has_value());
    EXPECT_NE(std::string(opened.fault->what()).find("planref.lst"), std::string::npos)
        << opened.fault->what();
    EXPECT_EQ(opened.lock, nullptr);
    EXPECT_TRUE(lockDataSet(env).ok());
}

TEST_F(OpenDataSetTest, AStoppedSaveIsReadThroughByAReaderAndFinishedByAHolder) {
    // A save stopped after its journal, before its rename: north.dat is old, its new
    // content waits beside it.
    std::string oldNorth = read("north.dat");
    std::string newNorth = oldNorth;
    newNorth.replace(newNorth.find("North County"), 12, "North Renamed");
    write("north.dat.tmp-abc123", newNorth);
    write("north.dat.old-abc123", oldNorth);
    SaveJournal journal;
    journal.entries = {{dataDir() / "north.dat", dataDir() / "north.dat.tmp-abc123",
                        dataDir() / "north.dat.old-abc123"}};
    write(SaveJournalName, saveJournalBytes(journal, dataDir()));
    std::string before = test::snapshotTree(tmp.path());

    OpenedDataSet reader = open(false);
    ASSERT_EQ(reader.outcome, OpenOutcome::Opened);
    EXPECT_EQ(data.division(1).name, "North Renamed");
    EXPECT_NE(reader.loaded.recoveredSave.find("It is read as it stands once completed"),
              std::string::npos)
        << reader.loaded.recoveredSave;
    EXPECT_EQ(test::snapshotTree(tmp.path()), before);

    OpenedDataSet holder = open(true);
    ASSERT_EQ(holder.outcome, OpenOutcome::Opened);
    EXPECT_NE(holder.loaded.recoveredSave.find("has been completed"), std::string::npos)
        << holder.loaded.recoveredSave;
    EXPECT_EQ(read("north.dat"), newNorth);
    EXPECT_FALSE(stoppedSaveWaits(dataDir()));
}

}  // namespace
}  // namespace tip
