// Find Projects: the rule each project must meet as tables of named cases, the result
// lines and the count box, the search over a small data set built here, and the
// printed report of the results as bytes worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "search/find_projects.h"
#include "storage/load_data_set.h"
#include "support/recording_printers.h"
#include "support/test_support.h"

namespace tip {
namespace {

using test::sameLines;

const std::string Esc = "\x1b";

// n must not be negative, because the cast would turn it into an enormous length.
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Fund sources by position: STP is federal, STATE and LOCAL have no federal share.
enum Source { STP = 1, STATE, LOCAL };

// Project types: Bridge and Culvert share group 1, whose list item is "Bridge Work";
// Widen is group 3; the category-4 total line and Culvert's blank group text give no
// list item.
class FindProjects : public testing::Test {
  protected:
    FindProjects() {
        auto source = [](const char* code, int federal, int state) {
            FundSource s;
            s.group = 1;
            s.code = code;
            // The third share is what the first two leave of 100: 0 for STP (80 and 20), 0 for
            // STATE and 100 for LOCAL.
            s.shares = {federal, state, 100 - federal - state};
            return s;
        };
        // The order must follow the Source enum, which counts from 1: a row with fundSourceIndex
        // STATE, 2, means the second entry here.
        data.fundSources = {source("STP", 80, 20), source("STATE", 0, 100), source("LOCAL", 0, 0)};
        auto type = [](int category, const char* code, int group, const char* text1,
                       const char* text2) {
            ProjectType t;
            t.category = category;
            t.code = code;
            t.groupNumber = group;
            t.groupText = {text1, text2};
            return t;
        };
        // Culvert has group number 1 but no text of its own, so it can be found through Bridge's
        // list item only by the number. Tests also reach these entries by position, counted from
        // 0, so Culvert has to stay second.
        data.projectTypes = {type(1, "Bridge", 1, "Bridge", "Work"), type(1, "Culvert", 1, "", ""),
                             type(1, "Widen", 3, "Capacity", "Expansion"),
                             type(4, "", 8, "Highway", "Total")};
        // The two entries must exist before division(1) and division(2) name them; divisionIndex
        // in the projects uses the same numbering from 1.
        data.divisions.resize(2);
        data.division(1).name = "North County";
        data.division(2).name = "Regional Programs";
    }

    // A project of division 1, type Bridge, jurisdiction County Road, municipality
    // Northtown, class U3 and air quality Exempt, with the description lines given and
    // one STP row: every criterion of `all()` holds for it until a test changes it.
    Project& addProject(const std::string& tip, const std::vector<std::string>& lines) {
        // The count is raised first, so the first project gets index 1 and the count is also the
        // index of the newest project. Tests rely on this when they pass 1, 2 or 3 to
        // projectMatches.
        Project& project = data.project(++data.projectCount);
        project.field(field::tipNumber) = tip;
        project.field(field::projectType) = "Bridge";
        project.field(field::jurisdiction) = "County Road";
        project.field(field::municipality) = "Northtown";
        project.field(field::functionalClass) = "U3";
        project.field(field::airQuality) = "Exempt";
        project.divisionIndex = 1;
        for (const std::string& line : lines)
            project.descriptionLine(++project.descriptionCount) = line;
        addRow(project, STP);
        // The listing order starts out equal to the index order. A test that needs the two to
        // differ swaps entries after adding its projects.
        data.orderAt(data.projectCount) = data.projectCount;
        return project;
    }

    // Rows are appended from 1 by raising fundingCount first. Lowering the count later leaves the
    // row's contents in place but takes it out of use, which the funding tests depend on.
    static void addRow(Project& project, int source) {
        FundingRow& row = project.fundingRow(++project.fundingCount);
        row.fundSourceIndex = source;
        row.amount(2) = Amount::number(1.5f);
        row.phase(2) = "C";
    }

    // Every criterion filled in, each as addProject's projects meet it.
    static FindCriteria all() {
        // typeOfFunding keeps its default, which asks for a federal share. The STP row that
        // addProject gives each project meets it with its 80 percent.
        FindCriteria criteria;
        criteria.jurisdiction = "County Road";
        criteria.municipality = "Northtown";
        criteria.division = "North County";
        criteria.fundSource = "STP";
        criteria.functionalClass = "U3";
        criteria.streetOrRoute = "NY 9";
        criteria.airQuality = "Exempt";
        criteria.projectType = TypeGroup{"Bridge Work", 1};
        return criteria;
    }

