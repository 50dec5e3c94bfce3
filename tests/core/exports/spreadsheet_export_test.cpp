// The spreadsheet export: both files of a tiny data set byte for byte, the text mark
// of values a spreadsheet would take for a formula, and writing the files.
#include <gtest/gtest.h>

#include "exports/spreadsheet_export.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

using test::crlf;

void addDivision(DataSet& data, std::string name) {
    Division division;
    division.number = data.divisionCount() + 1;
    division.name = std::move(name);
    data.divisions.push_back(division);
}

// Two divisions: the first holds C1, the second R1. R1 has the first slot and the
// first place in the listing order, so the file shows that rows go division by
// division.
DataSet tinyDataSet() {
    DataSet data;
    addDivision(data, "C\xF4te");  // "ô" in Windows-1252
    addDivision(data, "Regional");
    data.yearHeadings = {"2026-27", "2027-28", "2028-29", "2029-30",
                         "2030-31", "2031-32", "  2033"};
    data.fundSources.resize(2);
    data.fundSources[0].code = "STP";
    data.fundSources[1].code = "LOCAL";

    Project& r1 = data.project(1);
    r1.divisionIndex = 2;
    r1.field(field::tipNumber) = "R1";
    r1.descriptionLine(1) = "Rideshare";
    r1.descriptionCount = 1;

    Project& c1 = data.project(2);
    c1.divisionIndex = 1;
    const char* fields[] = {"C1",  "4123.45", "HWY",  "County Road", "Caf\xE9 Town",
                            "DPW", "06/2027", "U3",   "2.5",         "A-1",
                            "",    "Exempt",  "1.00", "0",           "0",
                            "0",   ""};
    for (int n = 1; n <= ProjectFieldCount; ++n)
        c1.field(n) = fields[n - 1];
    c1.descriptionLine(1) = "Widen Main St, two lanes";
    c1.descriptionLine(2) = "Add 18\" pipe";
    c1.descriptionCount = 2;
    c1.fundingCount = 2;
    FundingRow& stp = c1.fundingRow(1);
    stp.fundSourceIndex = 1;
    stp.amount(1) = Amount::number(1.5f);
    stp.phase(1) = "C";
    stp.amount(2) = Amount::number(0);  // a cleared cell
    stp.amount(3) = Amount::empty();
    stp.amount(4) = Amount::number(-1.25f);
    stp.phase(4) = "P";
    stp.amount(5) = Amount::text("0");  // shown empty as well
    stp.amount(7) = Amount::text("=SUM(A1)");
    FundingRow& local = c1.fundingRow(2);
    local.fundSourceIndex = 2;
    local.amount(2) = Amount::number(0.375f);
    local.phase(2) = "C";

    data.projectCount = 2;
    data.resetProjectOrder();
    return data;
}

// Each file opens with the UTF-8 byte-order mark, so that a spreadsheet reads it as UTF-8.
const std::string Mark = "\xEF\xBB\xBF";
const std::string ProjectsHeader =
    Mark +
    "Division,TIP Number,PIN,Project Type,Jurisdiction,Municipality,Responsible Agency,"
    "Letting Date,Functional Class,Length,Plan Reference,EAP,Air Quality,Plan Type 1,"
    "Plan Type 2,Plan Type 3,Plan Type 4,Table Group,Description";
const std::string FundingHeader = Mark + "Division,TIP Number,PIN,Fund Source,Phase,Year,Amount";

TEST(SpreadsheetExport, ProjectsHoldEveryFieldAndTheDescriptionAsOneField) {
    // "ô" and "é" in UTF-8; the description's lines joined by CR LF inside quotes, its
    // quote doubled; R1's 18 commas for 19 columns.
    EXPECT_TRUE(test::sameLines(
        spreadsheetFiles(tinyDataSet()).projects,
        crlf({ProjectsHeader,
              "C\xC3\xB4te,C1,4123.45,HWY,County Road,Caf\xC3\xA9 Town,DPW,06/2027,U3,2.5,A-1,,"
              "Exempt,1.00,0,0,0,,\"Widen Main St, two lanes",
              "Add 18\"\" pipe\"", "Regional,R1,,,,,,,,,,,,,,,,,Rideshare"})));
}

