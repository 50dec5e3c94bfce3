// The reports of Checks and Verifications: planref.txt and ra.txt, thresh.lst and
// badlets.lst, as bytes worked out by hand, and the files with their messages.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "reports/check_reports.h"
#include "support/test_support.h"

namespace tip {
namespace {

using test::crlf;
using test::sameLines;

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Fund sources by position. STP stands twice: the later, non-federal entry is the
// one its code names.
enum Source { NHS = 1, LOCAL, STP, STPLocal };

class CheckReports : public testing::Test {
  protected:
    CheckReports() {
        auto source = [](const char* code, int federal) {
            FundSource s;
            s.group = 1;
            s.code = code;
            s.shares = {federal, 100 - federal, 0};
            return s;
        };
        data.fundSources = {source("NHS", 80), source("LOCAL", 0), source("STP", 80),
                            source(" STP ", 0)};
        data.divisions.resize(2);
        data.yearHeadings = {"1998-99", "1999-00", "2000-01", "2001-02",
                             "2002-03", "2003-04", "2004-05"};
        env.programDirectory = tmp.path();
    }

    Project& addProject(const std::string& tip, int division = 1) {
        Project& project = data.project(++data.projectCount);
        project.field(field::tipNumber) = tip;
        project.divisionIndex = division;
        data.orderAt(data.projectCount) = data.projectCount;
        return project;
    }

    // A funding row with the amounts (and phases) of the columns named.
    static void addRow(Project& project, int source,
                       std::initializer_list<std::pair<int, float>> amounts,
                       std::initializer_list<std::pair<int, const char*>> phases = {}) {
        FundingRow& row = project.fundingRow(++project.fundingCount);
        row.fundSourceIndex = source;
        for (auto [column, amount] : amounts)
            row.amount(column) = Amount::number(amount);
        for (auto [column, phase] : phases)
            row.phase(column) = phase;
    }

    DataSet data;
    test::TempDir tmp;
    Environment env;
};

// ---------------------------------------------------------------------------------
// planref.txt and ra.txt

class FieldList : public CheckReports {
  protected:
    FieldList() {
        // Stored R-2, N-1, NORTH-1234, N-123456; listed N-1, N-123456, NORTH-1234, R-2
        // by division, then by listing order.
        add("R-2", 2, "MTP 4", "County");
        add("N-1", 1, "MTP 3.2", "City of Lakeside");
        add("NORTH-1234", 1, "MTP 2", "DOT");
        add("N-123456", 1, "MTP 1", "Transit Authority");
        std::array order = {2, 4, 3, 1};
        for (int k = 1; k <= 4; ++k)
            data.orderAt(k) = order[static_cast<std::size_t>(k - 1)];
    }

