// A save of several division files as one step: the program stopped at each step of a
// save, each step failing, the journal a stopped save leaves, the files left beside
// the targets, and division files that are symbolic links.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "storage/data_set_lock.h"
#include "storage/save_data.h"
#include "storage/save_journal.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

namespace fs = std::filesystem;

// The n-th time the save reaches `step` (1 for the first), it fails with `err`, or
// the program stops there when `err` is 0.
struct StepAt {
    // The step to stop or fail at. Other steps are let through and not counted.
    SaveStep step;
    // Counted from 1, over the calls for this step alone.
    int occurrence;
    const char* name;
};

// Steps that are taken for each file appear twice, as these tests save two divisions. The journal
// is written and removed once a save.
const StepAt EveryStep[] = {
    {SaveStep::WriteFile, 1, "writing the first file"},
    {SaveStep::WriteFile, 2, "writing the second file"},
    {SaveStep::KeepOldFile, 1, "keeping the first old file"},
    {SaveStep::KeepOldFile, 2, "keeping the second old file"},
    {SaveStep::WriteJournal, 1, "writing the journal"},
    {SaveStep::RenameFile, 1, "renaming the first file"},
    {SaveStep::RenameFile, 2, "renaming the second file"},
    {SaveStep::FinishSave, 1, "removing the journal"},
};

// Counts the calls that reach the chosen step and acts on the one asked for. With RenameFile and
// 2, the first rename gets 0 and goes ahead, and the second stops the program or fails with err.
SaveFault faultAt(const StepAt& at, int err) {
    // The count sits behind a shared pointer so that copies of the returned function go on
    // counting together, and so that the lambda can change it through a captured constant.
    auto seen = std::make_shared<int>(0);
    return [at, err, seen](SaveStep step, const fs::path&) {
        // The count rises only when the step matches, since || does not evaluate its right side
        // otherwise.
        if (step != at.step || ++*seen != at.occurrence) return 0;
        if (err == 0) ::_exit(0);  // the program is killed here
        return err;
    };
}

// Keeps the files' first content, so that a test can tell whether a save went through for both
// files or for neither.
class SaveJournalTest : public test::DataDirTest {
  protected:
    // The base class has to run first, as the files read here are there only after it.
    void SetUp() override {
        DataDirTest::SetUp();
        oldNorth = read("north.dat");
        oldRegion = read("region.dat");
    }

    // Changes both divisions so that each file's new content differs from its old.
    void changeBoth() {
        // Loading anew drops the names and marks of an earlier round, so the data starts from what
        // is on disk now.
        load();
        data.division(1).name = "North Changed";
        data.division(2).name = "Region Changed";
        data.markAllModified();
    }

    // A mix of one old and one new file fails both this check and the next, which is how a
    // half-made save is caught.
    bool bothOld() const {
        return read("north.dat") == oldNorth && read("region.dat") == oldRegion;
    }
    bool bothNew() const {
        return read("north.dat").find("North Changed") != std::string::npos &&
               read("region.dat").find("Region Changed") != std::string::npos;
    }

    // Names in the data directory that a save leaves only while it runs.
    std::set<std::string> saveFilesLeft() const {
        // Looks only at the data directory itself, so files beside a link's target elsewhere need
        // their own check.
        std::set<std::string> left;
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos ||
                name.find(".old-") != std::string::npos || name == SaveJournalName)
                left.insert(name);
        }
        return left;
    }

    std::string oldNorth;
    std::string oldRegion;
};

