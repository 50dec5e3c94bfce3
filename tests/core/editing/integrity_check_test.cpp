// The data integrity check: the checking reader, baddata.lst and the messages.
#include <gtest/gtest.h>

#include "editing/integrity_check.h"
#include "editing/sort_projects.h"
#include "storage/load_data_set.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

using test::crlf;

// Runs the checking reader over data files and compares its events, its bad-data flag and the
// report file it leaves. The reader looks at the files on disk and not at the data set in memory,
// so a test usually calls load() first and then overwrites north.dat with faulty records.
// checkDataIntegrity chains the whole command: save, check, then read the divisions again, which
// replaces what memory held. The plan reference tests work on the loaded data instead, so they
// write their file before load().
class IntegrityCheck : public test::DataDirTest {
  protected:
    std::string badDataFile() const { return test::readFile(env.programDirectory / "baddata.lst"); }
    // Builds north.dat from one division header and a minimal record per argument: a blank line,
    // the comma-separated fields, then the two end markers with no description or funding between
    // them.
    void writeNorth(std::initializer_list<std::string_view> fieldLines) {
        std::string bytes = "0 N NORTH North County\r\n";
        for (std::string_view fields : fieldLines)
            bytes += crlf({"   ", fields, "DesEnd", "End"});
        write("north.dat", bytes);
    }
};

TEST_F(IntegrityCheck, CleanDataLeavesAnEmptyReport) {
    load();
    IntegrityReport report = runCheckingReader(data, env);
    EXPECT_TRUE(report.events.empty());
    EXPECT_FALSE(report.badData);
    EXPECT_EQ(badDataFile(), "");
    EXPECT_EQ(integrityFinalMessage(report), "The program did not find any bad data.");
}

TEST_F(IntegrityCheck, FindingsGoToTheFileAndTwoFieldsToMessageBoxes) {
    load();
    // N1 has six values that the check reports, while its municipality, Lakeside, passes. In N2
    // the blanks around A-1 do not make the plan reference unknown.
    writeNorth({"N1,,HWY,Nowhere Road,Lakeside,Nobody,,Z9,,Q-9,Maybe,Unknown,0,0,0,0",
                // A municipality of another division is accepted.
                "N2,,HWY,County Road,Capital City,County DPW,,U3,, A-1 ,Exempt,Exempt,0,0,0,0"});
    IntegrityReport report = runCheckingReader(data, env);
    // Lays out a report line: TIP number and label are each padded to 14 columns, so the value
    // starts after 28 characters.
    auto zone = [](std::string a, std::string b, std::string c) {
        a.resize(14, ' ');
        b.resize(14, ' ');
        return a + b + c;
    };
    // ASSERT stops the test here if the count differs, since the lines below index the events.
    ASSERT_EQ(report.events.size(), 6u);
    EXPECT_TRUE(report.events[0].messageBox);
    EXPECT_EQ(report.events[0].text, "Jurisdiction N1");
    EXPECT_EQ(report.events[1].text, zone("N1", "Res. Agency", "Nobody"));
    EXPECT_EQ(report.events[2].text, zone("N1", "Func. Class", "Z9"));
    EXPECT_EQ(report.events[3].text, "Plan Reference N1");
    EXPECT_EQ(report.events[4].text, zone("N1", "EAP", "Maybe"));
    EXPECT_EQ(report.events[5].text, zone("N1", "Air Quality", "Unknown"));
    // Only four of the six events reach the file: the jurisdiction and plan reference findings are
    // shown in message boxes and not written.
    EXPECT_EQ(badDataFile(),
              crlf({zone("N1", "Res. Agency", "Nobody"), zone("N1", "Func. Class", "Z9"),
                    zone("N1", "EAP", "Maybe"), zone("N1", "Air Quality", "Unknown")}));
    EXPECT_EQ(integrityFinalMessage(report),
              "The program found bad data. It's detailed in the file '" +
                  (env.programDirectory / "baddata.lst").string() + "'.\"");
    // The check changes nothing in memory.
    EXPECT_EQ(data.project(1).tipNumber(), "N1");
    EXPECT_EQ(data.projectCount, 4);
}

