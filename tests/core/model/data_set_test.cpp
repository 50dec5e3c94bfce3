// The data set model: slots and their clearing, amounts, and the fixed texts.
#include <gtest/gtest.h>

#include "model/data_error.h"
#include "model/data_set.h"

namespace tip {
namespace {

// The slot vector has its full size from construction; projectCount alone says how many slots are
// in use.
TEST(DataSetModel, CapacitiesAreFixedSlots) {
    DataSet data;
    EXPECT_EQ(data.projects.size(), static_cast<std::size_t>(MaxProjects));
    EXPECT_EQ(MaxFundSourceIndex, 36);
    EXPECT_EQ(MaxFundSources, 50);
}

TEST(DataSetModel, ClearProjectsEmptiesEverySlot) {
    DataSet data;
    // Slots count from 1, so MaxProjects names the last one. Filling this slot and the last places
    // inside it shows that clearing reaches the ends of the arrays, not just the first entries.
    Project& p = data.project(MaxProjects);
    p.field(field::tipNumber) = "X1";
    p.descriptionLine(21) = "text";
    p.descriptionCount = 21;
    p.fundingRow(10).fundSourceIndex = 3;
    p.fundingRow(10).amount(7) = Amount::empty();
    p.fundingRow(10).phase(7) = "C";
    p.fundingCount = 10;
    data.projectCount = MaxProjects;
    data.clearProjects();
    EXPECT_EQ(data.projectCount, 0);
    EXPECT_EQ(data.project(MaxProjects), Project{});
    // A cleared amount is the number 0, not an empty amount; the two compare unequal although both
    // have the value 0.
    EXPECT_EQ(data.project(MaxProjects).fundingRow(10).amount(7), Amount::number(0));
}

TEST(DataSetModel, AmountValueReadsTextLeniently) {
    EXPECT_EQ(Amount::text("2.5").value(), 2.5f);
    EXPECT_EQ(Amount::text("x").value(), 0.0f);
    EXPECT_EQ(Amount::empty().value(), 0.0f);
    // value() cannot tell empty from zero, so code that must keep them apart has to compare the
    // amounts themselves.
    EXPECT_NE(Amount::empty(), Amount::number(0));
}

TEST(DataSetModel, FixedTexts) {
    DataSet data;
    EXPECT_EQ(data.fieldLabel(1), "TIP Number: ");
    EXPECT_EQ(data.fieldLabel(6), "Implementer: ");
    EXPECT_EQ(data.fieldLabel(11), "");
    EXPECT_EQ(data.fieldLabel(12), "Air Quality: ");
    EXPECT_EQ(listName(list::jurisdiction), "Jurisdiction");
    EXPECT_EQ(listName(list::fundingPhases), "Funding Phases");
    EXPECT_EQ(listName(list::projectType), "Project Type");
}

TEST(DataSetModel, LimitReportCarriesTheTextAndTheBeeps) {
    try {
        reportLimit("projects");
        // Reached when nothing was thrown; without it the test would pass if reportLimit simply
        // returned.
        FAIL();
    } catch (const DataError& e) {
        // Adjacent literals are joined, so two blanks stand before "Correct", one from each piece.
        EXPECT_STREQ(e.what(),
                     "You are attempting to exceed the limit for projects.  This is a fatal error. "
                     " Correct the "
                     "problem with an editor and try again.");
        EXPECT_TRUE(e.beeps());
    }
}

}  // namespace
}  // namespace tip
