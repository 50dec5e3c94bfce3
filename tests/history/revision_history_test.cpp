// The history of saves kept in tiphist.db, through the save as the front ends make it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "exports/data_set_diff.h"
#include "exports/revision_changes.h"
#include "platform/sqlite_revision_store.h"
#include "storage/load_data_set.h"
#include "storage/revision_history.h"
#include "storage/save_data.h"
#include "storage/save_journal.h"
#include "support/data_dir_test.h"

namespace fs = std::filesystem;

namespace tip {
namespace {

// Makes saves and version marks through the storage functions, then checks the history by the
// kinds of its revisions, by the projects each one lists, and by rebuilding a revision and
// comparing it with the files. The tests edit the loaded data set with change() and write it with
// save(), or alter the files directly to play an outside edit. Revisions count from 1, and the
// state before the first recorded save takes number 1, so that save itself is revision 2.
class HistoryTest : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        env.history = sqliteRevisionStores();
        // Each revision a save records carries this name as its program.
        env.programName = "tip-batch";
        holdDataSet();
        load();
    }

    // Changes field `n` of the project numbered `tip` and marks its division.
    void change(const std::string& tip, int n, const std::string& value) {
        // Slot 0 means that no project has the number. The assertion leaves only this helper, not
        // the test that called it. Without the mark on the division, the save would not write the
        // change.
        int p = projectNumbered(tip);
        ASSERT_NE(p, 0) << tip;
        data.project(p).field(n) = value;
        data.markModified(data.project(p).divisionIndex);
    }

    // A save can succeed while its history fails, so the two are checked apart. Tests that expect
    // a history problem call saveData themselves.
    void save() {
        SaveResult result = saveData(data, env, "Save Data");
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.historyProblem, "");
    }

    // Oldest first, so the entry at index 0 is revision 1.
    std::vector<RevisionKind> kinds() const {
        std::vector<RevisionKind> list;
        for (const RevisionInfo& revision : listRevisions(env))
            list.push_back(revision.kind);
        return list;
    }

    // Filters the whole history down to one revision. The order of changesSince is kept, and the
    // callers compare it as well as the numbers.
    std::vector<std::string> tipsOf(long long revision) const {
        std::vector<std::string> tips;
        for (const ProjectRevision& change : changesSince(env)) {
            if (change.revision.number == revision) tips.push_back(change.tipNumber);
        }
        return tips;
    }

    // The data set as revision `revision` left it, loaded from the directory it is
    // written out to.
    std::unique_ptr<DataSet> atRevision(long long revision) const {
        auto loaded = std::make_unique<DataSet>();
        loadRevision(*loaded, env, revision);
        return loaded;
    }

    // The data set as its files stand, read as a reader reads it.
    std::unique_ptr<DataSet> onDisk() const {
        auto loaded = std::make_unique<DataSet>();
        loadDataSet(*loaded, env);
        return loaded;
    }

    // Needs at least one revision, since lastRevision is dereferenced unchecked. It catches a
    // history whose kinds and project lists look right but whose stored states do not add up to
    // the files.
    bool historyMatchesTheFiles() const {
        return !compareDataSets(*onDisk(), *atRevision(*lastRevision(env))).anyDifference();
    }
};