    DataSet data;
};

// ---------------------------------------------------------------------------------
// Street or Route

TEST(RouteMatches, OnlyTheFirstOccurrenceCountsAndNoLetterOrDigitMayFollowIt) {
    struct Case {
        const char* name;
        const char* text;
        bool matches;
    };
    // The search for "NY 9" in "NY 90 and NY 9" stops at position 0, where the next character is
    // 0, and gives no match, although the occurrence at position 10 ends the text and would pass.
    // The end of the text counts like punctuation: nothing follows the route there.
    for (const Case& c : std::vector<Case>{
             {"at the end of the text", "Repave NY 9", true},
             {"followed by a period", "Repave NY 9.", true},
             {"followed by a slash", "Repave NY 9/US 20", true},
             {"followed by a blank", "NY 9 at Main Street", true},
             {"followed by a comma", "Widen NY 9, then NY 90", true},
             {"followed by a digit", "Repave NY 90", false},
             {"followed by a letter", "Repave NY 9A", false},
             {"a later occurrence is not looked at", "NY 90 and NY 9", false},
             {"another case", "Repave ny 9", false},
             {"not in the text", "Repave US 9", false},
             {"an empty text", "", false},
         }) {
        EXPECT_EQ(routeMatches(c.text, "NY 9"), c.matches) << c.name << ": " << c.text;
    }
}

TEST_F(FindProjects, TheDescriptionTextIsTheFirstParagraphJoinedBySingleBlanks) {
    // The blanks that end "Widen road  " are dropped before the joining blank is added, so one
    // blank separates the lines. The empty third line ends the paragraph, and when such a line
    // comes first nothing is left, as for N3.
    Project& project = addProject("N1", {"Widen road  ", "from A to B", "", "Phase two"});
    EXPECT_EQ(descriptionText(project), "Widen road from A to B");
    EXPECT_EQ(descriptionText(addProject("N2", {})), "");
    EXPECT_EQ(descriptionText(addProject("N3", {"", "Second paragraph"})), "");
}

TEST_F(FindProjects, TheRouteIsLookedForInTheFirstParagraphOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool matches;
    };
    for (const Case& c : std::vector<Case>{
             {"in the first line", {"Repave NY 9", "to the county line"}, true},
             // The lines are joined with one blank, so a route may run over a line end.
             {"over a line end", {"Repave NY", "9 to the county line"}, true},
             {"in the second paragraph", {"Repave the bridge", "", "on NY 9"}, false},
             {"digit on the next line", {"Repave NY 9", "0 miles"}, true},
         }) {
        // The index is taken before the project is added and is the one addProject will give it.
        // Projects pile up over the cases, and each case looks at its own alone. In the last case
        // the joined text is "Repave NY 9 0 miles": the blank from the join follows the route, so
        // the digit on the next line does not spoil the match.
        int p = data.projectCount + 1;
        addProject("N" + std::to_string(p), c.lines);
        FindCriteria criteria;
        criteria.streetOrRoute = "NY 9";
        EXPECT_EQ(projectMatches(data, p, criteria), c.matches) << c.name;
    }
}

// ---------------------------------------------------------------------------------
// The other criteria

TEST_F(FindProjects, TypeOfFundingOtherThanAllFundsSourcesAsksForAFederalShare) {
    // N1 ends with STATE and LOCAL rows, neither with a federal share. N2 has LOCAL first and STP
    // second, so its federal share is found only by looking past the first row. N3 keeps its STP
    // row but has a count of 0, so the row does not help it.
    Project& state = addProject("N1", {"Repave NY 9"});
    state.fundingRow(1).fundSourceIndex = STATE;
    addRow(state, LOCAL);
    Project& mixed = addProject("N2", {"Repave NY 9"});
    mixed.fundingRow(1).fundSourceIndex = LOCAL;
    addRow(mixed, STP);
    addProject("N3", {"Repave NY 9"}).fundingCount = 0;  // no funding at all
    struct Case {
        const char* typeOfFunding;
        bool state, mixed, unfunded;
    };
    // Only the exact AllFundsSources text lifts the demand for a federal share. Another spelling
    // or an empty string gives the same answers as FederalFundsOnly, and the unfunded project
    // passes just when the demand is lifted.
    for (const Case& c : std::vector<Case>{
             {FederalFundsOnly, false, true, false},
             {AllFundsSources, true, true, true},
             {"all funds sources", false, true, false},  // typed text is not the choice
             {"", false, true, false},
         }) {
        FindCriteria criteria;
        // All three projects meet this route, so the differences between them come from the
        // funding alone.
        criteria.streetOrRoute = "NY 9";
        criteria.typeOfFunding = c.typeOfFunding;
        EXPECT_EQ(projectMatches(data, 1, criteria), c.state) << c.typeOfFunding;
        EXPECT_EQ(projectMatches(data, 2, criteria), c.mixed) << c.typeOfFunding;
        EXPECT_EQ(projectMatches(data, 3, criteria), c.unfunded) << c.typeOfFunding;
    }
}

TEST_F(FindProjects, AFundSourceIsLookedForInEveryRowInUse) {
    Project& project = addProject("N1", {"Repave NY 9"});
    addRow(project, STATE);
    addRow(project, LOCAL);
    project.fundingCount = 2;  // the LOCAL row is not in use
    struct Case {
        const char* fundSource;
        bool matches;
    };
    // The code is compared whole and by case: neither "stp" nor the beginning "ST" finds the STP
    // row. The default demand for a federal share is met by that row in each case, so the fund
    // source decides the result.
    for (const Case& c : std::vector<Case>{
             {"STP", true},
             {"STATE", true},
             {"LOCAL", false},
             {"stp", false},
             {"ST", false},
         }) {
        FindCriteria criteria;
        criteria.fundSource = c.fundSource;
        EXPECT_EQ(projectMatches(data, 1, criteria), c.matches) << c.fundSource;
    }
    // A state-funded row is found as the fund source, yet Type of Funding still asks
    // for a federal row: here the STP row.
    project.fundingRow(1).fundSourceIndex = LOCAL;
    // The rows in use are now LOCAL and STATE, with no federal share between them. STATE is found,
    // but the default type of funding rejects the project until it is set to AllFundsSources.
    FindCriteria criteria;
    criteria.fundSource = "STATE";
    EXPECT_FALSE(projectMatches(data, 1, criteria));
    criteria.typeOfFunding = AllFundsSources;
    EXPECT_TRUE(projectMatches(data, 1, criteria));
}

// The project's code leads to its table entry, and that entry's group number is compared with the
// chosen one. N2 is found although Culvert's group text is blank, and N4 is not, because "culvert"
// differs in case from the table's code.
TEST_F(FindProjects, ATypeGroupFindsEveryCodeOfItsGroup) {
    addProject("N1", {"x"}).field(field::projectType) = "Bridge";
    addProject("N2", {"x"}).field(field::projectType) = "Culvert";
    addProject("N3", {"x"}).field(field::projectType) = "Widen";
    addProject("N4", {"x"}).field(field::projectType) = "culvert";
    FindCriteria criteria;
    criteria.projectType = TypeGroup{"Bridge Work", 1};
    EXPECT_EQ(searchProjects(data, criteria).tipNumbers, (std::vector<std::string>{"N1", "N2"}));
    criteria.projectType = TypeGroup{"Capacity Expansion", 3};
    EXPECT_EQ(searchProjects(data, criteria).tipNumbers, (std::vector<std::string>{"N3"}));
}

TEST_F(FindProjects, ATypeCodeCountsWithoutSurroundingBlanks) {
    // Here the blanks are in the table, not in the project. The code must be trimmed before it is
    // compared, or the project's "Culvert" would find no group.
    data.projectTypes[1].code = " Culvert ";
    addProject("N1", {"x"}).field(field::projectType) = "Culvert";
    FindCriteria criteria;
    criteria.projectType = TypeGroup{"Bridge Work", 1};
    EXPECT_TRUE(projectMatches(data, 1, criteria));
}

TEST_F(FindProjects, TheFieldsAndTheDivisionNameAreComparedWhole) {
    addProject("N1", {"Repave NY 9"});
    struct Case {
        const char* name;
        void (*set)(FindCriteria&, const char*);
        const char* value;
        bool matches;
    };
    // These lambdas capture nothing, so they convert to the plain function pointer that Case
    // holds. Each one fills a single criterion and leaves the rest empty, so a case tests one
    // comparison.
    auto jurisdiction = [](FindCriteria& c, const char* v) { c.jurisdiction = v; };
    auto municipality = [](FindCriteria& c, const char* v) { c.municipality = v; };
    auto division = [](FindCriteria& c, const char* v) { c.division = v; };
    auto functionalClass = [](FindCriteria& c, const char* v) { c.functionalClass = v; };
    auto airQuality = [](FindCriteria& c, const char* v) { c.airQuality = v; };
    for (const Case& c : std::vector<Case>{
             {"jurisdiction", jurisdiction, "County Road", true},
             {"jurisdiction", jurisdiction, "county road", false},
             {"jurisdiction", jurisdiction, "County", false},
             {"municipality", municipality, "Northtown", true},
             {"municipality", municipality, "NORTHTOWN", false},
             {"municipality", municipality, "North", false},
             {"division", division, "North County", true},
             {"division", division, "north county", false},
             {"division", division, "Regional Programs", false},
             {"division", division, "North", false},
             {"functional class", functionalClass, "U3", true},
             {"functional class", functionalClass, "u3", false},
             {"air quality", airQuality, "Exempt", true},
             {"air quality", airQuality, "Non-Exempt", false},
         }) {
        FindCriteria criteria;
        c.set(criteria, c.value);
        EXPECT_EQ(projectMatches(data, 1, criteria), c.matches) << c.name << " " << c.value;
    }
}

TEST_F(FindProjects, EveryFilledInCriterionMustHold) {
    addProject("N1", {"Repave NY 9"});
    // The unchanged project has to pass first; otherwise the failures below would prove nothing
    // about the changed fields.
    EXPECT_TRUE(projectMatches(data, 1, all()));
    struct Case {
        const char* name;
        void (*change)(Project&);
    };
    for (const Case& c : std::vector<Case>{
             {"jurisdiction", [](Project& p) { p.field(field::jurisdiction) = "City Street"; }},
             {"municipality", [](Project& p) { p.field(field::municipality) = "Lakeside"; }},
             {"division", [](Project& p) { p.divisionIndex = 2; }},
             {"fund source", [](Project& p) { p.fundingRow(1).fundSourceIndex = STATE; }},
             {"functional class", [](Project& p) { p.field(field::functionalClass) = "R1"; }},
             {"street or route", [](Project& p) { p.descriptionLine(1) = "Repave NY 90"; }},
             {"air quality", [](Project& p) { p.field(field::airQuality) = "Non-Exempt"; }},
             {"project type", [](Project& p) { p.field(field::projectType) = "Widen"; }},
         }) {
        // The whole project is copied and put back after each case, so changes do not add up. The
        // fund source case is the one that breaks two criteria: turning the only row into STATE
        // removes both the STP code and the federal share.
        Project saved = data.project(1);
        c.change(data.project(1));
        EXPECT_FALSE(projectMatches(data, 1, all())) << c.name;
        data.project(1) = saved;
    }
}

TEST_F(FindProjects, TheCriteriaAreEmptyWhenNoneOfTheEightIsFilledIn) {
    FindCriteria criteria;
    EXPECT_TRUE(criteria.empty());
    criteria.typeOfFunding = AllFundsSources;  // not one of the eight
    EXPECT_TRUE(criteria.empty());
    criteria.projectType = TypeGroup{"Bridge Work", 1};
    EXPECT_FALSE(criteria.empty());
    // A pointer to member lets one loop fill each of the seven text criteria by itself. The
    // eighth, the project type, is not a string and is checked just above.
    for (std::string FindCriteria::*member :
         {&FindCriteria::jurisdiction, &FindCriteria::municipality, &FindCriteria::division,
          &FindCriteria::fundSource, &FindCriteria::functionalClass, &FindCriteria::streetOrRoute,
          &FindCriteria::airQuality}) {
        FindCriteria one;
        one.*member = "x";
        EXPECT_FALSE(one.empty());
    }
}

TEST_F(FindProjects, TheTypeGroupsAreTheTableEntriesWithAGroupTextOutsideCategory4) {
    // Of the four table entries, Culvert drops out for its blank text and the total line for its
    // category. The two texts of an entry are joined with one blank, and the table's order is
    // kept.
    std::vector<TypeGroup> groups = typeGroups(data);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].text, "Bridge Work");
    EXPECT_EQ(groups[0].groupNumber, 1);
    EXPECT_EQ(groups[1].text, "Capacity Expansion");
    EXPECT_EQ(groups[1].groupNumber, 3);
}

