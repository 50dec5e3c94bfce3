// The record operations on the data set: adding, renumbering, deleting, moving and
// finding by PIN, with the division counters and the listing order they keep.
#include <gtest/gtest.h>

#include "editing/plan_shares.h"
#include "editing/record_operations.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

// Exercises the operations that change the set of projects, and after each compares slots,
// division counters, modified marks and listing order. A slot is a project's place in storage,
// while the listing order is a separate list of slot numbers; adding and renumbering re-sort that
// list and leave existing slots where they are, whereas deleting moves later slots down. Refused
// operations return a message and leave the data as it was. The later tests cover the defaults for
// a new project and the plan shares, which are encoded as text fields and stored together.
class RecordOperations : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();  // north: N1 (1), N10 (2), N2 (3); region: R5 (4)
    }
    // Follows the listing order to the slots, so the result shows the order the user sees and not
    // the storage order.
    std::vector<std::string> listed() const {
        std::vector<std::string> tips;
        for (int k = 1; k <= data.projectCount; ++k)
            tips.push_back(data.project(data.orderAt(k)).tipNumber());
        return tips;
    }
};

TEST_F(RecordOperations, SuggestedNumberFollowsTheDivisionsLastProject) {
    // The suggestion is one more than the number in the division's last slot, not its highest
    // number: N10 exists, yet N2 in slot 3 gives 3.
    EXPECT_EQ(suggestedNumber(data, 1), "3");  // slot 3 holds N2
    EXPECT_EQ(suggestedNumber(data, 2), "6");
    // "NX" has no digits after the prefix and reads as 0, so the suggestion is 1, the same as for
    // an empty division.
    data.project(3).field(field::tipNumber) = "NX";
    EXPECT_EQ(suggestedNumber(data, 1), "1");
    deleteProject(data, 4);
    EXPECT_EQ(data.division(2).projectCount, 0);
    EXPECT_EQ(suggestedNumber(data, 2), "1");
}

TEST_F(RecordOperations, AddPutsTheProjectInTheNextSlotAndSorts) {
    // The caller passes only the number; the division's prefix R is put before it.
    RecordResult added = addProject(data, 2, "3");
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.project, 5);
    EXPECT_EQ(data.projectCount, 5);
    EXPECT_EQ(data.project(5).tipNumber(), "R3");
    EXPECT_EQ(data.project(5).divisionIndex, 2);
    EXPECT_EQ(data.division(2).projectCount, 2);
    EXPECT_EQ(data.division(2).lastProjectIndex, 5);
    EXPECT_TRUE(data.division(2).modified);
    // R3 sits in slot 5 but is listed before R5, so the order was sorted again.
    EXPECT_EQ(listed(), (std::vector<std::string>{"N1", "N2", "N10", "R3", "R5"}));

    // Uniqueness is checked on the full number with its prefix: 10 in division 1 is N10, which
    // exists, and the count stays at 5.
    EXPECT_EQ(addProject(data, 1, "10").refusal,
              "That TIP number is already being used.  Try again.");
    EXPECT_EQ(data.projectCount, 5);
}

TEST_F(RecordOperations, AddRefusesTheThousandAndFirst) {
    // Setting the count alone is enough to reach the limit; the slots need not be filled.
    data.projectCount = MaxProjects;
    RecordResult added = addProject(data, 1, "999");
    EXPECT_FALSE(added.ok());
    EXPECT_EQ(added.refusal, ProjectsFullMessage);
}

TEST_F(RecordOperations, ChangeKeepsTheSlotAndEverythingElse) {
    Project before = data.project(1);
    ASSERT_TRUE(changeTipNumber(data, 1, "46").ok());
    EXPECT_EQ(data.project(1).tipNumber(), "N46");
    // Putting the new number into the old copy lets one comparison prove that no other field
    // changed.
    before.field(field::tipNumber) = "N46";
    EXPECT_EQ(data.project(1), before);
    EXPECT_EQ(listed(), (std::vector<std::string>{"N2", "N10", "N46", "R5"}));
    // N2 belongs to slot 3, so slot 2 may not take it.
    EXPECT_EQ(changeTipNumber(data, 2, "2").refusal, TipNumberInUseMessage);
}

