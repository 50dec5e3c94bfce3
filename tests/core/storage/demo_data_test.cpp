// The demo data set a new user starts on must load cleanly and survive a save.
#include <gtest/gtest.h>

#include <set>

#include "editing/integrity_check.h"
#include "screen/help_topics.h"
#include "storage/help_file.h"
#include "storage/load_data_set.h"
#include "storage/save_data.h"
#include "support/test_support.h"

namespace tip {
namespace {

TEST(DemoData, LoadsWithoutFaultWarningOrInvalidPlanReference) {
    test::TempDir tmp;
    // The demo directory itself serves as the data directory, with no copy made, because this test
    // calls no save.
    Environment env = test::environmentFor(test::demoPath(), tmp / "program");
    DataSet data;
    LoadResult result = loadDataSet(data, env);
    EXPECT_TRUE(readStartUpSettings(data, env).empty());
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_TRUE(result.notes.empty());
    EXPECT_TRUE(checkPlanReferences(data).empty());
    // The count is held to a range, both ends included, so projects can be added to or taken from
    // the demo without touching this test.
    EXPECT_GE(data.projectCount, 150);
    EXPECT_LE(data.projectCount, 300);
    // The set folds repeated kinds together: the demo needs at least one division of each of the
    // kinds 0, 1 and 2, and no other kind.
    std::set<int> kinds;
    for (const Division& d : data.divisions)
        kinds.insert(d.kind);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(data.settings.isWriteEnabled());
}

TEST(DemoData, SavingEveryDivisionChangesNoByte) {
    test::TempDir tmp;
    // The save goes into a copy, which leaves the demo itself unchanged as the reference for the
    // comparison below.
    test::copyFixture("../../examples/demo", tmp / "data");
    Environment env = test::environmentFor(tmp / "data", tmp / "program");
    DataSet data;
    loadDataSet(data, env);
    readStartUpSettings(data, env);
    // Nothing has been edited since the load, so without these marks the save could pass divisions
    // over and the comparison would only show that the copy was good.
    data.markAllModified();
    ASSERT_TRUE(saveData(data, env, "test").ok());
    for (const Division& d : data.divisions) {
        // The first character is dropped because listed names begin with a separator: "\north.dat"
        // becomes "north.dat", which can be joined to either directory.
        std::string name = d.fileName.substr(1);
        EXPECT_EQ(test::readFile(tmp / "data" / name), test::readFile(test::demoPath() / name))
            << name;
    }
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

// Every help file a window can open is installed with the demo data, reads to some
// text, and keeps the data set's line ends.
TEST(DemoData, HoldsEveryHelpFileTheWindowsName) {
    // A set, so that a file shared by several topics is read and checked once.
    std::set<std::string> files;
    for (const WindowHelp& w : windowsWithHelp()) {
        for (const HelpTopic& t : w.topics) {
            files.insert(std::string(t.howToFile));
            if (t.relevanceFile != NoRelevanceFile) files.insert(std::string(t.relevanceFile));
        }
    }
    files.insert("desfont.hlp");
    files.insert("desprint.hlp");
    for (const std::string& name : files) {
        auto text = readHelpFile(test::demoPath(), name);
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_GE(text->size(), 40u) << name;
        std::string bytes = test::readFile(test::demoPath() / name);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == '\n') {
                // The test for i > 0 keeps the look back inside the string, and makes a line feed
                // as the first byte a failure too.
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << ": bare line feed";
            } else {
                // Besides carriage returns and escape bytes only printable ASCII passes, so a tab
                // (0x09) or a byte from 0x7f up fails.
                EXPECT_TRUE(c == '\r' || c == 0x1b || (c >= 0x20 && c < 0x7f))
                    << name << ": byte " << int(c);
            }
        }
        EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
    }
}

}  // namespace
}  // namespace tip