// Each round stops a save in a child process and lets the parent load what is left. The result
// must be both old files or both new ones, with the leftovers gone and a message that fits.
TEST_F(SaveJournalTest, ProgramStoppedAtAnyStepLeavesAllOrNothingForTheNextLoad) {
    // Only a holder of the data set may finish a stopped save on disk. Without this, the load
    // would read it correctly but leave the files as they are.
    holdDataSet();
    for (const StepAt& at : EveryStep) {
        SCOPED_TRACE(at.name);
        // An earlier round may have ended with the new files in place, so the old ones are put
        // back first.
        write("north.dat", oldNorth);
        write("region.dat", oldRegion);
        changeBoth();
        // The child gets its own copy of the changed data, and stopping it leaves the parent's
        // data and hold in being.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child ends with 0 inside the fault, or with 3 if the save returns, so the parent
            // can tell a stop at the chosen step from a save that never got there.
            saveData(data, env, "test", faultAt(at, 0));
            ::_exit(3);  // the save went past the step it should have stopped at
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        // Has to be looked up before the load, which removes the journal.
        bool journalLeft = fs::exists(dataDir() / SaveJournalName);
        LoadResult loaded = loadExpectingRecoveredSave();
        // The program stops on reaching a step, before carrying it out. At WriteJournal there is
        // no journal yet and the old files stand; at the first RenameFile the journal is complete,
        // so the save counts as made although no file has been renamed.
        bool committed = at.step == SaveStep::RenameFile || at.step == SaveStep::FinishSave;
        EXPECT_EQ(journalLeft, committed);
        EXPECT_TRUE(committed ? bothNew() : bothOld());
        // The loaded data has to agree with the files, not just the files with each other.
        EXPECT_EQ(data.division(1).name == "North Changed", committed);
        EXPECT_TRUE(saveFilesLeft().empty()) << *saveFilesLeft().begin();
        EXPECT_EQ(loaded.recoveredSave.find("has been completed") != std::string::npos, committed);
    }
}

// Unlike a stop, a failure returns to the save, which must clean up at once. When the second
// rename fails, the first has already put a new north.dat in place, and that has to be taken back.
TEST_F(SaveJournalTest, AFailureAtAnyStepBeforeTheSaveIsMadeSavesNothing) {
    for (const StepAt& at : EveryStep) {
        // By the time the journal is removed both files are in place, so a failure there does not
        // undo the save. The next test covers it.
        if (at.step == SaveStep::FinishSave) continue;
        SCOPED_TRACE(at.name);
        changeBoth();
        SaveResult result = saveData(data, env, "test", faultAt(at, ENOSPC));
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_NE(result.errors[0].find("No space left on device."), std::string::npos);
        EXPECT_NE(result.errors[0].find("No division file was saved; every change is kept in "
                                        "memory."),
                  std::string::npos)
            << result.errors[0];
        EXPECT_EQ(result.filesWritten, 0);
        EXPECT_TRUE(bothOld());
        // The marks must survive, or the retry below would find nothing to write.
        EXPECT_TRUE(data.division(1).modified && data.division(2).modified);
        EXPECT_TRUE(saveFilesLeft().empty()) << *saveFilesLeft().begin();
        // The same save goes through once the fault is gone.
        ASSERT_TRUE(saveData(data, env, "test").ok());
        EXPECT_TRUE(bothNew());
        // The retry has saved the new content, so the old files are put back for the next round.
        write("north.dat", oldNorth);
        write("region.dat", oldRegion);
    }
}

// The save reports success because both files are already new. The journal left behind still says
// forward, and the next load must cope with finding nothing more to rename.
TEST_F(SaveJournalTest, AJournalThatCannotBeRemovedIsFinishedByTheNextLoad) {
    holdDataSet();
    changeBoth();
    SaveResult result = saveData(data, env, "test", faultAt({SaveStep::FinishSave, 1, ""}, EIO));
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(bothNew());
    EXPECT_TRUE(fs::exists(dataDir() / SaveJournalName));
    LoadResult loaded = loadExpectingRecoveredSave();
    EXPECT_TRUE(saveFilesLeft().empty());
    EXPECT_TRUE(bothNew());
    EXPECT_EQ(loaded.recoveredSave,
              "A save of the data set that was stopped part-way has been completed; the data set "
              "is as that save left it (2 files).");
}

