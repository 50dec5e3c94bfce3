// Electronic Transmittal and Compare with Region on the basic fixture: the shared
// conversions, the record layout to the column, which cells become records and in
// what order, and the files and messages of the two commands.
#include <gtest/gtest.h>

#include "exports/transmittal.h"
#include "support/data_dir_test.h"
#include "text/text_order.h"

namespace tip {
namespace {

// The records below are laid out by hand from the layout: PIN from column 1,
// description 11, codes 71, federal 77, non-federal 84, total 91, fiscal year 98,
// agency 102, division 115, "KESL" 128, " 1" 137.
const std::string N1Committed =
    "412345    Widen County Road 12 from Main Street to Lake Road, two lane"
    "CONSTP  1.200  0.300  1.5002027County DPW   North County KESL      1";
const std::string N1Year1 =
    "412345    Widen County Road 12 from Main Street to Lake Road, two lane"
    "PESTP   0.200  0.050  0.2502028County DPW   North County KESL      1";
// "ROW" and "CMAQ" take seven columns: the amounts move one column right, and the
// agency's padding takes the shift back.
const std::string N10Year1 =
    "538201    Replace the Lakeside bridge                                 "
    "ROWCMAQ  1.600  0.400  2.0002028County DPW  North County KESL      1";
const std::string N10Year2 =
    "538201    Replace the Lakeside bridge                                 "
    "CONCMAQ  2.480  0.620  3.1002029County DPW  North County KESL      1";
// A division name of 17 characters pushes "KESL" to column 132.
const std::string R5Year1 =
    "          Regional rideshare program                                  "
    "PECMAQ  0.640  0.160  0.8002028State DOT    Regional ProgramsKESL  1";

class Transmittal : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
    }
    std::string programFile(const char* name) const {
        return test::readFile(tmp / "program" / name);
    }
};

TEST_F(Transmittal, Conversions) {
    EXPECT_EQ(normalizePin("1 2.3"), "123");
    EXPECT_EQ(normalizePin(" 4123.45 "), "412345");
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "    0  "},
                                           {0.4f, "  0.400"},
                                           {5.5f, "  5.500"},
                                           {12.25f, " 12.250"},
                                           {123.4f, "123.400"},
                                           {1000, "1000.000"},
                                           {9999.999f, "9999.999"},
                                           {12345.678f, "12345.678"},  // as held
                                           {-2.5f, "  -2.500"}}) {
        EXPECT_EQ(formatTransmittalAmount(c.value), c.text) << c.value;
    }
    EXPECT_EQ(fiscalYear(data, 1), "2027");  // "2026-27"
    EXPECT_EQ(fiscalYear(data, 6), "2032");
    EXPECT_EQ(phaseTransmittalCode(data, "R"), "ROW");
    EXPECT_EQ(phaseTransmittalCode(data, "X"), "");

    Project& p = data.project(projectNumbered("N1"));
    p.descriptionLine(1) = "Widen road   ";
    EXPECT_EQ(fullDescription(p), "Widen road two lanes to four lanes");
}

// The amount fields of one record, as written from column 77.
std::string splitFields(float amount, int share) {
    TransmittalSplit split = splitByFederalShare(amount, share);
    std::string text;
    for (const TransmittalAmount& a : {split.federal, split.nonFederal, split.total})
        appendTransmittalAmount(text, a);
    return text;
}

// n thousandths as the record writes a non-zero amount below 1000.
std::string thousandthsText(int n) {
    std::string fraction = std::to_string(1000 + n % 1000).substr(1);
    std::string text = std::to_string(n / 1000) + "." + fraction;
    return std::string(n < 10000 ? 2 : n < 100000 ? 1 : 0, ' ') + text;
}

TEST_F(Transmittal, AFullFederalShareLeavesExactlyNothingForTheRest) {
    for (int n = 1; n <= 99999; ++n) {
        float amount = static_cast<float>(n / 1000.0);  // the amount as a division file holds it
        std::string expected = thousandthsText(n) + "    0  " + thousandthsText(n);
        ASSERT_EQ(splitFields(amount, 100), expected) << n << " thousandths";
    }
}

