// The box rules of the editor that need no window.
#include <gtest/gtest.h>

#include "editing/entry_rules.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

// Checks the text, amount and phase rules by calling them directly and comparing their results. A
// rule that accepts its input returns an empty optional, and one that refuses returns the message
// or the cell at fault. The first tests need only literal strings or a ScreenEdit filled by hand,
// while those on EntryRulesOnData compare against loaded tables and projects. There the cell found
// by amountWithoutPhase is handed to amountWithoutPhaseMessage, which turns it into the text for
// the user.
TEST(EntryRules, FieldsRefuseCommasAndDoubleQuotes) {
    EXPECT_EQ(fieldTextProblem("Main Street"), std::nullopt);
    EXPECT_EQ(fieldTextProblem("Smith, John"), FieldCharacterMessage);
    EXPECT_EQ(fieldTextProblem("12\" pipe"), FieldCharacterMessage);
}

// The marker is refused only at the start of a line: in the middle of a sentence it passes, but
// after a line break it is caught, so lines after the first are checked too.
TEST(EntryRules, DescriptionLinesMayNotStartTheEndMarker) {
    EXPECT_EQ(descriptionTextProblem("Widen the road, then DesEnd the job"), std::nullopt);
    EXPECT_NE(descriptionTextProblem("First\r\nDesEnd here"), std::nullopt);
}

TEST(EntryRules, AmountsTheFilesCannotHoldAreRefused) {
    // The limit fits single precision, about 3.4e38, for either sign. Blanks are dropped before
    // reading, so "1 e39" counts as 1e39, and "3.5e38x" is judged by its leading number.
    for (const char* text : {"1,5", "\"5", "1e39", "-4e38", "1 e39", "3.5e38x"}) {
        ScreenEdit screen;
        screen.row(9).cell(3).amountText = text;  // a row of the Other dialog counts too
        EXPECT_NE(fundingTextProblem(screen), std::nullopt) << text;
    }
    // Text without a number reads as zero and passes, and so does a value too small to hold, such
    // as 1e-50.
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

// Only the lower-case letters give a phase here; a capital, a digit or a blank gives the empty
// string.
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
    // The match is exact in case and blanks. Slots count from 1, so 0 can stand for "not found".
    EXPECT_EQ(findProjectByTipNumber(data, "n10"), 0);
    EXPECT_EQ(findProjectByTipNumber(data, "N10 "), 0);
    EXPECT_EQ(tipNumberMissingMessage("RR123"), "TIP number RR123 doesn't exist.");
}

// Every amount the screen would commit has a phase of the phase table; amounts that
// read as zero need none, and rows not in use are not committed.
TEST_F(EntryRulesOnData, AnAmountWithoutAPhaseIsFound) {
    struct Case {
        const char* name;
        int row, column;
        const char* amount;
        const char* phase;
        std::optional<FundingCell> found;
    } cases[] = {
        {"new amount, no phase", 1, 5, "5", "", FundingCell{1, 5}},
        {"new amount with its phase", 1, 5, "5", "C", std::nullopt},
        {"a code not in the table", 1, 5, "5", "Q", FundingCell{1, 5}},
        {"a lower-case code", 1, 5, "5", "c", FundingCell{1, 5}},
        {"a negative amount", 1, 5, "-2", "", FundingCell{1, 5}},
        {"zero", 1, 5, "0", "", std::nullopt},
        {"no number", 1, 5, "x", "", std::nullopt},
        {"a held amount's phase removed", 2, 1, ".375", "", FundingCell{2, 1}},
        {"a row not in use", 3, 1, "5", "", std::nullopt},
    };
    for (const Case& c : cases) {
        // A new screen for each case keeps one case's edit out of the next.
        ScreenEdit screen = screenEditOf(data, 1);  // N1: STP 1.5 C, .25 P; LOCAL .375 C
        ASSERT_EQ(amountWithoutPhase(data, screen), std::nullopt);
        // The assignment replaces amount and phase together, so a case with an empty phase also
        // removes the one the cell held.
        screen.row(c.row).cell(c.column) = {c.amount, c.phase};
        EXPECT_EQ(amountWithoutPhase(data, screen), c.found) << c.name;
    }
}

TEST_F(EntryRulesOnData, TheRefusalNamesTheCell) {
    ScreenEdit screen = screenEditOf(data, 1);
    screen.row(1).cell(4) = {"1234.567", ""};
    // Raising the count puts rows 3 to 9 in use. Rows 3 to 8 hold no amounts, so they give no
    // finding.
    screen.shownRowCount = 9;
    screen.row(9).fundSourceIndex = 2;    // CMAQ, in a row of the Other dialog
    screen.row(9).cell(7) = {" 5 ", ""};  // shown without the blanks around it
    // Both cells lack a phase at this point; row 1 is reported first. The dereference needs a
    // finding to exist.
    EXPECT_EQ(amountWithoutPhaseMessage(data, screen, *amountWithoutPhase(data, screen)),
              "The amount 1234.567 of STP in 2029-30 has no phase.  Please choose its phase, or "
              "remove the amount.");
    // With row 1 repaired, the same call goes on to row 9.
    screen.row(1).cell(4).phase = "C";
    EXPECT_EQ(amountWithoutPhaseMessage(data, screen, *amountWithoutPhase(data, screen)),
              "The amount 5 of CMAQ in Post '33 (funding row 9, shown with Other) has no phase.  "
              "Please choose its phase, or remove the amount.");
}

}  // namespace
}  // namespace tip