// Builds by hand the state of a save that was being undone, with each file at a different point.
TEST_F(SaveJournalTest, AnUndoJournalPutsTheOldFilesBack) {
    // A save stopped while it was taking back a failed rename: north.dat already
    // holds the new content, its old copy is still there.
    write("north.dat.old-abc123", oldNorth);
    write("north.dat", "2 X NEW\r\n");
    // region.dat itself was never replaced: its new content still waits here and its old copy
    // exists as well. Both must go while region.dat stays as it is.
    write("region.dat.tmp-def456", "never renamed\r\n");
    write("region.dat.old-def456", oldRegion);
    SaveJournal journal;
    // A journal is forward unless told otherwise, so the direction has to be set for the old
    // copies to be put back.
    journal.direction = JournalDirection::Undo;
    // The temporary file named for north.dat no longer exists, since it was renamed into place.
    // The undo must not depend on it.
    journal.entries = {{dataDir() / "north.dat", dataDir() / "north.dat.tmp-abc123",
                        dataDir() / "north.dat.old-abc123"},
                       {dataDir() / "region.dat", dataDir() / "region.dat.tmp-def456",
                        dataDir() / "region.dat.old-def456"}};
    write(SaveJournalName, saveJournalBytes(journal, dataDir()));
    holdDataSet();
    LoadResult loaded = loadExpectingRecoveredSave();
    EXPECT_TRUE(bothOld());
    EXPECT_TRUE(saveFilesLeft().empty());
    EXPECT_EQ(loaded.recoveredSave,
              "A save of the data set that was stopped part-way has been taken back; the data set "
              "is as it was before that save (2 files).");
}

// Checks the exact text, since a journal is read back by a later run of the program. Paths are
// stored relative to the data directory, and an entry without an old copy keeps its "old: " line
// with nothing after it.
TEST_F(SaveJournalTest, JournalTextRoundTripsAndADamagedOneStopsTheLoad) {
    SaveJournal journal;
    journal.entries = {{dataDir() / "north.dat", dataDir() / "north.dat.tmp-abc123", {}}};
    std::string bytes = saveJournalBytes(journal, dataDir());
    EXPECT_EQ(bytes, test::crlf({"TIP save journal", "forward", "file: north.dat",
                                 "new: north.dat.tmp-abc123", "old: ", "end"}));
    // Reading joins the names to the directory again, but a missing old copy stays an empty path
    // and does not turn into the directory itself.
    SaveJournal back = parseSaveJournal(bytes, dataDir(), "j");
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].temporary, dataDir() / "north.dat.tmp-abc123");
    EXPECT_TRUE(back.entries[0].backup.empty());

    // A data directory named relative to the current one gives the same text.
    fs::path current = fs::current_path();
    // "data" leads to the data directory only from here. The current directory belongs to the
    // whole process, so it is put back below.
    fs::current_path(tmp.path());
    SaveJournal relative;
    relative.entries = {
        {fs::path("data") / "north.dat", fs::path("data/north.dat.tmp-abc123"), {}}};
    EXPECT_EQ(saveJournalBytes(relative, "data"), bytes);
    fs::current_path(current);

    // The last five bytes are "end" and its line ending. Without them a journal cut short cannot
    // pass for a whole one.
    write(SaveJournalName, bytes.substr(0, bytes.size() - 5));  // "end" lost
    expectBadFile(SaveJournalName, "it is not a whole save journal");
    // This text begins with a whole journal, yet it is refused for its size.
    write(SaveJournalName, bytes + std::string(64 * 1024, ' '));
    expectBadFile(SaveJournalName, "it is larger than any save journal");
    // Neither damaged journal may lead the load to change a division file.
    EXPECT_EQ(read("north.dat"), oldNorth);
}

// With no journal, the leftovers belong to a save that never counted as made, so a holder's load
// removes them. A name must be that of a division file or the journal, followed by .tmp- or .old-
// and six letters or digits: notes.txt is neither, and the ending "1" is too short.
TEST_F(SaveJournalTest, FilesLeftByAStoppedSaveGoAndOthersStay) {
    for (const char* name : {"north.dat.tmp-Ab12Cd", "north.dat.old-Ab12Cd",
                             "tipsave.jnl.tmp-x1y2z3", "notes.txt.tmp-Ab12Cd", "north.dat.tmp-1"})
        write(name, "x");
    holdDataSet();
    load();
    EXPECT_EQ(saveFilesLeft(), (std::set<std::string>{"notes.txt.tmp-Ab12Cd", "north.dat.tmp-1"}));
}

