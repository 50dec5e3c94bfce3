// saveData and the division-file writer: the exact bytes, what is written and what
// is not, and a save that fails part-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/file_access.h"
#include "storage/save_data.h"
#include "support/data_dir_test.h"
#include "text/line_reader.h"

namespace tip {
namespace {

using test::crlf;

// Adds nothing to the base fixture, which supplies the data directory, the loaded data and env,
// and the helpers that load the set and read or write its files.
class SaveData : public test::DataDirTest {};

// Marking every division forces both files to be rewritten although nothing changed, so a
// difference in the bytes can only come from reading and writing them. A successful save also
// clears the marks.
TEST_F(SaveData, UntouchedDataIsWrittenBackByteForByte) {
    std::string north = read("north.dat");
    std::string region = read("region.dat");
    load();
    data.markAllModified();
    SaveResult result = saveData(data, env, "test");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.filesWritten, 2);
    EXPECT_EQ(read("north.dat"), north);
    EXPECT_EQ(read("region.dat"), region);
    EXPECT_FALSE(data.anyModified());
}

// Sets one project's items to awkward values and compares the whole file, so a change to the form
// of any item shows up here.
TEST_F(SaveData, WritesTheFormOfEveryItem) {
    load();
    // Projects are numbered from 1 across the data set, and the third is N2, the last one in
    // north.dat.
    Project& n2 = data.project(3);
    // Blanks around a field are dropped on writing, while those around a description line are
    // kept.
    n2.field(field::pin) = " 77.1 ";
    n2.descriptionLine(2) = "  second line, kept as it stands  ";
    // The count has to be raised along with the text, since it says how many description lines the
    // project has.
    n2.descriptionCount = 2;
    FundingRow& row = n2.fundingRow(1);
    // A number is written between blanks, without a zero before the point and with a minus sign in
    // place of the leading blank: 0.25 becomes " .25 " and -2 becomes "-2 ". Text goes out bare as
    // "abc", an empty amount leaves nothing between its commas, and a zero is still written, as "
    // 0 ".
    row.amount(1) = Amount::number(1.5f);
    row.phase(1) = "C";
    row.amount(2) = Amount::number(0.25f);
    row.phase(2) = "P";
    row.amount(3) = Amount::number(-2.0f);
    row.amount(4) = Amount::text("abc");
    row.phase(4) = "X";
    row.amount(5) = Amount::empty();
    row.amount(6) = Amount::number(0.0f);  // its phase C stays
    row.amount(7) = Amount::number(1234.5f);
    row.phase(7) = "S";
    // The name is trimmed in the header line, which ends in "North County".
    data.division(1).name = "  North County  ";
    data.markModified(1);
    ASSERT_TRUE(saveData(data, env, "test").ok());
    std::string expected = crlf({
        "0 N NORTH North County",
        "   ",
        "N1,4123.45,HWY,County Road,Northtown,County "
        "DPW,06/2027,U3,2.5,A-1,Exempt,Exempt,1.00,0,0,0",
        "Widen County Road 12 from Main Street to Lake Road,",
        "two lanes to four lanes",
        "DesEnd",
        "   ,STP, 1.5 ,C, .25 ,P,,,,,,,,,,",
        "   ,LOCAL, .375 ,C,,,,,,,,,,,,",
        "End",
        "   ",
        "N10,538201,BR,County Road,Lakeside,County DPW,,R1,,,,Exempt,2.60,1.40,0,0",
        "Replace the Lakeside bridge",
        "DesEnd",
        "   ,CMAQ,,, 2 ,R, 3.1 ,C,,,,,,,,",
        "End",
        "   ",
        "N2,77.1,BUS,City Street,Northtown,Transit Authority,,,,B-2,,Non-Exempt,3.00,0,0,0",
        "Buy four buses",
        "  second line, kept as it stands  ",
        "DesEnd",
        "   ,STATE, 1.5 ,C, .25 ,P,-2 ,,abc,X,,, 0 ,C, 1234.5 ,S",
        "End",
    });
    EXPECT_EQ(read("north.dat"), expected);
}

// The header starts with 2 here and with 0 in north.dat. The field line has 17 items instead of
// 16, the extra one being the 11 at its end.
TEST_F(SaveData, KindTwoFieldLinesEndWithTheTableGroup) {
    load();
    data.markModified(2);
    ASSERT_TRUE(saveData(data, env, "test").ok());
    EXPECT_EQ(read("region.dat"),
              crlf({"2 R REGION Regional Programs", "   ",
                    "R5,,BUS,State Highway,Capital City,State DOT,,,,,,Exempt,3.00,0,0,0,11",
                    "Regional rideshare program", "DesEnd", "   ,CMAQ,,, .8 ,P,,,,,,,,,,", "End"}));
}

// Covers three things in one save: which files are written, the order of the projects in them, and
// the merging of funding rows that belong together.
TEST_F(SaveData, OnlyMarkedDivisionsAreWrittenInListingOrderAndTidied) {
    load();
    // The file is changed behind the loaded data's back, so writing this unmarked division would
    // replace the text and be noticed.
    write("region.dat", "left alone\r\n");
    // N1 gets a second STP row with the same phase in the first column.
    Project& n1 = data.project(1);
    // Row 3 starts as a copy of the STP row and keeps only 2.0 in the first column, under the same
    // phase C. The save adds it to row 1, 1.5 + 2.0 = 3.5, and leaves the .25 under P alone.
    n1.fundingRow(3) = n1.fundingRow(1);
    n1.fundingRow(3).amount(1) = Amount::number(2.0f);
    n1.fundingRow(3).amount(2) = Amount::empty();
    n1.fundingRow(3).phase(2) = "";
    n1.fundingCount = 3;
    // Only the listing order is swapped. Project numbers stay as they were, so project(1) is still
    // N1 below.
    std::swap(data.orderAt(1), data.orderAt(3));  // N2 listed first
    data.markModified(1);
    SaveResult result = saveData(data, env, "test");
    EXPECT_EQ(result.filesWritten, 1);
    EXPECT_EQ(read("region.dat"), "left alone\r\n");
    std::string north = read("north.dat");
    EXPECT_LT(north.find("N2,"), north.find("N1,"));
    EXPECT_NE(north.find("   ,STP, 3.5 ,C, .25 ,P,,,,,,,,,,\r\n   ,LOCAL,"), std::string::npos)
        << north;
    // The merge is made in memory as well as in the file, taking the count from 3 back to 2.
    EXPECT_EQ(data.project(1).fundingCount, 2);
}

// The text put on disk after the load differs from what a save would write, so its survival shows
// that the file was not touched.
TEST_F(SaveData, NothingMarkedWritesNothing) {
    load();
    write("north.dat", "unchanged on disk\r\n");
    SaveResult result = saveData(data, env, "test");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.filesWritten, 0);
    EXPECT_EQ(read("north.dat"), "unchanged on disk\r\n");
}

