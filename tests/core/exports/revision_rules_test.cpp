// revrules.def: the rules it holds, the defaults for a missing or unsound file, and the
// notices that name the file and each bad line.
#include <gtest/gtest.h>

#include "exports/revision_rules.h"
#include "support/test_support.h"

namespace tip {
namespace {

using namespace std::literals;

constexpr long long Percent = 1000;  // a percent in the rules' thousandths
constexpr long long Million = 1000;  // a million dollars in thousandths

TEST(RevisionRules, TheDefaultsAreTheSlidingScaleAndEveryRule) {
    RevisionRules rules = defaultRevisionRules();
    std::vector<ScaleBand> expected = {{2 * Million, 100 * Percent},
                                       {10 * Million, 50 * Percent},
                                       {20 * Million, 25 * Percent},
                                       {35 * Million, 15 * Percent},
                                       {std::nullopt, 10 * Percent}};
    EXPECT_EQ(rules.scale, expected);
    for (int r = 0; r < RevisionRuleCount; ++r)
        EXPECT_TRUE(rules.on(static_cast<RevisionRule>(r))) << r;
    // A total at a band's top is in that band; a thousandth more is in the next.
    EXPECT_EQ(rules.bandFor(2 * Million).percent, 100 * Percent);
    EXPECT_EQ(rules.bandFor(2 * Million + 1).percent, 50 * Percent);
    EXPECT_EQ(rules.bandFor(0).percent, 100 * Percent);
    EXPECT_EQ(rules.bandFor(1000 * Million).percent, 10 * Percent);
}

// The file the demo data set carries holds the defaults, written out.
TEST(RevisionRules, TheDemoFileHoldsTheDefaults) {
    std::string bytes = test::readFile(std::filesystem::path(TIP_DEMO_DIR) / "revrules.def");
    RevisionRulesRead read = parseRevisionRules(bytes, "revrules.def");
    EXPECT_TRUE(read.notices.empty()) << read.notices.front();
    RevisionRules expected = defaultRevisionRules();
    expected.source = "the rules of revrules.def";
    EXPECT_EQ(read.rules, expected);
}

TEST(RevisionRules, AFileChangesTheThresholdsAndSwitchesRules) {
    RevisionRulesRead read = parseRevisionRules(
        "  # our board's scale, adopted 2026\n"
        "\n"
        "scale 0.5 200\r\n"
        "Scale  7.25\t12.5\r\n"
        "scale OVER 7.125\r\n"
        "phase-added off\r\n"
        "POST-TO-PROGRAM OFF",
        "revrules.def");
    ASSERT_TRUE(read.notices.empty()) << read.notices.front();
    std::vector<ScaleBand> expected = {{500, 200 * Percent}, {7250, 12500}, {std::nullopt, 7125}};
    EXPECT_EQ(read.rules.scale, expected);
    EXPECT_FALSE(read.rules.on(RevisionRule::PhaseAdded));
    EXPECT_FALSE(read.rules.on(RevisionRule::PostToProgram));
    EXPECT_TRUE(read.rules.on(RevisionRule::PhaseDeleted));  // not named: its default
    EXPECT_EQ(read.rules.source, "the rules of revrules.def");
}

// Any bad line sets the whole file aside: the defaults hold, and each bad line is named.
TEST(RevisionRules, ABadLineIsNamedAndTheDefaultsHold) {
    struct Case {
        std::string_view bytes;
        std::vector<std::string> notices;
    };
    const std::string Defaults = "revrules.def is not sound: the default rules are used.";
    const Case cases[] = {
        {"scale 2 100\r\nscale 10 fifty\r\nscale over 10\r\n",
         {"revrules.def, line 2 (scale 10 fifty): the percent must be a number, such as 25 or "
          "12.5.",
          Defaults}},
        {"scale 10 50\r\nscale 2 100\r\nscale over 10\r\n",
         {"revrules.def, line 2 (scale 2 100): a band's total must be above the band before's.",
          Defaults}},
        {"scale over 10\r\nscale 50 5\r\n",
         {"revrules.def, line 2 (scale 50 5): no band may follow the open-ended band.", Defaults}},
        {"scale 2 100\r\nscale 10 50\r\n",
         {"revrules.def: the scale has no open-ended last band (\"scale over PERCENT\").",
          Defaults}},
        {"scale -2 100\r\nscale 0 5\r\nscale 2\r\nscale 1.2345 5\r\n",
         {"revrules.def, line 1 (scale -2 100): the total must be a number of millions, such as "
          "2 or 7.5.",
          "revrules.def, line 2 (scale 0 5): a band's total must be above 0.",
          "revrules.def, line 3 (scale 2): a band is \"scale UP_TO PERCENT\" or \"scale over "
          "PERCENT\".",
          "revrules.def, line 4 (scale 1.2345 5): the total must be a number of millions, such "
          "as 2 or 7.5.",
          Defaults}},
        {"phase-added\r\nproject-moved on\r\nphase-deleted on\r\nphase-deleted off\r\n",
         {"revrules.def, line 1 (phase-added): a rule is \"phase-added on\" or \"off\".",
          "revrules.def, line 2 (project-moved on): no rule is named \"project-moved\".",
          "revrules.def, line 4 (phase-deleted off): the rule \"phase-deleted\" is named twice.",
          Defaults}},
        {"scale 2 100\0\r\n"sv,
         {"revrules.def: this is no rules file: it is no short text of lines.", Defaults}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        RevisionRulesRead read = parseRevisionRules(c.bytes, "revrules.def");
        EXPECT_EQ(read.notices, c.notices);
        EXPECT_EQ(read.rules, defaultRevisionRules());
    }
}

// A file of many bad lines is named for the first twenty, and no more.
TEST(RevisionRules, TheNoticesOfAFileOfBadLinesAreBounded) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "nonsense\r\n";
    RevisionRulesRead read = parseRevisionRules(bytes, "revrules.def");
    EXPECT_EQ(read.notices.size(), 21u);
    EXPECT_EQ(read.notices.back(), "revrules.def is not sound: the default rules are used.");
}

TEST(RevisionRules, AMissingFileGivesTheDefaultsWithANotice) {
    test::TempDir tmp;
    Environment environment;
    environment.dataDirectory = tmp.path();
    RevisionRulesRead read = readRevisionRules(environment);
    EXPECT_EQ(read.rules, defaultRevisionRules());
    EXPECT_EQ(read.notices,
              std::vector<std::string>{"revrules.def was not found: the default rules are used."});

    // Found by any letter case, as the data set's other files are.
    test::writeFile(tmp.path() / "RevRules.DEF", "scale over 1\r\n");
    read = readRevisionRules(environment);
    EXPECT_TRUE(read.notices.empty());
    EXPECT_EQ(read.rules.scale, (std::vector<ScaleBand>{{std::nullopt, 1 * Percent}}));
}

}  // namespace
}  // namespace tip