TEST_F(HistoryTest, ASaveRecordsTheDataSetAsItStoodAndThenExactlyTheProjectsItChanged) {
    change("N1", field::municipality, "Lakeside");
    save();
    change("N10", field::length, "3.5");
    save();

    std::vector<RevisionInfo> revisions = listRevisions(env);
    // Two saves give three revisions: the first save also records the state it found.
    ASSERT_EQ(revisions.size(), 3u);
    EXPECT_EQ(revisions[0].kind, RevisionKind::First);
    // The first revision has nothing before it, so every project counts as changed.
    EXPECT_EQ(revisions[0].projectsChanged, data.projectCount);
    EXPECT_EQ(revisions[1].kind, RevisionKind::Save);
    EXPECT_EQ(revisions[1].program, "tip-batch");
    EXPECT_EQ(revisions[1].command, "Save Data");
    EXPECT_EQ(tipsOf(2), std::vector<std::string>{"N1"});
    EXPECT_EQ(tipsOf(3), std::vector<std::string>{"N10"});

    std::vector<ProjectRevision> n1 = projectHistory(env, "N1");
    // N1 appears in revision 1, without a state before, and in revision 2; revision 3 touched only
    // N10.
    ASSERT_EQ(n1.size(), 2u);
    EXPECT_FALSE(n1[0].before.has_value());
    ASSERT_TRUE(n1[1].before && n1[1].after);
    // The commas on both sides make this match a whole field of the record, not part of a longer
    // name.
    EXPECT_NE(n1[1].before->record.find(",Northtown,"), std::string::npos);
    EXPECT_NE(n1[1].after->record.find(",Lakeside,"), std::string::npos);
    EXPECT_EQ(n1[1].after->divisionFile, "north.dat");
    EXPECT_EQ(describeRevisionChange(data, n1[1]),
              std::vector<std::string>{diffFieldName(field::municipality) +
                                       ": 'Northtown' -> 'Lakeside'"});
    // Restore reads the earlier state back as the project it was.
    Project before = projectFromState(data, *n1[1].before);
    EXPECT_EQ(before.field(field::municipality), "Northtown");
    EXPECT_EQ(before.fundingCount, data.project(projectNumbered("N1")).fundingCount);
    EXPECT_TRUE(historyMatchesTheFiles());
}

TEST_F(HistoryTest, ASaveThatChangesNothingIsRecordedWithNoProject) {
    save();  // the first revision only: no division was marked
    EXPECT_TRUE(listRevisions(env).empty());
    EXPECT_FALSE(fs::exists(dataDir() / HistoryDatabaseName));
    // The marks make the save go ahead although no value differs. The revision is recorded all the
    // same, but its projects are found by comparing contents, so it lists none.
    data.markAllModified();
    save();
    EXPECT_EQ(kinds(), (std::vector<RevisionKind>{RevisionKind::First, RevisionKind::Save}));
    EXPECT_TRUE(tipsOf(2).empty());
}

TEST_F(HistoryTest, ADivisionFileEditedByHandIsRecordedAtTheNextSaveAsAnOutsideChange) {
    change("N1", field::municipality, "Lakeside");
    save();
    std::string region = read("region.dat");
    // The line break in front ties the match to the start of a record. The 5 characters replaced
    // are the break's two, R, 5 and the comma.
    std::size_t at = region.find("\r\nR5,");
    ASSERT_NE(at, std::string::npos);
    write("region.dat", region.replace(at, 5, "\r\nR5X,"));
    // The data set in memory still knows R5, but only N10's division is marked, so the save leaves
    // the edited region.dat alone and the history has to learn of R5X from the file.
    change("N10", field::length, "3.5");
    save();

    EXPECT_EQ(kinds(),
              (std::vector<RevisionKind>{RevisionKind::First, RevisionKind::Save,
                                         RevisionKind::OutsideChange, RevisionKind::Save}));
    // A changed number reads as one project gone and another added, so both are listed.
    EXPECT_EQ(tipsOf(3), (std::vector<std::string>{"R5", "R5X"}));
    EXPECT_EQ(tipsOf(4), std::vector<std::string>{"N10"});
    EXPECT_TRUE(historyMatchesTheFiles());
}

struct StepAt {
    SaveStep step;
    // Counted from 1 among the calls for the same step; steps of other kinds do not count.
    int occurrence;
    const char* name;
    bool committed;  // the division files hold the save once the program is stopped there
};

// The save under test changes a project in each of two division files, so the steps made per file
// come at least twice. The outcome turns between the journal and the renames: stopped at the
// second rename, with the first let through, the save must still be completed for both files by
// the next load.
const StepAt EveryStep[] = {
    {SaveStep::WriteFile, 1, "writing the first file", false},
    {SaveStep::KeepOldFile, 2, "keeping the second old file", false},
    {SaveStep::WriteJournal, 1, "writing the journal", false},
    {SaveStep::RenameFile, 2, "renaming the second file", true},
    {SaveStep::FinishSave, 1, "removing the journal", true},
    {SaveStep::RecordHistory, 1, "recording the history", true},
};

