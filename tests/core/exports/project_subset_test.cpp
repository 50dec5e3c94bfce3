// The subset dialog's rules on the basic fixture (listing order N1, N2, N10, R5 after
// a sort): moving projects in and out, loading a subset file, saving one, and reading
// one as Get File and tip-batch's --subset do.
#include <gtest/gtest.h>

#include "editing/sort_projects.h"
#include "exports/project_subset.h"
#include "storage/subset_file.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

std::vector<std::string> texts(const std::vector<ProjectSubset::Entry>& entries) {
    std::vector<std::string> shown;
    for (const auto& entry : entries)
        shown.push_back(entry.text);
    return shown;
}

using Texts = std::vector<std::string>;

class Subset : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        sortProjects(data, DivisionMarks::Keep);
    }
};

TEST_F(Subset, ProjectsMoveInAndOutKeepingTheListingOrder) {
    ProjectSubset subset(data);
    EXPECT_EQ(texts(subset.outside()), (Texts{"N1", "N2", "N10", "R5"}));
    EXPECT_TRUE(subset.empty());
    subset.add(2);  // N10
    subset.add(0);  // N1
    subset.add(1);  // R5
    EXPECT_EQ(texts(subset.inside()), (Texts{"N1", "N10", "R5"}));
    EXPECT_EQ(texts(subset.outside()), (Texts{"N2"}));
    subset.remove(1);  // N10 goes back to its place
    EXPECT_EQ(texts(subset.outside()), (Texts{"N2", "N10"}));
    // The listing gets the members in slot order: N1 (slot 1), then R5.
    EXPECT_EQ(subset.memberTipNumbers(), (Texts{"N1", "R5"}));
    subset.clear();
    EXPECT_TRUE(subset.empty());
    EXPECT_EQ(texts(subset.outside()), (Texts{"N1", "N2", "N10", "R5"}));
}

TEST_F(Subset, ALoadedFileReplacesTheSubsetAndListsValuesThatNameNoProject) {
    ProjectSubset subset(data);
    subset.add(1);  // N2, chosen by hand before the file is loaded
    subset.load({"R5", "X9", " N1 "});
    EXPECT_EQ(texts(subset.inside()), (Texts{"R5", "X9", " N1 "}));
    EXPECT_EQ(texts(subset.outside()), (Texts{"N2", "N10"}));
    EXPECT_EQ(subset.memberTipNumbers(), (Texts{"N1", "R5"}));
    subset.remove(1);  // X9 selects nothing and just leaves
    EXPECT_EQ(texts(subset.inside()), (Texts{"R5", " N1 "}));
    EXPECT_EQ(subset.memberTipNumbers(), (Texts{"N1", "R5"}));

    subset.load({"X9"});
    EXPECT_FALSE(subset.empty());
    EXPECT_TRUE(subset.memberTipNumbers().empty());
}

TEST_F(Subset, SavedUnderAPlainNameInTheDataDirectory) {
    ASSERT_TRUE(saveSubsetFile(env, "bridges", {"N1", "R5"}).ok());
    EXPECT_EQ(read("bridges.sub"), "N1\r\nR5\r\n");
    write("OLD.SUB", "N2\r\n");
    write("notes.subx", "");
    EXPECT_EQ(subsetFileNames(env), (Texts{"bridges.sub", "OLD.SUB"}));

    for (const char* name : {"../bridges", "a/b", "a\\b", "..", "."}) {
        EXPECT_TRUE(subsetNameRefusal(name).has_value()) << name;
        EXPECT_FALSE(saveSubsetFile(env, name, {"N1"}).ok()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(tmp / "bridges.sub"));
    EXPECT_EQ(*subsetNameRefusal("a/b"),
              "The name 'a/b' cannot be used for a subset file.  Enter a name without a folder, "
              "such as bridges.");
}

TEST_F(Subset, AFileIsReadFromItsDirectoryOrTheMessageNamesItAsGiven) {
    write("bridges.sub", "N10\r\n\"R5\"\r\n");
    SubsetFileRead file = readSubsetFile(dataDir(), "bridges.sub");
    ASSERT_TRUE(file.ok()) << file.error;
    EXPECT_EQ(file.values, (Texts{"N10", "R5"}));
    // A name with a folder of its own is read where it points.
    EXPECT_EQ(readSubsetFile(tmp / "program", (dataDir() / "bridges.sub").string()).values,
              (Texts{"N10", "R5"}));

    EXPECT_EQ(readSubsetFile(tmp / "program", "bridges.sub").error,
              "The subset file 'bridges.sub' cannot be read: it does not exist.");
    std::filesystem::create_directory(dataDir() / "folder.sub");
    SubsetFileRead folder = readSubsetFile(dataDir(), "folder.sub");
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(folder.error, "The subset file 'folder.sub' cannot be read: it cannot be read.");
    EXPECT_TRUE(folder.values.empty());
}

}  // namespace
}  // namespace tip