    void add(const std::string& tip, int division, const char* planReference, const char* agency) {
        Project& project = addProject(tip, division);
        project.field(field::planReference) = planReference;
        project.field(field::responsibleAgency) = agency;
    }
};

TEST_F(FieldList, TheFieldAtColumnNineAfterALongNumberOnTheNextLine) {
    // N-123456 (8) ends at column 8: its field follows at 9. NORTH-1234 (10) is past
    // 9: the line is ended and the field starts at column 9 of the next.
    EXPECT_TRUE(sameLines(fieldListLines(data, field::planReference),
                          crlf({"N-1" + blanks(5) + "MTP 3.2", "N-123456MTP 1", "NORTH-1234",
                                blanks(8) + "MTP 2", "R-2" + blanks(5) + "MTP 4"})));
    EXPECT_TRUE(sameLines(fieldListLines(data, field::responsibleAgency),
                          crlf({"N-1" + blanks(5) + "City of Lakeside", "N-123456Transit Authority",
                                "NORTH-1234", blanks(8) + "DOT", "R-2" + blanks(5) + "County"})));
}

TEST_F(FieldList, WrittenIntoTheProgramDirectoryWithTheirMessages) {
    CommandOutcome planReferences = writePlanReferenceList(data, env);
    ASSERT_TRUE(planReferences.ok()) << planReferences.error;
    EXPECT_EQ(test::readFile(tmp / "planref.txt"), fieldListLines(data, field::planReference));
    EXPECT_EQ(planReferences.message,
              "The data is in the file " + (tmp / "planref.txt").string() + ".");

    CommandOutcome agencies = writeResponsibleAgencyList(data, env);
    ASSERT_TRUE(agencies.ok()) << agencies.error;
    EXPECT_EQ(test::readFile(tmp / "ra.txt"), fieldListLines(data, field::responsibleAgency));
    EXPECT_EQ(agencies.message, "The data is in the file " + (tmp / "ra.txt").string() + ".");
}

// ---------------------------------------------------------------------------------
// thresh.lst

class FundingThreshold : public CheckReports {
  protected:
    Project& described(const std::string& tip, const char* description) {
        Project& project = addProject(tip);
        project.descriptionLine(1) = description;
        project.descriptionLine(2) = "second line, never printed";
        project.descriptionCount = 2;
        return project;
    }
};

TEST_F(FundingThreshold, FederallyAidedProjectsAboveTheThreshold) {
    // 5.001 in the five program years: over 5.
    addRow(described("A-1", "Widen Route 9"), NHS, {{2, 2.0f}, {6, 3.001f}});
    // Exactly 5 is not over it; neither are the committed and post columns.
    addRow(described("A-2", "Exactly five"), NHS, {{1, 9.0f}, {3, 5.0f}, {7, 9.0f}});
    // Non-federal funding only: never listed.
    addRow(described("A-3", "Local road"), LOCAL, {{2, 50.0f}});
    // Federally aided: the local row counts in the total, 1 + 4.5.
    Project& mixed = described("A-4", "Bridge and approaches");
    addRow(mixed, LOCAL, {{4, 4.5f}});
    addRow(mixed, NHS, {{5, 1.0f}});
    // Seven characters reach past column 7: the description goes to the next line.
    addRow(described("LONGTIP", "Lakeside bypass"), NHS, {{2, 12.25f}});
    // STP's code names the later, non-federal entry: not federally aided.
    addRow(described("A-5", "Named by code"), STP, {{2, 20.0f}});

    // Description at column 7, the total at 50 with 3 decimals: "  5.001" (below 10).
    EXPECT_TRUE(
        sameLines(overThresholdLines(data, 5.0f, DecimalPlaces::Three),
                  crlf({"A-1" + blanks(3) + "Widen Route 9" + blanks(30) + "  5.001",
                        "A-4" + blanks(3) + "Bridge and approaches" + blanks(22) + "  5.500",
                        "LONGTIP", blanks(6) + "Lakeside bypass" + blanks(28) + " 12.250"})));

    // With no decimals: three blanks, then 12 after two more (below 100), 6 after one
    // more (below 10).
    std::string whole = overThresholdLines(data, 5.0f, DecimalPlaces::None);
    EXPECT_NE(whole.find("Widen Route 9" + blanks(30) + "     5\r\n"), std::string::npos) << whole;
    EXPECT_NE(whole.find("Lakeside bypass" + blanks(28) + "    12\r\n"), std::string::npos)
        << whole;
}

TEST_F(FundingThreshold, ReplyToTheQuestion) {
    struct Case {
        const char* reply;
        std::optional<float> threshold;
    } cases[] = {
        {"5.0", 5.0f},
        {" 12.25 ", 12.25f},
        {".5", 0.5f},
        {"", std::nullopt},
        {"five", std::nullopt},
        {"5 M", std::nullopt},
        {"5,0", std::nullopt},
        // Held as typed, however written; a digit the single cannot hold refuses it.
        {"-0.250", -0.25f},
        {"1e20", 1e20f},
        {"0.1", 0.1f},
        {"99999999999999999999", std::nullopt},
        {"123456789", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readThreshold(c.reply), c.threshold) << '"' << c.reply << '"';
}

TEST_F(FundingThreshold, TheMessageWritesTheThresholdAsShortAsItReads) {
    addRow(described("A-1", "Widen Route 9"), NHS, {{2, 20.0f}});
    // 1E+20 as the shortest decimal that gives it, not the single's exact value
    // 100000002004087734272.
    for (auto [threshold, text] : {std::pair{5.0f, "5"},
                                   {0.5f, "0.5"},
                                   {12.25f, "12.25"},
                                   {0.0025f, "0.0025"},
                                   {1e20f, "100000000000000000000"}}) {
        CommandOutcome result = writeOverThresholdList(data, env, threshold, DecimalPlaces::Three);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.message,
                  std::string("A list of all projects with federal-aid whose total five-year "
                              "funding exceeds $") +
                      text + "M is in the file '" + (tmp / "thresh.lst").string() + "'.");
        EXPECT_EQ(test::readFile(tmp / "thresh.lst"),
                  threshold < 20
                      ? crlf({"A-1" + blanks(3) + "Widen Route 9" + blanks(30) + " 20.000"})
                      : "");
    }
}

// ---------------------------------------------------------------------------------
// badlets.lst

class LettingDates : public CheckReports {
  protected:
    // One project with its letting date and a construction phase in column `column`
    // (and phases of other kinds before it).
    std::string linesFor(const std::string& date, int column) {
        data.projectCount = 0;
        data.project(1) = Project();
        Project& project = addProject("P-1");
        project.field(field::lettingDate) = date;
        addRow(project, NHS, {}, {{1, "S"}, {column, "C"}});
        return badLettingLines(data);
    }