// An unknown jurisdiction makes an event but does not set the bad-data result, so the final
// message still reports nothing found. The empty fields give no events.
TEST_F(IntegrityCheck, JurisdictionAloneIsNoBadData) {
    load();
    writeNorth({"N1,,HWY,Nowhere Road,,,,,,,,,0,0,0,0"});
    IntegrityReport report = runCheckingReader(data, env);
    ASSERT_EQ(report.events.size(), 1u);
    EXPECT_EQ(report.events[0].text, "Jurisdiction N1");
    EXPECT_EQ(integrityFinalMessage(report), "The program did not find any bad data.");
}

TEST_F(IntegrityCheck, MunicipalityLocationFindingAndTheRereadRemovesNothing) {
    load();
    writeNorth({"N1,,HWY,,Atlantis,,,X1,,,,,0,0,0,0"});
    IntegrityReport report = runCheckingReader(data, env);
    ASSERT_EQ(report.events.size(), 2u);
    // The 22 characters are the 14 of the padded TIP number and the 8 of the label "Location".
    EXPECT_EQ(report.events[0].text.substr(0, 22), "N1            Location");
    // The re-read after the check is the ordinary reader: it removes the class.
    std::vector<std::string> warnings = rereadDivisions(data, env);
    ASSERT_EQ(warnings.size(), 1u);
    // The rewritten north.dat holds one project and the other division still has R5, which makes
    // two.
    EXPECT_EQ(data.projectCount, 2);
}

TEST_F(IntegrityCheck, TheCommandSavesChecksAndReadsAgain) {
    load();
    data.project(2).field(field::responsibleAgency) = "Nobody";  // an edit not yet saved
    // The mark is what gets division 1 written by the save; the sort with Keep then changes the
    // order without marking the other division, so just one file is written.
    data.markModified(1);
    sortProjects(data, DivisionMarks::Keep);
    IntegrityRun run = checkDataIntegrity(data, env, nullptr);
    EXPECT_EQ(run.save.filesWritten, 1);
    ASSERT_EQ(run.report.events.size(), 1u);
    // The finding on N10 shows that the edit was saved before the check read the file.
    EXPECT_EQ(run.report.events[0].text.substr(0, 14), "N10           ");
    // The re-read brings back what the save wrote, in the sorted order.
    EXPECT_EQ(data.project(3).tipNumber(), "N10");
    EXPECT_EQ(data.project(3).field(field::responsibleAgency), "Nobody");
    EXPECT_FALSE(data.anyModified());
    for (int k = 1; k <= data.projectCount; ++k)
        EXPECT_EQ(data.orderAt(k), k);
}

TEST_F(IntegrityCheck, StagesAreToldInOrder) {
    load();
    std::vector<std::string> seen;
    IntegrityStages stages;
    // The lambdas hold a reference to seen, so it must outlive the call that runs them.
    stages.stage = [&](const char* notice) { seen.push_back(notice); };
    stages.saved = [&](const SaveResult& result) {
        seen.push_back(result.ok() ? "saved" : "not saved");
    };
    checkDataIntegrity(data, env, nullptr, stages);
    // A notice comes before its step, while the saved callback comes after the save and before the
    // check begins.
    EXPECT_EQ(seen, (std::vector<std::string>{"Saving Data", "saved", "Checking Data",
                                              "Rereading Data"}));
}

TEST_F(IntegrityCheck, PlanReferenceRepairs) {
    writeNorth({"N1,,,,,,,,,Z-1,,,0,0,0,0", "N2,,,,,,,,,Z-1,,,0,0,0,0"});
    load();
    // Replacing the reference touches only project 1; project 2 keeps Z-1 until that code joins
    // the list.
    replacePlanReference(data, 1, "A-1");
    EXPECT_EQ(data.project(1).field(field::planReference), "A-1");
    EXPECT_TRUE(data.division(1).modified);
    // An empty result means success: the code is now in memory and in planref.lst. Project 2's Z-1
    // has thereby become valid, so the search after slot 1 ends with 0.
    EXPECT_EQ(addPlanReference(data, env, "Z-1"), std::nullopt);
    EXPECT_EQ(read("planref.lst"), crlf({"A-1", "B-2", "Z-1"}));
    EXPECT_EQ(nextInvalidPlanReference(data, 1), 0);
    // Fills the list to its capacity with repeated entries, so the next addition has no room and
    // returns the message.
    while (!data.planReferences.isFull())
        data.planReferences.append("X");
    EXPECT_EQ(addPlanReference(data, env, "Q-1"), PlanReferenceListFullMessage);
}