// ---------------------------------------------------------------------------------
// Results

TEST_F(FindProjects, AResultLinePadsTheTipNumberToSevenCharacters) {
    // "N1-4" has four characters and gets three blanks. "N123456" fills the seven exactly, so the
    // description follows with nothing between, and a longer number is not cut. The description is
    // the first paragraph, so "More" is missing from the line.
    struct Case {
        const char* tip;
        const char* line;
    };
    for (const Case& c : std::vector<Case>{
             {"N1-4", "N1-4   Repave NY 9 to the line\r\n"},
             {"N123456", "N123456Repave NY 9 to the line\r\n"},
             {"N12345678", "N12345678Repave NY 9 to the line\r\n"},  // longer: unchanged
         }) {
        Project& project = addProject(c.tip, {"Repave NY 9  ", "to the line", "", "More"});
        EXPECT_EQ(resultLine(project), c.line) << c.tip;
    }
    // Without a description the padding stays: two characters, five blanks and the line end.
    EXPECT_EQ(resultLine(addProject("N9", {})), "N9     \r\n");
}

TEST_F(FindProjects, TheSearchGathersTheMatchesInIndexOrder) {
    addProject("N3", {"Repave NY 9"});
    addProject("N1", {"Repave NY 90"});
    addProject("N2", {"NY 9 bridge"});
    // Listing by this order would visit index 3 first and give N2 before N3. The expected N3, N2
    // shows that the search goes by index, and projects holds those indexes, not places in the
    // listing.
    data.orderAt(1) = 3;  // the listing order is not the search's
    data.orderAt(3) = 1;
    FindCriteria criteria;
    criteria.streetOrRoute = "NY 9";
    FindResults results = searchProjects(data, criteria);
    EXPECT_EQ(results.count(), 2);
    EXPECT_EQ(results.projects, (std::vector<int>{1, 3}));
    EXPECT_EQ(results.tipNumbers, (std::vector<std::string>{"N3", "N2"}));
    EXPECT_EQ(results.text, "N3     Repave NY 9\r\nN2     NY 9 bridge\r\n");
}