// Without a hold on the data set, a load may change nothing on disk, yet it must not mix new and
// old files. It reads region.dat's content from the waiting temporary file.
TEST_F(SaveJournalTest, AReaderReadsAStoppedSaveWholeAndChangesNothing) {
    // Stopped after its first rename: north.dat is new, region.dat's new content
    // still waits beside it.
    changeBoth();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        saveData(data, env, "test", faultAt({SaveStep::RenameFile, 2, ""}, 0));
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A holder's load would remove this file. It is here to show that a reader's load leaves even
    // such a leftover alone.
    write("north.dat.tmp-Ab12Cd", "left by a save stopped before its journal");
    std::string before = test::snapshotTree(tmp.path());

    LoadResult loaded = loadExpectingRecoveredSave();
    EXPECT_EQ(data.division(1).name, "North Changed");
    EXPECT_EQ(data.division(2).name, "Region Changed");
    // The snapshot covers the whole temporary tree, so a lock file or any other file made by the
    // reader would show up as well.
    EXPECT_EQ(test::snapshotTree(tmp.path()), before);
    EXPECT_EQ(loaded.recoveredSave,
              "A save of the data set was stopped part-way (2 files, '" +
                  (dataDir() / SaveJournalName).string() +
                  "').  It is read as it stands once completed; the files are left as they are "
                  "until a program that may change the data set opens it.");

    // Once the data set is held, the same journal is carried out for real and the leftovers go.
    holdDataSet();
    loaded = loadExpectingRecoveredSave();
    EXPECT_NE(loaded.recoveredSave.find("has been completed"), std::string::npos);
    EXPECT_TRUE(bothNew());
    EXPECT_TRUE(saveFilesLeft().empty()) << *saveFilesLeft().begin();
}

// For an undo the reader has to take the old copy in place of north.dat, the reverse of the
// forward case above.
TEST_F(SaveJournalTest, AReaderReadsAnUndoJournalAsTakenBack) {
    write("north.dat.old-abc123", oldNorth);
    // This content has a name of its own, so a load that read north.dat and not its old copy would
    // give the division that name.
    write("north.dat", test::crlf({"2 N1 X North Renamed"}));
    SaveJournal journal;
    journal.direction = JournalDirection::Undo;
    journal.entries = {{dataDir() / "north.dat", dataDir() / "north.dat.tmp-abc123",
                        dataDir() / "north.dat.old-abc123"}};
    write(SaveJournalName, saveJournalBytes(journal, dataDir()));
    std::string before = test::snapshotTree(tmp.path());
    LoadResult loaded = loadExpectingRecoveredSave();
    EXPECT_NE(loaded.recoveredSave.find("once taken back"), std::string::npos);
    EXPECT_NE(data.division(1).name, "North Renamed");
    EXPECT_EQ(test::snapshotTree(tmp.path()), before);
}

// A save that cannot be finished must stop the load, since going on would read files that are
// neither before nor after that save.
TEST_F(SaveJournalTest, AHolderThatCannotFinishASaveSaysWhyAndKeepsTheJournal) {
    // north.dat's old copy cannot be put back: a directory has taken its name.
    write("north.dat.old-abc123", oldNorth);
    fs::remove(dataDir() / "north.dat");
    // A plain file cannot be renamed over a directory, which gives the "Is a directory" in the
    // message.
    fs::create_directories(dataDir() / "north.dat" / "in the way");
    SaveJournal journal;
    journal.direction = JournalDirection::Undo;
    journal.entries = {{dataDir() / "north.dat", dataDir() / "north.dat.tmp-abc123",
                        dataDir() / "north.dat.old-abc123"}};
    std::string bytes = saveJournalBytes(journal, dataDir());
    write(SaveJournalName, bytes);
    holdDataSet();
    fs::path path = dataDir() / SaveJournalName;
    test::expectDataError([this] { load(); },
                          "The save recorded in '" + path.string() +
                              "' was stopped part-way and cannot be finished here, since the "
                              "file '" +
                              (dataDir() / "north.dat").string() +
                              "' cannot be replaced: Is a directory.  Open the data set where "
                              "its files can be changed, and the save is finished then.",
                          Beeps::DoNotFollow);
    // Both the journal and the old copy have to survive the failed attempt, as they are all a
    // later load has to finish the undo with.
    EXPECT_EQ(read(SaveJournalName), bytes);
    EXPECT_EQ(read("north.dat.old-abc123"), oldNorth);
}

