// The classes of changed projects on the basic fixture against an earlier copy changed
// in code: each default rule at, just below and just above its threshold, the bands'
// edges, and a rules file of other thresholds. In the fixture N1 holds STP and LOCAL,
// 2.125 in all (the $2M-$10M band); N2 holds STATE alone (no federal share), 0.500 in
// year 5 and 1.000 in post; R5 holds CMAQ in year 1 alone.
#include <gtest/gtest.h>

#include <functional>

#include "exports/revision_classes.h"
#include "exports/revision_rules.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

using Change = std::function<void(DataSet& present, DataSet& earlier)>;

// Scans the project slots, which are counted from 1, and returns a reference into `data`, so that
// callers edit the data set itself and not a copy. A number no project bears throws, which fails
// the test at once.
Project& numbered(DataSet& data, const std::string& tip) {
    for (int p = 1; p <= data.projectCount; ++p) {
        if (data.project(p).tipNumber() == tip) return data.project(p);
    }
    throw std::runtime_error("no project " + tip);
}

// R5's year-1 cell at `before` in the earlier copy and `after` in the present one.
Change r5From(float before, float after) {
    // Captures by value, because the change runs later, inside check(), when the parameters of
    // r5From are long gone.
    return [=](DataSet& now, DataSet& old) {
        // Both copies are overwritten, so the case doesn't depend on the amount the fixture gives
        // R5. Columns count from 1 and year 1 is column 2; likewise year 5 is column 6 and post is
        // column 7.
        numbered(old, "R5").fundingRow(1).amount(2) = Amount::number(before);
        numbered(now, "R5").fundingRow(1).amount(2) = Amount::number(after);
    };
}

// A funding row of `source` added to project `tip` with `amount` in `column`.
Change rowAdded(const char* tip, const char* source, int column, float amount, const char* phase) {
    // The capture copies the pointers, not the text they point to, so `tip`, `source` and `phase`
    // must outlive the Change. The callers pass string literals, which do.
    return [=](DataSet& now, DataSet&) {
        Project& project = numbered(now, tip);
        // The count is raised first, and the raised count is the new row's number: a project with
        // two rows gets row 3.
        FundingRow& row = project.fundingRow(++project.fundingCount);
        row.fundSourceIndex = now.fundSourcePosition(source);
        // Empties the whole row before one cell is set, so that nothing left in the slot adds to
        // the project's total or brings a phase.
        row.amounts.fill(Amount::empty());
        row.amount(column) = Amount::number(amount);
        row.phase(column) = phase;
    };
}

// Runs tables of cases against the loaded fixture. A case edits two copies of it, and check()
// compares the copies, classifies the differences and looks at one project's class and reasons.
class RevisionClassesTest : public test::DataDirTest {
  protected:
    // The base class must be set up before load(), and the copy must be taken after it, since
    // `pristine` is what the cases start from.
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        pristine = data;
    }

    struct Case {
        const char* name;
        // Gets the present copy first and the earlier one second, in the order compareDataSets
        // takes them.
        Change change;
        const char* tip;  // the project whose class is checked
        RevisionClass expected;
        // The full list in the order the report gives it: a missing, extra or reordered reason
        // fails the case.
        std::vector<std::string> reasons;
    };

    void check(const std::vector<Case>& cases, const RevisionRules& rules) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Fresh copies for each case, so that one case's edits can't leak into the next.
            DataSet present = pristine;
            DataSet earlier = pristine;
            c.change(present, earlier);
            // The present copy goes first, which fixes the signs: R5 going from 2.0 to 4.0 reads
            // as +2.000. Swapped, a rise would read as a cut, and an added project as a deleted
            // one.
            ClassifiedDiff report = classifyDiff(compareDataSets(present, earlier), rules);
            // Without this flag a project missing from the report would skip the checks in the
            // loop, and the case would pass having tested nothing.
            bool found = false;
            for (std::size_t i = 0; i < report.diff.projects.size(); ++i) {
                if (report.diff.projects[i].tipNumber != c.tip) continue;
                found = true;
                // `classes` runs parallel to `diff.projects`: the same index means the same
                // project.
                const ProjectClass& classed = report.classes[i];
                // Compares names rather than enum values, so that a failure prints readable text.
                EXPECT_EQ(revisionClassName(classed.revisionClass),
                          std::string(revisionClassName(c.expected)));
                std::vector<std::string> reasons;
                for (const ClassReason& reason : classed.reasons)
                    reasons.push_back(reason.text);
                EXPECT_EQ(reasons, c.reasons);
            }
            EXPECT_TRUE(found) << c.tip << " did not change";
        }
    }

    // The data set as loaded. The tests copy it and leave it unchanged after SetUp.
    DataSet pristine;
};