TEST_F(FindProjects, TheLastTextShownIsTheLastLookedAtForARouteElseTheLastMatch) {
    addProject("N1", {"Repave NY 9"});
    addProject("N2", {"Repave NY 9"});
    addProject("N3", {"Bridge deck"}).field(field::jurisdiction) = "City Street";
    FindCriteria route;
    route.streetOrRoute = "NY 9";
    // N3 has no NY 9 in its text, yet looking for a route moves lastShown to it. With the
    // jurisdiction alone the value stops at project 2, the last match, and with no match it stays
    // 0.
    EXPECT_EQ(searchProjects(data, route).lastShown, 3);  // looked at, not found
    FindCriteria county;
    county.jurisdiction = "County Road";
    EXPECT_EQ(searchProjects(data, county).lastShown, 2);
    county.jurisdiction = "Nowhere";
    EXPECT_EQ(searchProjects(data, county).lastShown, 0);
}

TEST_F(FindProjects, NothingIsSearchedWithoutACriterion) {
    addProject("N1", {"Repave NY 9"});
    FindCriteria criteria;
    // N1 would meet this choice, but it does not count as a criterion, so the search returns empty
    // results instead of listing the whole data set.
    criteria.typeOfFunding = AllFundsSources;
    FindResults results = searchProjects(data, criteria);
    EXPECT_EQ(results.count(), 0);
    EXPECT_TRUE(results.text.empty());
    EXPECT_TRUE(results.tipNumbers.empty());
}