// A journal is read from a data directory that anyone may have written: an entry that
// names anything but a division file and the files a save makes beside it stops every
// load, the holder's and a reader's, before a file is touched.
TEST_F(SaveJournalTest, APlantedJournalStopsTheLoadAndTouchesNothing) {
    fs::create_directory(tmp / "outside");
    test::writeFile(tmp / "outside" / "keep.txt", "precious");
    std::string keep = (tmp / "outside" / "keep.txt").string();
    // This file exists under a proper name, so the cases using it are refused for their other
    // names and not because a file is missing.
    write("north.dat.tmp-abc123", "planted");
    // The name is the one a save would give, but it is a link leading out of the data directory.
    // Checking names alone would let it through.
    fs::create_symlink(tmp / "outside" / "keep.txt", dataDir() / "region.dat.tmp-def456");
    struct Planted {
        const char* direction;
        // These fill the journal's "file", "new" and "old" lines in turn.
        std::string file, made, old;
        const char* fault;
    };
    // The cases cover paths that climb out or are absolute, a new file or old copy belonging to
    // another name, an old copy whose ending differs from its new file's, and an ending with a
    // slash in it. The last case has correct names and fails on the kind of file.
    const Planted cases[] = {
        {"undo", "../outside/keep.txt", "x", "", "which is not a division file of division.lst"},
        {"forward", keep, "planted.txt", "", "which is not a division file of division.lst"},
        {"forward", "north.dat", "planted.txt", "", "which is not the name a save gives it"},
        {"forward", "north.dat", "../outside/north.dat.tmp-abc123", "",
         "which is not the name a save gives it"},
        {"undo", "north.dat", "north.dat.tmp-abc123", "region.dat.old-abc123",
         "which is not the name a save gives it"},
        {"undo", "north.dat", "north.dat.tmp-abc123", "north.dat.old-zzz999",
         "which is not the name a save gives it"},
        {"forward", "north.dat", "north.dat.tmp-ab/123", "",
         "which is not the name a save gives it"},
        {"forward", "region.dat", "region.dat.tmp-def456", "", "is not a plain file"},
    };
    holdDataSet();  // the lock file is there from now on; the loads below take turns
    writer.reset();
    for (const Planted& planted : cases) {
        SCOPED_TRACE(std::string(planted.direction) + " " + planted.file + " " + planted.made);
        write(SaveJournalName,
              test::crlf({"TIP save journal", planted.direction, "file: " + planted.file,
                          "new: " + planted.made, "old: " + planted.old, "end"}));
        // Taken after the journal is written and with the lock file already there, so any
        // difference afterwards was made by the load.
        std::string before = test::snapshotTree(tmp.path());
        for (bool holder : {false, true}) {
            if (holder) holdDataSet();
            expectBadFile((dataDir() / SaveJournalName).string() + "' at line 3", planted.fault);
            // Gives up the holder's lock, so that the next case's first load is again a reader's.
            writer.reset();
            EXPECT_EQ(test::snapshotTree(tmp.path()), before);
        }
    }
    EXPECT_EQ(test::readFile(tmp / "outside" / "keep.txt"), "precious");
}

// Renaming a new file onto the link's own name would replace the link and leave the real file old.
// The save has to follow the link and replace its target.
TEST_F(SaveJournalTest, ASymbolicLinkIsWrittenThrough) {
    fs::create_directory(tmp / "elsewhere");
    fs::rename(dataDir() / "north.dat", tmp / "elsewhere" / "north.dat");
    fs::create_symlink(tmp / "elsewhere" / "north.dat", dataDir() / "north.dat");
    changeBoth();
    ASSERT_TRUE(saveData(data, env, "test").ok());
    EXPECT_TRUE(fs::is_symlink(dataDir() / "north.dat"));
    EXPECT_NE(test::readFile(tmp / "elsewhere" / "north.dat").find("North Changed"),
              std::string::npos);
    // The new file and the old copy of a linked file may be made next to its target, where
    // saveFilesLeft does not look, so the entries there are counted separately.
    int inElsewhere = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(tmp / "elsewhere"))
        ++inElsewhere;
    EXPECT_EQ(inElsewhere, 1);  // no temporary file or old copy left beside the target
}

}  // namespace
}  // namespace tip