TEST_F(RecordOperations, DeleteShiftsLaterSlotsDownAndKeepsTheOrderComplete) {
    // A copy is needed, because the deletion moves R5 from slot 4 to slot 3.
    Project r5 = data.project(4);
    deleteProject(data, 2);  // N10, in the middle
    EXPECT_EQ(data.projectCount, 3);
    EXPECT_EQ(data.project(2).tipNumber(), "N2");
    EXPECT_EQ(data.project(3), r5);
    // The slot freed at the end is reset to an empty project, so no second copy of R5 stays
    // behind.
    EXPECT_EQ(data.project(4), Project{});
    EXPECT_EQ(data.division(1).projectCount, 2);
    // Both last indexes drop by one: division 1 from 3 to 2 and division 2 from 4 to 3, although
    // division 2 lost no project.
    EXPECT_EQ(data.division(1).lastProjectIndex, 2);
    EXPECT_EQ(data.division(2).lastProjectIndex, 3);
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_EQ(listed(), (std::vector<std::string>{"N1", "N2", "R5"}));
}

TEST_F(RecordOperations, MoveChangesDivisionAndNumberInPlace) {
    ASSERT_TRUE(moveProject(data, 1, 2, "10").ok());
    EXPECT_EQ(data.project(1).tipNumber(), "R10");
    EXPECT_EQ(data.project(1).divisionIndex, 2);
    EXPECT_EQ(data.division(1).projectCount, 2);
    EXPECT_EQ(data.division(2).projectCount, 2);
    // The last index is the highest slot of the division, so it stays at R5's slot 4 even though
    // R10, in slot 1, is listed after it.
    EXPECT_EQ(data.division(2).lastProjectIndex, 4);
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_TRUE(data.division(2).modified);
    EXPECT_EQ(listed(), (std::vector<std::string>{"N2", "N10", "R5", "R10"}));
    // The number is checked with the target division's prefix: 5 becomes R5, which is taken.
    EXPECT_EQ(moveProject(data, 2, 2, "5").refusal, TipNumberInUseMessage);
}

TEST_F(RecordOperations, PinLookupTakesTheLowestSlot) {
    // Gives slot 4 the PIN that slot 2 already has. The lookup needs the whole PIN, so one digit
    // fewer finds nothing.
    data.project(4).field(field::pin) = "538201";
    EXPECT_EQ(findProjectByPin(data, "538201"), 2);
    EXPECT_EQ(findProjectByPin(data, "53820"), 0);
}

TEST_F(RecordOperations, AddDefaultsTakeTheFirstEntriesAndTheOnlyMunicipality) {
    // The buffer holds fields 4 to 16, so a field's index is its number less 4.
    std::array<std::string, 13> buffer{};
    buffer[field::municipality - 4] = "kept";
    buffer[field::lettingDate - 4] = "03/2027";
    applyAddDefaults(data, 2, buffer);  // division 2 has one municipality
    EXPECT_EQ(buffer[field::jurisdiction - 4], "County Road");
    EXPECT_EQ(buffer[field::municipality - 4], "Capital City");
    EXPECT_EQ(buffer[field::responsibleAgency - 4], "County DPW");
    EXPECT_EQ(buffer[field::eap - 4], "Exempt");
    EXPECT_EQ(buffer[field::airQuality - 4], "Exempt");
    EXPECT_EQ(buffer[field::lettingDate - 4], "03/2027");
    applyAddDefaults(data, 1, buffer);  // two municipalities
    // With several municipalities there is no obvious default, so the entry is cleared.
    EXPECT_EQ(buffer[field::municipality - 4], "");
    buffer[field::municipality - 4] = "kept";
    // Municipalities are matched by the division's number; with none for 7, the entry is left as
    // it stands.
    data.division(1).number = 7;  // none
    applyAddDefaults(data, 1, buffer);
    EXPECT_EQ(buffer[field::municipality - 4], "kept");

    // An added project takes fields 4 to 12 at once; its Meridian shares wait for OK.
    buffer[field::planType1 - 4] = " 3.45";
    Project added;
    added.field(field::planType1) = "0";
    takeAddedFields(added, buffer);
    EXPECT_EQ(added.field(field::jurisdiction), "County Road");
    EXPECT_EQ(added.field(field::municipality), "kept");
    EXPECT_EQ(added.field(field::lettingDate), "03/2027");
    EXPECT_EQ(added.field(field::airQuality), "Exempt");
    EXPECT_EQ(added.field(field::planType1), "0");
}