    // "P-1", then the expected and the found column as numbers in print zones 2 and 3.
    static std::string line(const std::string& expected, const std::string& found) {
        std::string text = "P-1" + blanks(11) + expected;
        return text + blanks(28 - static_cast<int>(text.size())) + found + "\r\n";
    }
};

TEST_F(LettingDates, TheYearColumnALettingDateGives) {
    // Base year: "98" of 1998-99, plus 1: 99. m = 12 x (year - 99) + month - 11;
    // the column is the whole part of m / 12 + 0.99, at most 7.
    struct Case {
        const char* date;
        int column;  // where construction is
        std::string expected;
    } cases[] = {
        {"01/00", 1, ""},                  // m = 2: column 1
        {"01/00", 2, line(" 1 ", " 2 ")},  //
        {"11/00", 1, ""},                  // m = 12: 1.99 -> 1
        {"12/00", 1, line(" 2 ", " 1 ")},  // m = 13: 2.07 -> 2
        {"12/00", 2, ""},                  //
        {"06/06", 6, line(" 7 ", " 6 ")},  // m = 79: 7.57 -> 7
        {"01/10", 7, ""},                  // m = 122: 11.16 -> 7
        {"06/98", 1, line("-1 ", " 1 ")},  // 98 is not below 95: m = -17, -0.43 -> -1
        {"12/01", 3, ""},                  // m = 25: 3.07 -> 3
        {"TBD", 3, ""},                    // an uppercase letter: never examined
        {"Spring 00", 7, ""},              //
        {"tbd", 3, line(" 1 ", " 3 ")},    // read as month 0 of 2000: m = 1 -> 1
        {"", 3, ""},                       // no date
        {" 12/00 ", 2, ""},                // blanks around it aside
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesFor(c.date, c.column), c.expected) << c.date << " in " << c.column;
}

TEST_F(LettingDates, HeadingsOfThisCenturyCountTheirYearsAsTheDatesDo) {
    // "2026-27": base 2027, that is 127 from 1900, as "31" of 01/2031 reads 131.
    // m = 12 x (131 - 127) + 1 - 11 = 38: 4.16 -> column 4.
    data.yearHeadings = {"2026-27", "2027-28", "2028-29", "2029-30",
                         "2030-31", "2031-32", "  2032"};
    EXPECT_EQ(linesFor("01/2031", 4), "");
    EXPECT_EQ(linesFor("01/2031", 5), line(" 4 ", " 5 "));
    // 12/2027: m = 12 x 0 + 12 - 11 = 1: 1.07 -> column 1.
    EXPECT_EQ(linesFor("12/2027", 1), "");
}

TEST_F(LettingDates, OnlyTheFirstConstructionCellIsLookedAt) {
    // 12/01 gives column 3. P-1: row 1 has C in column 5, row 2 in column 3; rows come
    // first, so column 5 is the one looked at. P-2: C in column 3 agrees; its later C
    // in column 6 is not looked at. P-3 has no construction phase at all.
    Project& first = addProject("P-1");
    first.field(field::lettingDate) = "12/01";
    addRow(first, NHS, {{5, 1.0f}}, {{2, "D"}, {5, "C"}});
    addRow(first, NHS, {{3, 1.0f}}, {{3, "C"}});
    Project& agreeing = addProject("P-2");
    agreeing.field(field::lettingDate) = "12/01";
    addRow(agreeing, NHS, {{3, 1.0f}}, {{3, "C"}, {6, "C"}});
    Project& none = addProject("P-3");
    none.field(field::lettingDate) = "12/01";
    addRow(none, NHS, {{3, 1.0f}}, {{3, "S"}});
    EXPECT_EQ(badLettingLines(data), line(" 3 ", " 5 "));
}

TEST_F(LettingDates, WrittenIntoTheProgramDirectoryWithItsMessage) {
    Project& project = addProject("LAKESIDE-0001");  // 13 characters: zone 2 still at 15
    project.field(field::lettingDate) = "01/00";
    addRow(project, NHS, {}, {{4, "C"}});
    CommandOutcome result = writeBadLettingList(data, env);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(test::readFile(tmp / "badlets.lst"),
              "LAKESIDE-0001" + blanks(1) + " 1 " + blanks(11) + " 4 \r\n");
    EXPECT_EQ(result.message, "The projects with bad letting dates are listed in the file '" +
                                  (tmp / "badlets.lst").string() + "'.");
}

// ---------------------------------------------------------------------------------
// Files that cannot be written

TEST_F(CheckReports, AFileThatCannotBeWrittenGivesNoMessageButItsName) {
    env.programDirectory = tmp / "gone";
    struct Case {
        const char* file;
        CommandOutcome result;
    } cases[] = {
        {"planref.txt", writePlanReferenceList(data, env)},
        {"ra.txt", writeResponsibleAgencyList(data, env)},
        {"thresh.lst", writeOverThresholdList(data, env, 5.0f, DecimalPlaces::Three)},
        {"badlets.lst", writeBadLettingList(data, env)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.ok()) << c.file;
        EXPECT_EQ(c.result.message, "") << c.file;
        EXPECT_NE(c.result.error.find(c.file), std::string::npos) << c.result.error;
    }
}

}  // namespace
}  // namespace tip