TEST(MatchCountText, TwoBlanksAndTheCountWithItsSignBlank) {
    // Two blanks come from the text and the third stands where a minus sign would go. The number
    // is not padded to a width, so 1000 has three blanks before it as well.
    EXPECT_EQ(matchCountText(5), "   5");
    EXPECT_EQ(matchCountText(0), "   0");
    EXPECT_EQ(matchCountText(1000), "   1000");
}

TEST(FindProjectsOnAFixture, TheBasicDataSetsCmaqProjects) {
    test::TempDir tmp;
    // The fixture is copied into the temporary directory before the environment points there and
    // the data is loaded, so the test works on its own copy.
    test::copyFixture("basic", tmp.path());
    DataSet data;
    Environment environment = test::environmentFor(tmp.path(), tmp / "program");
    loadDataSet(data, environment);
    FindCriteria criteria;
    criteria.fundSource = "CMAQ";
    FindResults results = searchProjects(data, criteria);
    EXPECT_EQ(results.text,
              "N10    Replace the Lakeside bridge\r\n"
              "R5     Regional rideshare program\r\n");
}

// ---------------------------------------------------------------------------------
// The printed report

std::string advance(int n) {
    // The command sets the line spacing to n/48 inch, the line end moves the paper by that much,
    // and the second command sets the spacing back to 0. Line ends outside an advance therefore do
    // not move the paper down.
    return Esc + "&l" + std::to_string(n) + "C\r\n" + Esc + "&l0C";
}