constexpr RevisionClass Amendment = RevisionClass::Amendment;
constexpr RevisionClass Modification = RevisionClass::AdministrativeModification;

// The earlier copy's total picks the band and is what the percent is taken of: 2.000 to 4.001 is
// weighed in the band up to $2M, though the new total lies in the next one.
TEST_F(RevisionClassesTest, TheDefaultRules) {
    // The percent in a reason is rounded away from the threshold, so that the text agrees with the
    // verdict. A change over it rounds up: 5.001 of 20.000 is 25.005 % and reads 25.1 %. One not
    // over it rounds down: 1.999 of 2.000 is 99.95 % and reads 99.9 %.
    const std::vector<Case> cases = {
        // The sliding scale: over the percent, not at it; a cut weighs as a rise.
        {"at 100 % of a total of $2M",
         r5From(2.0f, 4.0f),
         "R5",
         Modification,
         {"cost change +2.000 of 2.000 (100.0 %) not over 100 % for totals up to $2M"}},
        {"just above 100 %",
         r5From(2.0f, 4.001f),
         "R5",
         Amendment,
         {"cost change +2.001 of 2.000 (100.1 %) over 100 % for totals up to $2M"}},
        {"just below 100 %",
         r5From(2.0f, 3.999f),
         "R5",
         Modification,
         {"cost change +1.999 of 2.000 (99.9 %) not over 100 % for totals up to $2M"}},
        {"a total just past $2M falls in the 50 % band",
         r5From(2.001f, 3.101f),
         "R5",
         Amendment,
         {"cost change +1.100 of 2.001 (55.0 %) over 50 % for totals $2M-$10M"}},
        {"at 25 % of $20M",
         r5From(20.0f, 25.0f),
         "R5",
         Modification,
         {"cost change +5.000 of 20.000 (25.0 %) not over 25 % for totals $10M-$20M"}},
        {"just above 25 % of $20M",
         r5From(20.0f, 25.001f),
         "R5",
         Amendment,
         {"cost change +5.001 of 20.000 (25.1 %) over 25 % for totals $10M-$20M"}},
        {"at 15 % of $35M",
         r5From(35.0f, 29.75f),
         "R5",
         Modification,
         {"cost change -5.250 of 35.000 (15.0 %) not over 15 % for totals $20M-$35M"}},
        {"a cut just above 15 %",
         r5From(35.0f, 29.749f),
         "R5",
         Amendment,
         {"cost change -5.251 of 35.000 (15.1 %) over 15 % for totals $20M-$35M"}},
        {"at 10 % above $35M",
         r5From(40.0f, 44.0f),
         "R5",
         Modification,
         {"cost change +4.000 of 40.000 (10.0 %) not over 10 % for totals over $35M"}},
        {"just above 10 %",
         r5From(40.0f, 44.001f),
         "R5",
         Amendment,
         {"cost change +4.001 of 40.000 (10.1 %) over 10 % for totals over $35M"}},
        // Funding for a project that held none is over every percent of nothing; it
        // also brings a phase and federal funds.
        {"funding for a project without any",
         [](DataSet& now, DataSet& old) {
             // Emptying the amount leaves the cell's phase code in place, but a code without an
             // amount doesn't count. That is why phase P is reported as added once the present
             // copy has an amount.
             numbered(old, "R5").fundingRow(1).amount(2) = Amount::empty();
             numbered(now, "R5").fundingRow(1).amount(2) = Amount::number(0.001f);
         },
         "R5",
         Amendment,
         {"cost change +0.001 of 0.000: funding for a project that held none", "phase added: P",
          "federal funds added to a project without them: 0.001"}},

        // A phase: a code of a cell that holds an amount, in any letter case.
        {"a phase added",
         rowAdded("N1", "STP", 4, 0.001f, "R"),
         "N1",
         Amendment,
         {"cost change +0.001 of 2.125 (0.0 %) not over 50 % for totals $2M-$10M",
          "phase added: R"}},
        {"more of a phase it has, in small letters",
         rowAdded("N1", "STP", 4, 0.001f, "p"),
         "N1",
         Modification,
         {"cost change +0.001 of 2.125 (0.0 %) not over 50 % for totals $2M-$10M"}},
        {"a phase deleted",
         [](DataSet& now, DataSet&) {
             // Takes 0.250 from N1's 2.125, which is 11.76 % and reads 11.7 %. The scale alone
             // would allow that; the lost phase makes it an amendment.
             numbered(now, "N1").fundingRow(1).amount(2) = Amount::empty();
         },
         "N1",
         Amendment,
         {"cost change -0.250 of 2.125 (11.7 %) not over 50 % for totals $2M-$10M",
          "phase deleted: P"}},
        {"a phase's cell made 0 holds no phase",
         [](DataSet& now, DataSet&) { numbered(now, "N1").fundingRow(1).amount(2).setZero(); },
         "N1",
         Amendment,
         {"cost change -0.250 of 2.125 (11.7 %) not over 50 % for totals $2M-$10M",
          "phase deleted: P"}},

        // Federal funds: a fund source with a federal share, to a project without one.
        {"federal funds added",
         rowAdded("N2", "CMAQ", 6, 0.001f, "C"),
         "N2",
         Amendment,
         {"cost change +0.001 of 1.500 (0.0 %) not over 100 % for totals up to $2M",
          "federal funds added to a project without them: 0.001"}},
        {"funds of no federal share added",
         rowAdded("N2", "LOCAL", 6, 0.001f, "C"),
         "N2",
         Modification,
         {"cost change +0.001 of 1.500 (0.0 %) not over 100 % for totals up to $2M"}},
        {"more federal funds for a project that has them",
         rowAdded("N1", "CMAQ", 2, 0.001f, "C"),
         "N1",
         Modification,
         {"cost change +0.001 of 2.125 (0.0 %) not over 50 % for totals $2M-$10M"}},

        // Between the program years and post.
        {"moved from the program years into post",
         [](DataSet& now, DataSet&) {
             // Year 5 drops from 0.500 to 0.499 and post rises from 1.000 to 1.001. The total
             // stays 1.500, so the scale sees no change, and a single thousandth moved is enough
             // for an amendment.
             FundingRow& row = numbered(now, "N2").fundingRow(1);
             row.amount(6) = Amount::number(0.499f);
             row.amount(7) = Amount::number(1.001f);
         },
         "N2",
         Amendment,
         {"cost change 0.000 of 1.500 (0.0 %) not over 100 % for totals up to $2M",
          "funds moved from the program years into post: 0.001"}},
        {"moved from post into the program years",
         [](DataSet& now, DataSet&) {
             // The reverse: year 5 rises from 0.500 to 1.000 while post falls from 1.000 to 0.500,
             // so 0.500 has moved and the total is again 1.500.
             FundingRow& row = numbered(now, "N2").fundingRow(1);
             row.amount(6) = Amount::number(1.0f);
             row.amount(7) = Amount::number(0.5f);
         },
         "N2",
         Amendment,
         {"cost change 0.000 of 1.500 (0.0 %) not over 100 % for totals up to $2M",
          "funds moved from post into the program years: 0.500"}},
        {"moved within the program years",
         [](DataSet& now, DataSet&) {
             FundingRow& row = numbered(now, "N2").fundingRow(1);
             // Years 4 and 5 change places, which leaves both the sum of the program years and
             // post as they were.
             std::swap(row.amount(5), row.amount(6));
             // The phase codes are swapped along with the amounts, so that the moved amount keeps
             // its own code.
             std::swap(row.phase(5), row.phase(6));
         },
         "N2",
         Modification,
         {"cost change 0.000 of 1.500 (0.0 %) not over 100 % for totals up to $2M"}},
        {"post cut and the program years raised apart from each other",
         [](DataSet& now, DataSet&) {
             // Post falls from 1.000 to 0.900 while year 5 stays at 0.500. With no matching rise
             // in the program years nothing counts as moved, and the cut is weighed by the scale
             // alone: 0.100 of 1.500.
             FundingRow& row = numbered(now, "N2").fundingRow(1);
             row.amount(7) = Amount::number(0.9f);
         },
         "N2",
         Modification,
         {"cost change -0.100 of 1.500 (6.6 %) not over 100 % for totals up to $2M"}},

        // Projects added and deleted; what no rule weighs.
        {"a project added",
         [](DataSet&, DataSet& old) { numbered(old, "N2").field(field::tipNumber) = "N8"; },
         "N2",
         Amendment,
         {"project added"}},
        {"a project deleted",
         [](DataSet&, DataSet& old) { numbered(old, "N2").field(field::tipNumber) = "N8"; },
         "N8",
         Amendment,
         {"project deleted"}},
        {"the description changed",
         [](DataSet& now, DataSet&) { numbered(now, "N2").descriptionLine(1) = "Buy six buses"; },
         "N2",
         Modification,
         {"scope: review"}},
        {"renumbered and moved",
         [](DataSet& now, DataSet& old) {
             // N9 and N1 are reported here as one changed project, unlike N2 and N8 above, which
             // count as one added and one deleted.
             numbered(old, "N1").field(field::tipNumber) = "N9";
             // No amount changes, so there isn't even a cost reason, and the report gives its
             // fallback text instead.
             numbered(now, "N1").divisionIndex = 2;
         },
         "N1",
         Modification,
         {"no amendment rule applies"}},
    };
    check(cases, defaultRevisionRules());
}