TEST(SpreadsheetExport, FundingHasARowForEachCellNotShownEmpty) {
    // Zero, "0" and empty cells give no row; amounts as the division file writes them;
    // the year heading trimmed; a text amount that reads as a formula marked.
    EXPECT_TRUE(test::sameLines(spreadsheetFiles(tinyDataSet()).funding,
                                crlf({FundingHeader, "C\xC3\xB4te,C1,4123.45,STP,C,2026-27,1.5",
                                      "C\xC3\xB4te,C1,4123.45,STP,P,2029-30,-1.25",
                                      "C\xC3\xB4te,C1,4123.45,STP,,2033,\"'=SUM(A1)\"",
                                      "C\xC3\xB4te,C1,4123.45,LOCAL,C,2027-28,.375"})));
}

TEST(SpreadsheetExport, AnEmptyDataSetGivesTheHeadersAlone) {
    DataSet data;
    SpreadsheetFiles files = spreadsheetFiles(data);
    EXPECT_EQ(files.projects, crlf({ProjectsHeader}));
    EXPECT_EQ(files.funding, crlf({FundingHeader}));
}

TEST(SpreadsheetExport, ValuesASpreadsheetWouldTakeForAFormulaStayText) {
    struct Case {
        const char* value;
        const char* written;  // the field as projects.csv holds it
    };
    const Case cases[] = {
        {"=SUM(A1)", "\"'=SUM(A1)\""},
        {"=\"x\"", "\"'=\"\"x\"\"\""},
        {"@cmd", "\"'@cmd\""},
        {"-x", "\"'-x\""},
        {"-", "\"'-\""},
        {"+1+cmd|' /C calc'!A0", "\"'+1+cmd|' /C calc'!A0\""},
        {"-1,5", "\"'-1,5\""},
        {"\tx", "\"'\tx\""},
        {"\rx", "\"'\rx\""},
        {"-1.5", "-1.5"},
        {"-5", "-5"},
        {"+1", "+1"},
        {"-.25", "-.25"},
        {"1.234568E+07", "1.234568E+07"},
        {"plain", "plain"},
        {"a=b", "a=b"},
        {"a \"b\"", "\"a \"\"b\"\"\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
    };
    for (const Case& c : cases) {
        DataSet data;
        addDivision(data, "D");
        Project& p = data.project(1);
        p.divisionIndex = 1;
        p.field(field::tipNumber) = "T1";
        p.field(field::pin) = c.value;
        data.projectCount = 1;
        data.resetProjectOrder();
        // The PIN is the third of 19 columns: 16 commas follow it.
        EXPECT_EQ(spreadsheetFiles(data).projects,
                  crlf({ProjectsHeader, "D,T1," + std::string(c.written) + std::string(16, ',')}))
            << c.value;
    }
}

class SpreadsheetFilesOnDisk : public test::DataDirTest {};

TEST_F(SpreadsheetFilesOnDisk, BothFilesAreWrittenOrNeither) {
    load();
    SpreadsheetFiles expected = spreadsheetFiles(data);
    ASSERT_TRUE(writeSpreadsheetFiles(data, tmp.path()).ok());
    EXPECT_EQ(test::readFile(tmp / "projects.csv"), expected.projects);
    EXPECT_EQ(test::readFile(tmp / "funding.csv"), expected.funding);

    WriteStatus status = writeSpreadsheetFiles(data, tmp / "missing");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find((tmp / "missing").string()), std::string::npos) << status.error;
    EXPECT_FALSE(std::filesystem::exists(tmp / "missing"));
}

}  // namespace
}  // namespace tip