// The spacing is 0 when this is sent, so the line end after the form feed adds no height to the
// new page.
const std::string FormFeed = "\x0c\r\n";

// Portrait, then the Pitch 12 font between two advances of 6.
std::string opening() {
    // The 12 units of these two advances are not in the height that the page-break test counts up
    // to 440. That count starts with the heading, whose five advances of 8 give the first 40.
    return Esc + "&l0O" + advance(6) + Esc + "(0U" + Esc + "(sp12h12vsb6T" + Esc + "&l0C" +
           advance(6);
}

// At 14:07 on March 4, 2026, the stamp has the date, two blanks, the hour and " PM".
const DateTime Now{2026, 3, 4, 14, 7};
// The hour is on a 12-hour clock, 14 becoming 2, while the month and the day are padded with a
// zero.
const std::string Stamp = "03-04-2026,  2:07 PM";

// The heading: two advances, the count at column 25, two advances, the stamp at
// column 25, one advance.
std::string heading(const std::string& countText) {
    return advance(8) + advance(8) + blanks(24) + "The search detailed below yeilded " + countText +
           advance(8) + advance(8) + blanks(24) + Stamp + advance(8);
}

// A printed description line: the TIP number at column 25 on the first, the text at
// column 35.
std::string firstLine(const std::string& tip, const std::string& text) {
    // The number is padded to ten characters, so "N1-4" gets six blanks and the text begins after
    // 24 + 10 = 34 characters, in line with nextLine. A number longer than ten would ask blanks
    // for a negative length.
    return blanks(24) + tip + blanks(10 - static_cast<int>(tip.size())) + text + advance(8);
}
std::string nextLine(const std::string& text) {
    return blanks(34) + text + advance(8);
}

TEST_F(FindProjects, TheReportOfOneMatch) {
    addProject("N1", {"Repave NY 9", "to the county line", "", "Phase two"});
    addProject("N2", {"Repave NY 90"});
    FindCriteria criteria;
    criteria.streetOrRoute = "NY 9";
    FindResults results = searchProjects(data, criteria);
    ASSERT_EQ(results.count(), 1);

    // Every description line is printed, the empty one and the second paragraph too;
    // one advance closes the project.
    std::string expected =
        opening() + heading("1 match.") + blanks(24) + "Type of Funding: Federal Funds Only" +
        advance(8) + blanks(24) + "Street or Route: NY 9" + advance(8) + advance(8) + advance(8) +
        advance(8) + firstLine("N1", "Repave NY 9") + nextLine("to the county line") +
        nextLine("") + nextLine("Phase two") + advance(8) + FormFeed;
    // The type of funding is printed although the test never sets it, because its default still
    // limits the search. Criteria left empty print no line.
    EXPECT_TRUE(sameLines(printFindResults(data, criteria, results, Now), expected));
}