TEST_F(Transmittal, SharesAreWorkedOutExactlyAndRoundedHalfAwayFromZero) {
    struct Case {
        float amount;
        int share;
        const char* fields;
    };
    for (const Case& c : std::vector<Case>{
             {0.5f, 80, "  0.400  0.100  0.500"},
             {12.5f, 100, " 12.500    0   12.500"},
             {0.001f, 50, "  0.001  0.001  0.001"},  // 0.0005 each: halves go up
             {0.003f, 50, "  0.002  0.002  0.003"},  // 0.0015 each
             {1.0f, 33, "  0.330  0.670  1.000"},
             {0.001f, 80, "  0.001  0.000  0.001"},    // 0.0002 is not zero
             {166.666f, 60, "100.000 66.666166.666"},  // 99.9996 is printed as 100.000
             // 80 % of 14230.133 is 11384.1064, 20 % is 2846.0266: all past 10 000
             // keep their thousandths.
             {14230.133f, 80, "11384.1062846.02714230.133"},
         }) {
        EXPECT_EQ(splitFields(c.amount, c.share), c.fields) << c.amount << " at " << c.share;
    }
}

TEST_F(Transmittal, RecordsLaidOutToTheColumn) {
    EXPECT_EQ(transmittalRecord(data, projectNumbered("N1"), 1, 1), N1Committed);
    EXPECT_EQ(transmittalRecord(data, projectNumbered("N10"), 1, 2), N10Year1);
    EXPECT_EQ(transmittalRecord(data, projectNumbered("R5"), 1, 2), R5Year1);
}

TEST_F(Transmittal, ElectronicTransmittalWritesProgramYearsOneToThreeAndTheCommittedColumn) {
    CommandOutcome result = electronicTransmittal(data, env);
    ASSERT_TRUE(result.ok()) << result.error;
    // Rows without a federal share (LOCAL, STATE) give no record; by division, then
    // project, row and column.
    EXPECT_EQ(programFile("transmit.txt"),
              N1Year1 + "\r\n" + N10Year1 + "\r\n" + N10Year2 + "\r\n" + R5Year1 + "\r\n");
    EXPECT_EQ(programFile("transcom.txt"), N1Committed + "\r\n");
    EXPECT_EQ(result.message, "The data is in the file " +
                                  (tmp / "program" / "transcom.txt").string() +
                                  ".  It needs to be read as a tab delimitted text file, saved as "
                                  "an Excel 4 spreadsheet and then transmitted to DOT.");
}

TEST_F(Transmittal, EmptyZeroAndNegativeAmountsAndThePostColumnGiveNoRecord) {
    FundingRow& row = data.project(projectNumbered("N10")).fundingRow(1);
    row.amount(1) = Amount::number(-1);
    row.amount(2) = Amount::number(0);
    row.amount(3) = Amount::empty();
    row.amount(5) = Amount::number(4);
    row.phase(5) = "C";
    row.amount(7) = Amount::number(9);
    std::string records = transmittalRecords(data, 1, 6);
    EXPECT_EQ(
        records.find(
            "538201    Replace the Lakeside bridge                                 CONCMAQ  3.200"),
        records.find("538201"));  // the one record of N10: column 5
    EXPECT_EQ(records.find("538201", records.find("538201") + 1), std::string::npos);
}

TEST_F(Transmittal, CompareWithRegionTakesTheCommittedColumnAndFiveProgramYears) {
    CommandOutcome result = compareWithRegion(data, env);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(programFile("compare.txt"), N1Committed + "\r\n" + N1Year1 + "\r\n" + N10Year1 +
                                              "\r\n" + N10Year2 + "\r\n" + R5Year1 + "\r\n");
    EXPECT_EQ(result.message, "The data is in the file " +
                                  (tmp / "program" / "compare.txt").string() +
                                  ".  It needs to be imported as a tab delimitted text file, into "
                                  "Access, saved as such, and then transmitted to the Region.");
}

TEST_F(Transmittal, AFileThatCannotBeWrittenStopsTheCommandWithItsName) {
    env.programDirectory = tmp / "gone";
    CommandOutcome result = electronicTransmittal(data, env);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("transmit.txt' could not be written"), std::string::npos)
        << result.error;
}

TEST(TextOrder, AscendingWithoutRegardToLetterCaseAndStableForEqualTexts) {
    std::vector<std::string> texts = {"b2", "B1", "a", "", "A", "b10", "Ab"};
    sortTextsAscending(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "a", "A", "Ab", "B1", "b10", "b2"}));
}

}  // namespace
}  // namespace tip
