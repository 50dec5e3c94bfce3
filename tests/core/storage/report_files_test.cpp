// Report files replaced as one: a pair where the second cannot be replaced (a
// directory in its place, a failure injected at each step) keeps both old files and
// leaves nothing beside them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "storage/report_files.h"
#include "support/test_support.h"

namespace tip {
namespace {

namespace fs = std::filesystem;

class ReportFiles : public testing::Test {
  protected:
    std::vector<ReportFile> pair() const {
        return {{tmp / "projects.csv", "new projects"}, {tmp / "funding.csv", "new funding"}};
    }

    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(tmp.path()))
            found.insert(entry.path().filename().string());
        return found;
    }

    test::TempDir tmp;
};

TEST_F(ReportFiles, ReplacesEveryFileAndLeavesNothingBeside) {
    test::writeFile(tmp / "projects.csv", "old projects");
    ASSERT_TRUE(replaceReportFiles(pair()).ok());
    EXPECT_EQ(test::readFile(tmp / "projects.csv"), "new projects");
    EXPECT_EQ(test::readFile(tmp / "funding.csv"), "new funding");
    EXPECT_EQ(names(), (std::set<std::string>{"funding.csv", "projects.csv"}));
}

TEST_F(ReportFiles, ADirectoryInTheSecondFilesPlaceLeavesTheFirstAsItWas) {
    test::writeFile(tmp / "projects.csv", "old projects");
    fs::create_directory(tmp / "funding.csv");
    WriteStatus status = replaceReportFiles(pair());
    EXPECT_EQ(status.error, "The file '" + (tmp / "funding.csv").string() +
                                "' could not be written: " + std::strerror(EISDIR) + ".");
    EXPECT_EQ(test::readFile(tmp / "projects.csv"), "old projects");
    EXPECT_TRUE(fs::is_directory(tmp / "funding.csv"));
    EXPECT_EQ(names(), (std::set<std::string>{"funding.csv", "projects.csv"}));
}

// Every step that can fail, for each file of the pair: whatever fails, both files
// hold their old content (or stay missing) and nothing is left beside them.
TEST_F(ReportFiles, AFailureAtAnyStepLeavesBothFilesAsTheyWere) {
    struct Case {
        const char* name;
        ReportStep step;
        const char* file;
        bool firstExists;  // projects.csv is there before the run
    };
    const Case cases[] = {
        {"keeping the first old file", ReportStep::KeepOldFile, "projects.csv", true},
        {"keeping the second old file", ReportStep::KeepOldFile, "funding.csv", true},
        {"renaming the first file", ReportStep::RenameFile, "projects.csv", true},
        {"renaming the second file", ReportStep::RenameFile, "funding.csv", true},
        {"renaming the second file after a new first", ReportStep::RenameFile, "funding.csv",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(tmp / "projects.csv");
        if (c.firstExists) test::writeFile(tmp / "projects.csv", "old projects");
        test::writeFile(tmp / "funding.csv", "old funding");
        ReportFault fault = [&](ReportStep step, const fs::path& file) {
            return step == c.step && file.filename() == c.file ? EROFS : 0;
        };
        WriteStatus status = replaceReportFiles(pair(), fault);
        EXPECT_EQ(status.error, "The file '" + (tmp / c.file).string() +
                                    "' could not be written: " + std::strerror(EROFS) + ".");
        if (c.firstExists) {
            EXPECT_EQ(test::readFile(tmp / "projects.csv"), "old projects");
        } else {
            EXPECT_FALSE(fs::exists(tmp / "projects.csv"));
        }
        EXPECT_EQ(test::readFile(tmp / "funding.csv"), "old funding");
        std::set<std::string> expected{"funding.csv"};
        if (c.firstExists) expected.insert("projects.csv");
        EXPECT_EQ(names(), expected);
    }
}

}  // namespace
}  // namespace tip