TEST_F(FindProjects, TheReportOfTwoMatchesWithEveryCriterion) {
    addProject("N1", {"Repave NY 9"});
    addProject("N1-4", {"NY 9 bridge", "deck"});
    FindCriteria criteria = all();
    criteria.typeOfFunding = AllFundsSources;
    FindResults results = searchProjects(data, criteria);
    ASSERT_EQ(results.count(), 2);

    // The criteria in their order, the fund source after the type of funding.
    std::string criteriaLines;
    for (const char* line :
         {"Jurisdiction: County Road", "Municipality: Northtown", "Project Division: North County",
          "Type of Funding: All Funds Sources", "Fund Source: STP", "Functional Class: U3",
          "Street or Route: NY 9", "Air Quality Status: Exempt", "Project Type: Bridge Work"}) {
        criteriaLines += blanks(24) + line + advance(8);
    }
    // Three advances separate the criteria from the first project. Each project then ends with an
    // advance of its own, which leaves the gap between the two matches.
    std::string expected = opening() + heading("2 matches.") + criteriaLines + advance(8) +
                           advance(8) + advance(8) + firstLine("N1", "Repave NY 9") + advance(8) +
                           firstLine("N1-4", "NY 9 bridge") + nextLine("deck") + advance(8) +
                           FormFeed;
    EXPECT_TRUE(sameLines(printFindResults(data, criteria, results, Now), expected));
}

TEST_F(FindProjects, AMatchWithoutADescriptionStillShowsItsTipNumber) {
    addProject("N7", {});
    addProject("N8", {"Repave"});
    FindCriteria criteria;
    // The search goes by jurisdiction because a project without description lines could not match
    // a route.
    criteria.jurisdiction = "County Road";
    FindResults results = searchProjects(data, criteria);
    ASSERT_EQ(results.count(), 2);
    // For N7 the number stands alone, without the padding that firstLine would add. One advance
    // ends that line and the second closes the project.
    std::string expected = opening() + heading("2 matches.") + blanks(24) +
                           "Jurisdiction: County Road" + advance(8) + blanks(24) +
                           "Type of Funding: Federal Funds Only" + advance(8) + advance(8) +
                           advance(8) + advance(8) + blanks(24) + "N7" + advance(8) + advance(8) +
                           firstLine("N8", "Repave") + advance(8) + FormFeed;
    EXPECT_TRUE(sameLines(printFindResults(data, criteria, results, Now), expected));
}

TEST_F(FindProjects, TheReportOfNoMatchSaysMatches) {
    FindCriteria criteria;
    criteria.streetOrRoute = "NY 9";
    std::string expected = opening() + heading("0 matches.") + blanks(24) +
                           "Type of Funding: Federal Funds Only" + advance(8) + blanks(24) +
                           "Street or Route: NY 9" + advance(8) + advance(8) + advance(8) +
                           advance(8) + FormFeed;
    // Empty results are passed in directly, without a search. The report still has its heading,
    // its criteria and the closing form feed, and 0 takes the plural.
    EXPECT_TRUE(sameLines(printFindResults(data, criteria, {}, Now), expected));
}