TEST_F(HistoryTest, AProgramStoppedAtAnyStepOfASaveLeavesAHistoryThatTellsTheTruth) {
    const std::string north = read("north.dat");
    const std::string region = read("region.dat");
    for (const StepAt& at : EveryStep) {
        SCOPED_TRACE(at.name);
        // Each round starts again from the same files and no history, so that its revision numbers
        // begin at 1 whatever the round before left.
        write("north.dat", north);
        write("region.dat", region);
        fs::remove(dataDir() / HistoryDatabaseName);
        load();
        change("N1", field::municipality, "Lakeside");
        save();
        change("N2", field::municipality, "Hilltop");
        change("R5", field::length, "9.9");
        // The save runs in a child process, which can be ended in the middle of it while the test
        // goes on. The child leaves by _exit, which runs no destructors or exit handlers, much as
        // a killed program would.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Held by pointer so that copies of the callback share one count.
            auto seen = std::make_shared<int>(0);
            saveData(data, env, "Save Data", [at, seen](SaveStep step, const fs::path&) {
                if (step == at.step && ++*seen == at.occurrence) ::_exit(0);
                // Zero lets the step go on; an error number would make it fail.
                return 0;
            });
            ::_exit(3);  // the save went past the step it should have stopped at
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Status 0 proves that the child stopped at the step asked for. Without this check, a step
        // that is never reached would pass as an interrupted one.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        loadExpectingRecoveredSave();
        change("N10", field::length, "3.5");
        save();
        std::vector<RevisionKind> expected{RevisionKind::First, RevisionKind::Save};
        // The stopped save never got to record itself. If its files were committed, the next save
        // finds them different from the last revision and records them as an outside change,
        // giving four revisions; otherwise there are three.
        if (at.committed) expected.push_back(RevisionKind::OutsideChange);
        expected.push_back(RevisionKind::Save);
        EXPECT_EQ(kinds(), expected);
        if (at.committed) {
            EXPECT_EQ(tipsOf(3), (std::vector<std::string>{"N2", "R5"}));
        }
        // The last revision's number equals the count of revisions, 4 or 3, and it must list N10
        // alone, without the projects of the stopped save.
        EXPECT_EQ(tipsOf(expected.size()), std::vector<std::string>{"N10"});
        EXPECT_TRUE(historyMatchesTheFiles());
    }
}

TEST_F(HistoryTest, AHistoryThatCannotBeWrittenNeverStopsASave) {
    const std::string garbage = "this is no database, and must not be lost";
    write(HistoryDatabaseName, garbage);
    change("N1", field::municipality, "Lakeside");
    SaveResult result = saveData(data, env, "Save Data");
    ASSERT_TRUE(result.ok());
    // The problem is reported although this same save starts a new database and records itself
    // there, as the kinds below show.
    EXPECT_NE(result.historyProblem.find("set aside"), std::string::npos) << result.historyProblem;
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dataDir())) {
        // rfind from position 0 tests for a prefix; the rest of the name is left open.
        if (entry.path().filename().string().rfind("tiphist.db.damaged-", 0) == 0)
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readFile(aside[0]), garbage);
    EXPECT_EQ(kinds(), (std::vector<RevisionKind>{RevisionKind::First, RevisionKind::Save}));

    // A store that fails as the record is written (a read-only or full disk): the
    // save stands, the user is told, and the next save records what was missed.
    change("N10", field::length, "3.5");
    // The callback's result is taken as an error number, so only the recording of the history
    // fails, and the message carries the system's text for EROFS.
    result = saveData(data, env, "Save Data", [](SaveStep step, const fs::path&) {
        return step == SaveStep::RecordHistory ? EROFS : 0;
    });
    ASSERT_TRUE(result.ok());
    EXPECT_NE(result.historyProblem.find("Read-only file system"), std::string::npos);
    EXPECT_NE(read("north.dat").find("3.5"), std::string::npos);
    change("N2", field::length, "1.5");
    save();
    // Revision 1 is the first state and 2 is N1's save. The missed change to N10 becomes 3, as an
    // outside change, and N2's save is 4.
    EXPECT_EQ(tipsOf(3), std::vector<std::string>{"N10"});
    EXPECT_EQ(listRevisions(env)[2].kind, RevisionKind::OutsideChange);

    // A history that cannot even be opened (a directory in its place) is no reason
    // to refuse the save either.
    fs::remove(dataDir() / HistoryDatabaseName);
    fs::create_directory(dataDir() / HistoryDatabaseName);
    change("N2", field::length, "2.5");
    result = saveData(data, env, "Save Data");
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.historyProblem.empty());
    EXPECT_NE(read("north.dat").find("2.5"), std::string::npos);
}