// A refusal is reported by its own flag. The mark stays set, so the change is still known to be
// unsaved.
TEST_F(SaveData, ReadOnlyRefusesAndKeepsTheFlags) {
    write("write.def", " 0 \r\n");
    load();
    data.markModified(1);
    write("north.dat", "unchanged on disk\r\n");
    SaveResult result = saveData(data, env, "test");
    EXPECT_TRUE(result.refused);
    EXPECT_STREQ(ReadOnlyRefusal, "You are in read-only mode.  The data will not be saved.");
    EXPECT_EQ(read("north.dat"), "unchanged on disk\r\n");
    EXPECT_TRUE(data.division(1).modified);
}

// Shows that a write failing half-way damages nothing: the new content is not written over the old
// file.
TEST_F(SaveData, AFailedWriteKeepsTheOldFileAndTheMark) {
    load();
    std::string north = read("north.dat");
    data.markAllModified();
    // A small file-size limit makes every write past it fail, as a full disk would.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    struct rlimit small = old;
    small.rlim_cur = 64;
    // Going past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write returns an error that the save can report.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    SaveResult result = saveData(data, env, "test");
    // The limit covers the whole process, so it is lifted before the checks, whose own output may
    // be going to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    // The save stops at the first file that cannot be written and saves nothing.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find((dataDir() / "north.dat").string()), std::string::npos)
        << result.errors[0];
    EXPECT_EQ(read("north.dat"), north);
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_TRUE(data.division(2).modified);
    // The temporary file that could not be filled must be gone too.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "left behind: " << entry.path();
}

// A user who made a file read-only means it, though its directory would let a save
// replace it: the save is refused naming the file, and so is every other writer's
// replacement of such a file.
TEST_F(SaveData, AWriteProtectedFileIsNotReplaced) {
    // Renaming over a file needs write permission on its directory, not on the file, so the rename
    // alone would not stop the save. The file's own mode has to be looked at.
    load();
    std::string north = read("north.dat");
    std::string region = read("region.dat");
    std::filesystem::permissions(dataDir() / "north.dat", std::filesystem::perms(0444));
    data.division(1).name = "North Changed";
    // region.dat could be written, but the refusal for north.dat must hold it back as well, since
    // a save covers all the marked files or none.
    data.division(2).name = "Region Changed";
    data.markAllModified();
    SaveResult result = saveData(data, env, "test");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "The file '" + (dataDir() / "north.dat").string() +
                                    "' could not be written: Permission denied.  No division "
                                    "file was saved; every change is kept in memory.");
    EXPECT_EQ(read("north.dat"), north);
    EXPECT_EQ(read("region.dat"), region);
    EXPECT_TRUE(data.division(1).modified && data.division(2).modified);

    std::filesystem::path report = tmp / "report.txt";
    test::writeFile(report, "kept");
    std::filesystem::permissions(report, std::filesystem::perms(0444));
    DirectoryWriter inTmp(tmp.path());
    // All four writers run while the list is being built, before the first status is checked. The
    // single look at the content afterwards therefore covers them all.
    for (const WriteStatus& status :
         {replaceFile(report, "new"), replaceReportFile(report, "new"),
          overwriteFile(report, "new"), inTmp.overwrite("report.txt", "new")}) {
        EXPECT_EQ(status.error,
                  "The file '" + report.string() + "' could not be written: Permission denied.");
    }
    EXPECT_EQ(test::readFile(report), "kept");

    // The marks outlived the refusal, so the same save goes through once the file may be written,
    // without marking anything again.
    std::filesystem::permissions(dataDir() / "north.dat", std::filesystem::perms(0644));
    ASSERT_TRUE(saveData(data, env, "test").ok());
    EXPECT_NE(read("north.dat").find("North Changed"), std::string::npos);
}

