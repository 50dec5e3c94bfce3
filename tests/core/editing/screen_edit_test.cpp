// Change detection and commit of the screen's edit, on the basic fixture.
#include <gtest/gtest.h>

#include "editing/screen_edit.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

// Takes a project into a ScreenEdit, changes that copy as a user would, and then asks
// detectChanges whether it differs or lets commitProject write it back. The data set stays
// untouched until the commit, so comparing screen and project is what reveals an edit. The commit
// also tidies the funding rows and marks the project's division as modified.
class ScreenEditTest : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        // Taken after load(), since it copies the loaded project; later changes to the data set do
        // not reach this copy.
        screen = screenEditOf(data, 1);  // N1: STP 1.5 C, .25 P; LOCAL .375 C
    }
    ScreenEdit screen;
};

TEST_F(ScreenEditTest, TheProjectAsShownIsUnchanged) {
    EXPECT_EQ(screen.row(1).cell(1).amountText, "1.5");
    EXPECT_EQ(screen.row(1).cell(2).amountText, ".25");
    EXPECT_EQ(screen.row(1).cell(3).amountText, "");
    EXPECT_EQ(screen.descriptionText,
              "Widen County Road 12 from Main Street to Lake Road, two lanes to four lanes");
    EXPECT_FALSE(detectChanges(data, 1, screen));
}

// Amounts are compared by value, so 1.50 equals 1.5. The description is judged by its change
// counter, and the Other fields count only once otherEdited is set. A new fund source by itself is
// no change.
TEST_F(ScreenEditTest, WhatCountsAsAChange) {
    struct Case {
        const char* name;
        std::function<void(ScreenEdit&)> edit;
        bool changed;
    } cases[] = {
        {"pin", [](ScreenEdit& s) { s.pin = "4123.46"; }, true},
        {"type", [](ScreenEdit& s) { s.projectType = "BR"; }, true},
        {"description", [](ScreenEdit& s) { s.descriptionChanges = 1; }, true},
        {"same amount written otherwise",
         [](ScreenEdit& s) { s.row(1).cell(1).amountText = "1.50"; }, false},
        {"other amount", [](ScreenEdit& s) { s.row(1).cell(1).amountText = "1.6"; }, true},
        {"other phase", [](ScreenEdit& s) { s.row(1).cell(1).phase = "P"; }, true},
        {"amount cleared", [](ScreenEdit& s) { s.row(1).cell(2).amountText = ""; }, true},
        {"amount zeroed", [](ScreenEdit& s) { s.row(1).cell(2).amountText = "0"; }, true},
        {"new amount", [](ScreenEdit& s) { s.row(1).cell(5).amountText = "2"; }, true},
        {"fund source alone", [](ScreenEdit& s) { s.row(1).fundSourceIndex = 2; }, false},
        {"Other field, not edited", [](ScreenEdit& s) { s.otherField(field::length) = "9"; },
         false},
        {"Other field, edited",
         [](ScreenEdit& s) {
             s.otherField(field::length) = "9";
             s.otherEdited = true;
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case edits its own copy, so the edits do not add up.
        ScreenEdit edited = screen;
        c.edit(edited);
        EXPECT_EQ(detectChanges(data, 1, edited), c.changed) << c.name;
    }
}

TEST_F(ScreenEditTest, ClearingTinyOrZeroCells) {
    Project& p = data.project(1);
    // Changes the stored project behind the screen, whose cell is still empty. Against an empty
    // cell 0.002 is a difference, while a stored 0 is not.
    p.fundingRow(1).amount(3) = Amount::number(0.002f);
    EXPECT_TRUE(detectChanges(data, 1, screen));  // the screen shows it as empty
    p.fundingRow(1).amount(3) = Amount::number(0);
    EXPECT_FALSE(detectChanges(data, 1, screen));
}

TEST_F(ScreenEditTest, CommitCopiesTidiesStoresAndMarks) {
    screen.pin = "4123.99";
    screen.row(1).cell(3) = {"2.5", "C"};
    screen.row(2).cell(1) = {"", ""};  // LOCAL loses its only amount
    // Row 3 must be counted as shown, or the commit would leave it out.
    screen.shownRowCount = 3;
    screen.row(3).fundSourceIndex = 1;  // a second STP row, merged into the first
    screen.row(3).cell(3) = {"0.5", "C"};
    screen.descriptionText = "Widen County Road 12";
    ASSERT_TRUE(commitProject(data, 1, screen));
    const Project& p = data.project(1);
    EXPECT_EQ(p.field(field::pin), "4123.99");
    // Three rows become one: LOCAL has no amount left and is dropped, and row 3 is merged into row
    // 1 because both are STP.
    ASSERT_EQ(p.fundingCount, 1);
    EXPECT_EQ(p.fundingRow(1).fundSourceIndex, 1);
    EXPECT_EQ(p.fundingRow(1).amount(1), Amount::number(1.5f));
    // The merge adds column by column: 2.5 from row 1 and 0.5 from row 3 give 3.0, and the shared
    // phase C stays.
    EXPECT_EQ(p.fundingRow(1).amount(3), Amount::number(3.0f));
    EXPECT_EQ(p.fundingRow(1).phase(3), "C");
    EXPECT_EQ(p.descriptionCount, 1);
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_FALSE(data.division(2).modified);
}

TEST_F(ScreenEditTest, CommitWithNoPositiveAmountLeavesNoRows) {
    // Empties both rows of the project, so the tidying finds none to keep.
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= YearColumnCount; ++c)
            screen.row(r).cell(c) = {"", ""};
    }
    commitProject(data, 1, screen);
    EXPECT_EQ(data.project(1).fundingCount, 0);
}

TEST_F(ScreenEditTest, OtherBufferIsCopiedOnlyWhenEdited) {
    screen.otherField(field::length) = "9";
    commitProject(data, 1, screen);
    // The typed 9 stays in the screen's buffer, but without the flag the stored length is left
    // alone.
    EXPECT_EQ(data.project(1).field(field::length), "2.5");
    // Setting the flag is the only difference from the first commit, and now the same buffer is
    // copied.
    screen.otherEdited = true;
    commitProject(data, 1, screen);
    EXPECT_EQ(data.project(1).field(field::length), "9");
}

}  // namespace
}  // namespace tip