TEST_F(IntegrityCheck, ReadOnlyRefusesTheSaveButStillChecks) {
    // Written before load() so that the data set is opened read-only.
    write("write.def", " 0 \r\n");
    load();
    data.project(1).field(field::eap) = "Maybe";
    data.markModified(1);
    IntegrityRun run = checkDataIntegrity(data, env, nullptr);
    EXPECT_TRUE(run.save.refused);
    EXPECT_TRUE(run.report.events.empty());  // the file on disk is what is checked
    // The re-read runs even after a refused save, so the unsaved "Maybe" is lost and the value on
    // disk returns.
    EXPECT_EQ(data.project(1).field(field::eap), "Exempt");
}

TEST_F(IntegrityCheck, KeepsTheReadersFatalLimits) {
    load();
    // The blank lines stand between the fields and DesEnd, where the description belongs, and 22
    // of them are more than the reader accepts. It throws instead of adding an event.
    std::string bytes = "0 N NORTH North County\r\n   \r\nN1,,,,,,,,,,,,0,0,0,0\r\n";
    for (int i = 0; i < 22; ++i)
        bytes += "\r\n";  // blank lines count here
    write("north.dat", bytes + "DesEnd\r\nEnd\r\n");
    EXPECT_THROW(runCheckingReader(data, env), DataError);
}

TEST_F(IntegrityCheck, NextInvalidPlanReferenceSeesTheListAsItStands) {
    writeNorth({"N1,,,,,,,,,Z-1,,,0,0,0,0", "N2,,,,,,,,,A-1,,,0,0,0,0", "N3,,,,,,,,,Z-1,,,0,0,0,0",
                "N4,,,,,,,,,,,,0,0,0,0"});
    load();
    // N1 and N3 use an unlisted code. The empty reference of N4 is not invalid.
    EXPECT_EQ(checkPlanReferences(data), (std::vector<int>{1, 3}));
    // The search starts after the given slot, so 0 starts at the first project.
    EXPECT_EQ(nextInvalidPlanReference(data, 0), 1);
    data.planReferences.append("Z-1");  // "Add to List" while the first is repaired
    // Slot 3 was invalid a moment ago; since the list is consulted anew, it is now passed over and
    // nothing remains.
    EXPECT_EQ(nextInvalidPlanReference(data, 1), 0);
}

// An amount without a phase code, empty or unknown, is bad data: the listing leaves it
// out of every phase line. An amount that reads as zero needs none.
TEST_F(IntegrityCheck, AnAmountWithoutAPhaseIsBadData) {
    load();
    // After the fund source come pairs of amount and phase. The first pair is 1234.567 with no
    // phase, the second is empty, the third is 5 with Q, and the fourth is 0 without a phase,
    // which is not reported.
    write("north.dat", crlf({"0 N NORTH North County", "   ", "N1,,,,,,,,,,,,0,0,0,0", "DesEnd",
                             "   ,STP, 1234.567 ,,,, 5 ,Q, 0 ,,,,,,,", "End"}));
    IntegrityReport report = runCheckingReader(data, env);
    auto zone = [](std::string a, std::string b, std::string c) {
        a.resize(14, ' ');
        b.resize(14, ' ');
        return a + b + c;
    };
    EXPECT_EQ(badDataFile(), crlf({zone("N1", "Phase", "STP 2026-27, amount 1234.567, no phase"),
                                   zone("N1", "Phase", "STP 2028-29, amount 5, phase Q")}));
    EXPECT_TRUE(report.badData);
}

}  // namespace
}  // namespace tip