TEST_F(HistoryTest, AVersionWrittenOutIsTheDataSetAsItWasWhenMarked) {
    change("N1", field::municipality, "Lakeside");
    save();
    ASSERT_TRUE(markVersion(env, *writer, "2027-2030 TIP as adopted", "tip-batch").ok());
    // Read before the next save, as the state that the version has to give back.
    std::unique_ptr<DataSet> adopted = onDisk();
    change("N10", field::length, "3.5");
    save();

    std::optional<long long> revision = versionRevision(env, "2027-2030 TIP as adopted");
    ASSERT_EQ(revision, 2);
    fs::path out = tmp / "adopted";
    ASSERT_TRUE(writeRevisionOut(env, *revision, out).ok());
    // These files have not changed since the mark, so they must match byte for byte. north.dat is
    // left out because the save of N10 has rewritten it.
    for (const char* file : {"years.prg", "fundsorc.dat", "division.lst", "region.dat"})
        EXPECT_EQ(test::readFile(out / file), read(file)) << file;
    Environment exported = env;
    exported.dataDirectory = out;
    DataSet loaded;
    loadDataSet(loaded, exported);
    EXPECT_FALSE(compareDataSets(loaded, *adopted).anyDifference());
    // Shows that the comparison can tell the states apart: the files have moved on from the
    // version by N10's length.
    EXPECT_TRUE(compareDataSets(*onDisk(), loaded).anyDifference());

    struct Refusal {
        std::function<Outcome()> attempt;
        const char* says;
    };
    // The attempts run only in the loop below. The third is refused because the successful
    // write-out above has filled the directory.
    const Refusal refusals[] = {
        {[&] { return markVersion(env, *writer, "2027-2030 TIP as adopted", "tip"); },
         "exists already"},
        {[&] { return markVersion(env, *writer, "  ", "tip"); }, "needs a name"},
        {[&] { return writeRevisionOut(env, *revision, out); }, "is not empty"},
        {[&] { return writeRevisionOut(env, 99, tmp / "none"); }, "no revision 99"},
    };
    for (const Refusal& refusal : refusals) {
        Outcome outcome = refusal.attempt();
        EXPECT_NE(outcome.error.find(refusal.says), std::string::npos) << outcome.error;
    }
    // A refused write-out must not leave its target directory behind.
    EXPECT_FALSE(fs::exists(tmp / "none"));
}

TEST_F(HistoryTest, MarkingAVersionFirstRecordsWhatTheHistoryHasNotSeen) {
    ASSERT_TRUE(markVersion(env, *writer, "as found", "tip").ok());
    // With no save made yet, the mark records the first revision itself, so that the version has a
    // state to name.
    EXPECT_EQ(kinds(), std::vector<RevisionKind>{RevisionKind::First});
    std::string north = read("north.dat");
    // 11 is the length of ",Northtown," with both commas.
    north.replace(north.find(",Northtown,"), 11, ",Lakeside,");
    write("north.dat", north);
    ASSERT_TRUE(markVersion(env, *writer, "after the hand edit", "tip").ok());
    EXPECT_EQ(kinds(),
              (std::vector<RevisionKind>{RevisionKind::First, RevisionKind::OutsideChange}));
    // The version names the outside change recorded just before it, not revision 1, which still
    // has Northtown.
    EXPECT_EQ(versionRevision(env, "after the hand edit"), 2);
}

TEST_F(HistoryTest, AReaderWritesNothingIntoADataSetWithoutHistory) {
    EXPECT_TRUE(listRevisions(env).empty());
    EXPECT_TRUE(listVersions(env).empty());
    EXPECT_FALSE(lastRevision(env).has_value());
    // Checked last, after each of the three queries has had its chance to create the database.
    EXPECT_FALSE(fs::exists(dataDir() / HistoryDatabaseName));
}

}  // namespace
}  // namespace tip