TEST_F(FindProjects, TheReportBreaksThePageOnceALineReaches440) {
    // The heading and two criteria lines end at 80/48 inch. Two projects of 21 lines
    // and their closing advances end at 80 + 2 x 22 x 8 = 432: no break yet, as the
    // closing advance is not checked. The first line of the third project reaches 440:
    // a form feed and two advances, and its second line begins the new page without
    // the TIP number.
    std::vector<std::string> full = {"l1",  "l2",  "l3",  "l4",  "l5",  "l6",  "l7",
                                     "l8",  "l9",  "l10", "l11", "l12", "l13", "l14",
                                     "l15", "l16", "l17", "l18", "l19", "l20", "NY 9"};
    // The route is in the last of the 21 lines, so each of these projects matches and still prints
    // all its lines.
    addProject("N1", full);
    addProject("N2", full);
    addProject("N3", {"NY 9 first", "second"});
    FindCriteria criteria;
    criteria.streetOrRoute = "NY 9";
    FindResults results = searchProjects(data, criteria);
    ASSERT_EQ(results.count(), 3);
    std::string report = printFindResults(data, criteria, results, Now);

    // The advance inside firstLine brings the height from 432 to 440, so the form feed comes after
    // N3's first line, not before it. The end of N2 is included to show that no break falls
    // between its last lines or after its closing advance.
    std::string tail = nextLine("l20") + nextLine("NY 9") + advance(8) +
                       firstLine("N3", "NY 9 first") + FormFeed + advance(8) + advance(8) +
                       nextLine("second") + advance(8) + FormFeed;
    // The check must stop the test: with a shorter report the subtraction below would wrap around
    // and substr would throw.
    ASSERT_GE(report.size(), tail.size());
    EXPECT_TRUE(sameLines(report.substr(report.size() - tail.size()), tail));
    std::size_t feeds = 0;
    for (std::size_t at = report.find('\x0c'); at != std::string::npos;
         at = report.find('\x0c', at + 1))
        ++feeds;
    // One form feed is the page break and the other ends the report.
    EXPECT_EQ(feeds, 2u);
}

// ---------------------------------------------------------------------------------
// The "Print" of the results: where the report goes

class FindReportJob : public FindProjects {
  protected:
    // The data directory has to exist before the font file is written into it. That file's
    // content, FONTS, would show up in the printed bytes if it were sent along. The base class has
    // already filled the tables, so a project can be added and searched for here.
    FindReportJob() {
        std::filesystem::create_directories(tmp / "data");
        env = test::environmentFor(tmp / "data", tmp / "program");
        env.printers = printers;
        test::writeFile(env.dataDirectory / "fonts.dnl", "FONTS");
        addProject("N1", {"Repave NY 9"});
        criteria.streetOrRoute = "NY 9";
        results = searchProjects(data, criteria);
    }

    test::TempDir tmp;
    Environment env;
    // The test keeps a share in the recorder it hands to the environment, so it can read the jobs
    // after the run. One printer is installed, named Laser, on port lp.
    std::shared_ptr<test::RecordingPrinters> printers =
        std::make_shared<test::RecordingPrinters>(std::vector<InstalledPrinter>{{"Laser", "lp"}});
    FindCriteria criteria;
    FindResults results;
};

TEST_F(FindReportJob, ThePrintFileGetsTheReportStampedWithTheClock) {
    ASSERT_TRUE(runFindReport(data, env, criteria, results, "tip.out").ok());
    // The clock is read again after the run, so the comparison relies on it giving the same minute
    // as it gave during the report.
    DateTime now = env.now();
    EXPECT_EQ(test::readFile(env.currentDirectory / "tip.out"),
              printFindResults(data, criteria, results, now));
    EXPECT_TRUE(printers->jobs.empty());
}

TEST_F(FindReportJob, APrinterGetsTheReportWithoutTheFonts) {
    // With a single printer installed, LPT1 leads to its port, lp, and LPT2 below leads to no
    // printer. The bytes must equal the bare report, so anything sent before or after it would
    // fail the comparison.
    ASSERT_TRUE(runFindReport(data, env, criteria, results, "LPT1").ok());
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_EQ(printers->jobs[0].port, "lp");
    EXPECT_EQ(printers->jobs[0].title, "Projects Meeting Criteria");
    EXPECT_EQ(printers->jobs[0].bytes, printFindResults(data, criteria, results, env.now()));

    WriteStatus status = runFindReport(data, env, criteria, results, "LPT2");
    EXPECT_EQ(status.error,
              "The printer 'LPT2' is not installed.  Choose a printer in Printer Setup and print "
              "again.");
    // A missing printer gives an error and no print file in its place.
    EXPECT_FALSE(std::filesystem::exists(env.currentDirectory / "tip.out"));
}

}  // namespace
}  // namespace tip
