// The box rules of the editor that need no window.
#include <gtest/gtest.h>

#include "editing/entry_rules.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

TEST(EntryRules, FieldsRefuseCommasAndDoubleQuotes) {
    EXPECT_EQ(fieldTextProblem("Main Street"), std::nullopt);
    EXPECT_EQ(fieldTextProblem("Smith, John"), FieldCharacterMessage);
    EXPECT_EQ(fieldTextProblem("12\" pipe"), FieldCharacterMessage);
}

TEST(EntryRules, DescriptionLinesMayNotStartTheEndMarker) {
    EXPECT_EQ(descriptionTextProblem("Widen the road, then DesEnd the job"), std::nullopt);
    EXPECT_NE(descriptionTextProblem("First\r\nDesEnd here"), std::nullopt);
}

TEST(EntryRules, AmountsTheFilesCannotHoldAreRefused) {
    for (const char* text : {"1,5", "\"5", "1e39", "-4e38", "1 e39", "3.5e38x"}) {
        ScreenEdit screen;
        screen.row(9).cell(3).amountText = text;  // a row of the Other dialog counts too
        EXPECT_NE(fundingTextProblem(screen), std::nullopt) << text;
    }
    for (const char* text : {"", "2.5", "3e38", "x", "1e-50", " .5 "}) {
        ScreenEdit screen;
        screen.row(1).cell(1).amountText = text;
        EXPECT_EQ(fundingTextProblem(screen), std::nullopt) << text;
    }
}

TEST(EntryRules, AmountTextValueIgnoresBlanksAndReadsTheLeadingNumber) {
    EXPECT_EQ(amountTextValue("2.5"), 2.5);
    EXPECT_EQ(amountTextValue("2.5x"), 2.5);
    EXPECT_EQ(amountTextValue("x"), 0);
    EXPECT_EQ(amountTextValue(" 1 2"), 12);
    EXPECT_EQ(amountTextValue("-.5"), -0.5);
    EXPECT_EQ(amountTextValue("0"), 0);
}

TEST(EntryRules, PhaseKeys) {
    EXPECT_EQ(phaseForKey('p'), "P");
    EXPECT_EQ(phaseForKey('z'), "Z");
    EXPECT_EQ(phaseForKey('P'), "");
    EXPECT_EQ(phaseForKey('1'), "");
    EXPECT_EQ(phaseForKey(' '), "");
}

class EntryRulesOnData : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
    }
};

TEST_F(EntryRulesOnData, PhasesTypesAndTipNumbers) {
    EXPECT_TRUE(isPhaseCode(data, "C"));
    EXPECT_FALSE(isPhaseCode(data, "c"));
    EXPECT_FALSE(isPhaseCode(data, ""));
    EXPECT_EQ(airQualityForType(data, "HWY"), "Exempt");
    EXPECT_EQ(airQualityForType(data, "BUS"), "Non-Exempt");
    EXPECT_EQ(airQualityForType(data, "XYZ"), std::nullopt);
    EXPECT_EQ(findProjectByTipNumber(data, "N10"), 2);
    EXPECT_EQ(findProjectByTipNumber(data, "R5"), 4);
    EXPECT_EQ(findProjectByTipNumber(data, "n10"), 0);
    EXPECT_EQ(findProjectByTipNumber(data, "N10 "), 0);
    EXPECT_EQ(tipNumberMissingMessage("RR123"), "TIP number RR123 doesn't exist.");
}

}  // namespace
}  // namespace tip