TEST_F(RevisionClassesTest, ARulesFileOfOtherThresholds) {
    // The text mixes letter cases, CR LF ends and a comment line. Rules it doesn't name keep their
    // defaults.
    RevisionRulesRead read = parseRevisionRules(
        "# tighter\r\n"
        "scale 1 10\r\n"
        "SCALE over 5\r\n"
        "program-to-post off\r\n"
        "project-deleted Off\r\n",
        "revrules.def");
    // Stops the test here, since a file with a bad line yields the default rules and the cases
    // below would be weighed by the wrong thresholds. The message is evaluated only on failure, so
    // front() isn't called on an empty list.
    ASSERT_TRUE(read.notices.empty()) << read.notices.front();
    const std::vector<Case> cases = {
        {"at 10 % of $1M",
         r5From(1.0f, 1.1f),
         "R5",
         Modification,
         {"cost change +0.100 of 1.000 (10.0 %) not over 10 % for totals up to $1M"}},
        {"just above 10 %",
         r5From(1.0f, 1.101f),
         "R5",
         Amendment,
         {"cost change +0.101 of 1.000 (10.1 %) over 10 % for totals up to $1M"}},
        {"just above 5 % past $1M",
         r5From(1.001f, 1.052f),
         "R5",
         Amendment,
         {"cost change +0.051 of 1.001 (5.1 %) over 5 % for totals over $1M"}},
        {"a rule switched off",
         [](DataSet& now, DataSet&) {
             // All of N2's 1.500 goes into post, which the default rules would class as an
             // amendment. With program-to-post off it adds no reason, and the unchanged total
             // passes the scale.
             FundingRow& row = numbered(now, "N2").fundingRow(1);
             row.amount(6) = Amount::empty();
             row.amount(7) = Amount::number(1.5f);
         },
         "N2",
         Modification,
         {"cost change 0.000 of 1.500 (0.0 %) not over 5 % for totals over $1M"}},
        {"a project deleted when the rule is off",
         [](DataSet&, DataSet& old) { numbered(old, "N2").field(field::tipNumber) = "N8"; },
         "N8",
         Modification,
         {"no amendment rule applies"}},
    };
    check(cases, read.rules);
}

