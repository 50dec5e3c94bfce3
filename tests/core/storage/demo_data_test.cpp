// The demo data set a new user starts on must load cleanly and survive a save.
#include <gtest/gtest.h>

#include <set>

#include "editing/integrity_check.h"
#include "storage/load_data_set.h"
#include "storage/save_data.h"
#include "support/test_support.h"

namespace tip {
namespace {

TEST(DemoData, LoadsWithoutFaultWarningOrInvalidPlanReference) {
    test::TempDir tmp;
    Environment env = test::environmentFor(test::demoPath(), tmp / "program");
    DataSet data;
    LoadResult result = loadDataSet(data, env);
    EXPECT_TRUE(readStartUpSettings(data, env).empty());
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_TRUE(result.notes.empty());
    EXPECT_TRUE(checkPlanReferences(data).empty());
    EXPECT_GE(data.projectCount, 150);
    EXPECT_LE(data.projectCount, 300);
    std::set<int> kinds;
    for (const Division& d : data.divisions)
        kinds.insert(d.kind);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(data.settings.isWriteEnabled());
}

TEST(DemoData, SavingEveryDivisionChangesNoByte) {
    test::TempDir tmp;
    test::copyFixture("../../examples/demo", tmp / "data");
    Environment env = test::environmentFor(tmp / "data", tmp / "program");
    DataSet data;
    loadDataSet(data, env);
    readStartUpSettings(data, env);
    data.markAllModified();
    ASSERT_TRUE(saveData(data, env).ok());
    for (const Division& d : data.divisions) {
        std::string name = d.fileName.substr(1);
        EXPECT_EQ(test::readFile(tmp / "data" / name), test::readFile(test::demoPath() / name))
            << name;
    }
}

}  // namespace
}  // namespace tip