// The type is the whole part and the percentage the two decimals: type 3 with 45 % is 3.45. A full
// 100 % leaves no decimals, so 2.00 reads back as type 2 with 100 %. Type 10 is written with 0
// before the point, so its type cannot be read back.
TEST(PlanShares, EncodedAndShown) {
    struct Case {
        int type;
        int percent;
        const char* field;
    } cases[] = {{3, 45, " 3.45"}, {2, 100, " 2.00"}, {4, 5, " 4.05"}, {10, 30, "0.30"}};
    for (const Case& c : cases)
        EXPECT_EQ(encodePlanShare(c.type, c.percent), c.field);
    EXPECT_EQ(decodePlanShare("2.00").percent, 100);
    EXPECT_EQ(decodePlanShare("2.00").type, 2);
    EXPECT_EQ(decodePlanShare("3.45").percent, 45);
    EXPECT_EQ(decodePlanShare(" 4.05").percent, 5);
    EXPECT_EQ(decodePlanShare("0").percent, 0);
    EXPECT_EQ(decodePlanShare("").percent, 0);
    EXPECT_EQ(decodePlanShare("0.30").type, 0);  // type 10 shows no type
    EXPECT_EQ(decodePlanShare("0.30").percent, 30);
}

TEST_F(RecordOperations, MeridianSharesAreStoredOnlyWhenTheyTotal100) {
    Project& n10 = data.project(2);  // division 1
    for (int k = 0; k < 4; ++k)
        n10.field(field::planType1 + k) = "kept";
    // Reads through the reference at the time of the call, so it shows the fields as they are
    // after each store.
    auto fields = [&] {
        std::vector<std::string> f;
        for (int k = 0; k < 4; ++k)
            f.push_back(n10.field(field::planType1 + k));
        return f;
    };
    using Fields = std::vector<std::string>;

    // 60 + 30 is 90: refused, nothing stored or marked.
    PlanShareRows short90{{{1, "60"}, {3, "30"}, {0, "0"}, {0, ""}}};
    EXPECT_EQ(planShareTotal(short90), 90);
    EXPECT_EQ(storePlanShares(data, 2, short90),
              "You cannot exit this screen until your total is 100%.");
    EXPECT_EQ(fields(), Fields({"kept", "kept", "kept", "kept"}));
    EXPECT_FALSE(data.division(1).modified);

    // Types 1 and 3 by their numbers; 0 % is "0"; a share without a type keeps its field.
    PlanShareRows full{{{1, "60"}, {3, "30"}, {0, "10"}, {2, "0"}}};
    EXPECT_EQ(storePlanShares(data, 2, full), std::nullopt);
    EXPECT_EQ(fields(), Fields({" 1.60", " 3.30", "kept", "0"}));
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_FALSE(data.division(2).modified);

    // Shares of 0 % alone mark nothing.
    data.division(1).modified = false;
    PlanShareRows whole{{{0, "100"}, {0, "0"}, {0, "0"}, {0, "0"}}};
    EXPECT_EQ(storePlanShares(data, 2, whole), std::nullopt);
    EXPECT_EQ(fields(), Fields({" 1.60", "0", "0", "0"}));
    EXPECT_FALSE(data.division(1).modified);
}

}  // namespace
}  // namespace tip