// The report's totals: each class counted, with its net change of funding.
TEST_F(RevisionClassesTest, TotalsEachClass) {
    DataSet present = pristine;
    DataSet earlier = pristine;
    // The new number in the earlier copy makes N2 an added project and N8 a deleted one.
    numbered(earlier, "N2").field(field::tipNumber) = "N8";                  // +1.500 and -1.500
    numbered(present, "R5").fundingRow(1).amount(2) = Amount::number(0.7f);  // -0.100
    // A change without money: it raises the count of modifications but not their net change.
    numbered(present, "N10").descriptionLine(1) = "Replace the bridge";
    ClassifiedDiff report = classifyDiff(compareDataSets(present, earlier), defaultRevisionRules());
    EXPECT_EQ(report.amendments.projects, 2);
    // The net change is a signed sum, so the added and the deleted project cancel out to 0.
    EXPECT_EQ(report.amendments.netChange, 0);
    EXPECT_EQ(report.modifications.projects, 2);
    // Net changes are in thousandths of a million dollars: -100 is R5's cut of 0.100.
    EXPECT_EQ(report.modifications.netChange, -100);
    EXPECT_EQ(report.projectsOf(Amendment).size(), 2u);
    EXPECT_EQ(report.rulesSource, "the default rules");
}

}  // namespace
}  // namespace tip