// An ordinary user may replace the files it may write, and no other, though the
// directory lets it rename over any of them: its own file, another user's that it
// may not write, its own made read-only.
TEST(ProtectedFiles, AnOrdinaryUserReplacesOnlyWhatItMayWrite) {
    // Giving files to another owner and switching to another user both need the superuser.
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another user";
    test::TempDir tmp;
    namespace fs = std::filesystem;
    // Opening the directory to everyone lets the other user create and rename files in it, so a
    // refusal can only come from the file's own permissions.
    fs::permissions(tmp.path(), fs::perms::all);
    constexpr uid_t Nobody = 65534;
    struct Case {
        const char* name;
        uid_t owner;
        fs::perms mode;
        bool replaced;
    };
    // Every file gets the group Nobody below. That group may only read others.txt, with mode 0644,
    // but may write group-shared.txt, with mode 0666.
    const Case cases[] = {{"own.txt", Nobody, fs::perms(0644), true},
                          {"others.txt", 0, fs::perms(0644), false},
                          {"own-read-only.txt", Nobody, fs::perms(0444), false},
                          {"group-shared.txt", 0, fs::perms(0666), true}};
    for (const Case& c : cases) {
        test::writeFile(tmp / c.name, "old");
        ASSERT_EQ(::chown((tmp / c.name).c_str(), c.owner, Nobody), 0);
        fs::permissions(tmp / c.name, c.mode);
    }
    // The user is changed in a child because the change cannot be undone. The parent stays the
    // superuser and can still read the files and remove the directory.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process would no longer have the right to change
        // it.
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(100);
        int wrong = 0;
        for (const Case& c : cases) {
            bool replaced = replaceFile(tmp / c.name, "new").ok();
            // Each case has a bit at its index, so a wrong third case alone gives 4. Four cases
            // reach 15 at most, which fits an exit status and cannot be mistaken for the 100
            // above.
            if (replaced != c.replaced) wrong |= 1 << (&c - cases);
        }
        ::_exit(wrong);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a bit for each case with the wrong outcome";
    // The content is checked apart from the child's answer, which would not show a writer that
    // reports success without replacing the file.
    for (const Case& c : cases)
        EXPECT_EQ(test::readFile(tmp / c.name), c.replaced ? "new" : "old") << c.name;
}

// A field typed longer than any line of the files may hold would make the next load
// refuse the whole data set: the save refuses it, naming the project, and saves nothing.
TEST_F(SaveData, ALineTheNextLoadWouldRefuseIsNotSaved) {
    load();
    std::string north = read("north.dat");
    // N10's field line is line 11 of north.dat.
    data.project(projectNumbered("N10")).field(field::lettingDate) =
        std::string(MaxLineLength, '9');
    // Both divisions are marked, so the overlong line in north.dat must also keep region.dat from
    // being saved.
    data.markAllModified();
    SaveResult result = saveData(data, env, "test");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "The division file '" + (dataDir() / "north.dat").string() +
                                    "' would hold at line 11, project N10, a line longer than "
                                    "4096 characters, which no load reads back: shorten the "
                                    "project's fields.  No division file was saved; every "
                                    "change is kept in memory.");
    EXPECT_EQ(read("north.dat"), north);
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_TRUE(data.division(2).modified);
}

// The class Q7 is not a known one, so the load warns and empties the field.
TEST_F(SaveData, RemovedFunctionalClassReachesTheFileAtTheNextSave) {
    std::string north = read("north.dat");
    std::string bad = north;
    bad.replace(bad.find(",U3,"), 4, ",Q7,");
    write("north.dat", bad);
    ASSERT_EQ(loadExpectingWarnings().warnings.size(), 1u);
    // Nothing is marked here by hand. The load itself has to mark the division when it removes the
    // class, or this save would write nothing.
    ASSERT_TRUE(saveData(data, env, "test").ok());
    std::string expected = north;
    expected.replace(expected.find(",U3,"), 4, ",,");
    EXPECT_EQ(read("north.dat"), expected);
}

// division.lst spells the name in capitals while the file on disk is north.dat. Saving under the
// listed spelling would leave a second file beside the real one.
TEST_F(SaveData, ReplacesTheFileUnderTheNameItHasOnDisk) {
    write("division.lst", crlf({"1,\\NORTH.DAT", "2,\\region.dat"}));
    load();
    data.markModified(1);
    ASSERT_TRUE(saveData(data, env, "test").ok());
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "NORTH.DAT"));
}

}  // namespace
}  // namespace tip
