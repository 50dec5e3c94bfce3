// The public site: what the finder's rows carry for the filters and the totals, the
// fiscal-constraint picture, a project's page, text from the data that must stay
// text, the names of the pages and the links between them, and writing the site
// aside and swapping it in whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "exports/public_site.h"
#include "exports/site_html.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

class PublicSiteTest : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
    }

    std::vector<SiteFile> files() {
        SiteSources sources;
        sources.amendments = {{"N2", "Amended 03/2026"}};
        sources.headingLines = {"Northland Regional Planning Council",
                                "Transportation Improvement Program"};
        sources.written = {2026, 12, 15, 9, 30};
        return publicSiteFiles(data, sources);
    }

    std::string file(std::string_view path) {
        for (SiteFile& site : files()) {
            if (site.path == path) return site.bytes;
        }
        ADD_FAILURE() << "the site has no file " << path;
        return {};
    }

    // The finder's row of a project: from its <tr to its </tr>.
    std::string row(const std::string& index, std::string_view tip) {
        std::size_t at = index.find("<tr data-tip=\"" + std::string(tip) + "\"");
        if (at == std::string::npos) return {};
        return index.substr(at, index.find("</tr>", at) - at);
    }
};

// The fixture's program years are year columns 2 to 6 (2027-28 to 2031-32): N1 has
// STP .25 there (its 1.5 and LOCAL .375 are committed), N10 CMAQ 2 and 3.1, N2 STATE
// .5 (its 1 is post) and R5 CMAQ .8; 6.65 in all.
TEST_F(PublicSiteTest, FinderRowsCarryWhatEachFilterAndTotalAsks) {
    std::string index = file("index.html");
    struct Case {
        const char* tip;
        const char* attributes;
    } cases[] = {
        {"N1",
         "data-funds=\"|STP|LOCAL|\" data-phases=\"|C|P|\" data-years=\"|2|\" "
         "data-federal=\"1\" data-total=\"0.250\""},
        {"N10",
         "data-funds=\"|CMAQ|\" data-phases=\"|R|C|\" data-years=\"|2|3|\" "
         "data-federal=\"1\" data-total=\"5.100\""},
        {"N2",
         "data-funds=\"|STATE|\" data-phases=\"|C|\" data-years=\"|6|\" "
         "data-federal=\"0\" data-total=\"0.500\""},
        {"R5",
         "data-funds=\"|CMAQ|\" data-phases=\"|P|\" data-years=\"|2|\" "
         "data-federal=\"1\" data-total=\"0.800\""},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(contains(row(index, c.tip), c.attributes)) << row(index, c.tip);
    EXPECT_TRUE(contains(row(index, "N10"),
                         "data-division=\"North County\" data-municipality=\"Lakeside\" "
                         "data-jurisdiction=\"County Road\" data-type=\"BR\""));
    EXPECT_TRUE(contains(index,
                         ">4 projects shown, $6.650 million in program years 2027-28 to "
                         "2031-32</p>"));
    // Without the script the whole table shows: the filters wait hidden for it.
    EXPECT_TRUE(contains(index, "<form id=\"filters\" class=\"filters\" hidden>"));
    EXPECT_TRUE(contains(row(index, "N10"), "<a href=\"projects/N10.html\">N10</a>"));
    // The text searched stands in a file of its own, a string a row in the table's order.
    EXPECT_EQ(file("finder-text.js").substr(file("finder-text.js").find('[')),
              "[\n\"4123.45 Widen County Road 12 from Main Street to Lake Road, two lanes to four "
              "lanes\",\n\"538201 Replace the Lakeside bridge\",\n\" Buy four buses\",\n\" "
              "Regional rideshare program\"\n];\n");
}

// CMAQ has 1.000 available in each of the first three program years against 2.8
// (N10's 2 and R5's .8) and 3.1 programmed; STP has 4 and 4.1 against .25. STATE
// and LOCAL give no yearly figures and have no row.
TEST_F(PublicSiteTest, SummaryMarksTheFundSourceOverItsAvailableFundsInWords) {
    std::string summary = file("summary.html");
    EXPECT_TRUE(contains(summary,
                         "<tr><th scope=\"row\">CMAQ</th><td class=\"num\">1.000</td>"
                         "<td class=\"num\">2.800</td><td class=\"num over\"><strong>"
                         "1.800 over</strong></td>"));
    EXPECT_TRUE(contains(summary, "Over available funds in 2027-28, 2028-29; in total"));
    EXPECT_TRUE(contains(summary,
                         "<tr><th scope=\"row\">STP</th><td class=\"num\">4.000</td>"
                         "<td class=\"num\">0.250</td><td class=\"num\">-3.750</td>"));
    EXPECT_TRUE(contains(summary, "<td>Within available funds</td>"));
    EXPECT_FALSE(contains(summary, "<th scope=\"row\">STATE</th><td class=\"num\">0.000"));
    EXPECT_TRUE(contains(summary, "1 fund source is over available funds."));
    // The chart says it in words too, not only in its colour.
    EXPECT_TRUE(contains(summary, "Programmed 5.900 (over in 2027-28, 2028-29; in total)"));
    EXPECT_TRUE(contains(summary, "<svg class=\"chart\""));
    EXPECT_TRUE(contains(summary, "<title id=\"constraint-chart-title\">"));
}

TEST_F(PublicSiteTest, ProjectPageHoldsFundingTotalsAndAmendments) {
    std::string page = file("projects/N2.html");
    EXPECT_TRUE(contains(page, "<h1>Project N2</h1>"));
    EXPECT_TRUE(contains(page, "<li>Amended 03/2026</li>"));
    // Post 1 stands in its column but not in the program years' total.
    EXPECT_TRUE(contains(page,
                         "<td class=\"num\">0.500 <span class=\"phase\">C</span></td>"
                         "<td class=\"num\">1.000 <span class=\"phase\">C</span></td>"
                         "<td class=\"num\">0.500</td></tr>"));
    EXPECT_TRUE(contains(page, "<a href=\"../index.html\">All projects</a>"));
    EXPECT_TRUE(contains(file("projects/N1.html"), "No amendment of this project is listed."));
    // "2.60" and "1.40": plan type 2 at 60 %, type 1 at 40 %; the table group only in a
    // division that keeps one.
    EXPECT_TRUE(contains(file("projects/N10.html"),
                         "<dt>Long-Range Plan Project Types</dt><dd>Road Preservation 60%, Road "
                         "Expansion 40%</dd>"));
    EXPECT_FALSE(contains(file("projects/N10.html"), "Table Group"));
    EXPECT_TRUE(contains(file("projects/R5.html"), "<dt>Table Group</dt><dd>11</dd>"));
}

TEST_F(PublicSiteTest, TextFromTheDataStaysText) {
    Project& project = data.project(projectNumbered("N1"));
    project.field(field::municipality) = "<script>alert(1)</script>";
    project.field(field::projectType) = "\"&amp;";
    project.descriptionLine(1) = "=SUM(A1) \"quoted\" & <b>bold</b>\x01 caf\xE9";
    std::string json;
    for (const SiteFile& site : files()) {
        if (site.path == "tip-data.json") json = site.bytes;
        if (site.path.ends_with(".html")) {
            EXPECT_FALSE(contains(site.bytes, "<script>alert")) << site.path;
            EXPECT_FALSE(contains(site.bytes, "<b>bold")) << site.path;
        }
    }
    std::string page = file("projects/N1.html");
    EXPECT_TRUE(contains(page, "<dd>&lt;script&gt;alert(1)&lt;/script&gt;</dd>"));
    EXPECT_TRUE(contains(page, "<dd>&quot;&amp;amp;</dd>"));
    EXPECT_TRUE(contains(page,
                         "<p>=SUM(A1) &quot;quoted&quot; &amp; &lt;b&gt;bold&lt;/b&gt;  "
                         "caf\xC3\xA9\n"));
    EXPECT_TRUE(contains(file("index.html"), "data-municipality=\"&lt;script&gt;alert(1)"));
    EXPECT_TRUE(contains(json, "\"municipality\":\"<script>alert(1)</script>\""));
    EXPECT_TRUE(contains(json, "\"=SUM(A1) \\\"quoted\\\" & <b>bold</b>\\u0001 caf\xC3\xA9\""));
}

TEST_F(PublicSiteTest, DescriptionsLinkTheProjectsTheyName) {
    Project& project = data.project(projectNumbered("N1"));
    project.descriptionLine(2) = "see N10, R5. and N1 and N99 (N2)";
    std::string page = file("projects/N1.html");
    EXPECT_TRUE(contains(page,
                         "see <a href=\"N10.html\">N10</a>, <a href=\"R5.html\">R5</a>. "
                         "and N1 and N99 (<a href=\"N2.html\">N2</a>)"));
}

TEST(SitePageNames, EveryProjectGetsAPageOfItsOwnInsideProjects) {
    DataSet data;
    const char* tips[] = {"CA1", "A/B", "..", "", "con", "ca1", "CA1", "A B"};
    for (const char* tip : tips) {
        ++data.projectCount;
        data.project(data.projectCount).field(field::tipNumber) = tip;
    }
    // "ca1" meets CA1's page in a file system that ignores case, and the second CA1
    // meets both.
    site::ProjectPages pages(data);
    const char* expected[] = {"CA1", "A~2FB~", "~2E~2E~", "~", "con~", "ca1~2", "CA1~3", "A~20B~"};
    for (int p = 1; p <= data.projectCount; ++p)
        EXPECT_EQ(pages.nameOf(p), expected[p - 1]) << "project " << p;
    EXPECT_EQ(pages.projectNumbered(" CA1 "), 1);  // the first of a number keeps it
}

TEST(SiteAmounts, MillionsCarryThousandsSeparatorsAndThreeDecimals) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0.000"},           {0.005, "0.005"},  {999.999, "999.999"},
                 {1234.5, "1,234.500"},  {-0.25, "-0.250"}, {-1234567.891, "-1,234,567.891"},
                 {100000, "100,000.000"}};
    for (const Case& c : cases)
        EXPECT_EQ(site::millions(c.value), c.text) << c.value;
}

// Writing the site: where it may go, and that it is replaced whole or not at all.
class WritePublicSiteTest : public PublicSiteTest {
  protected:
    fs::path target() const { return tmp / "site"; }
    PublicSiteResult write(const fs::path& into) { return writePublicSite(data, env, into); }

    std::set<std::string> namesIn(const fs::path& directory) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(WritePublicSiteTest, WritesANewSiteAndReplacesAnEarlierOneWhole) {
    PublicSiteResult first = write(target());
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.projectPages, 4);
    EXPECT_EQ(namesIn(target() / "projects"),
              (std::set<std::string>{"N1.html", "N10.html", "N2.html", "R5.html"}));
    EXPECT_TRUE(contains(readFile(target() / "index.html"), "Northland Regional Planning Council"));

    writeFile(target() / "stale.html", "from before");
    data.project(projectNumbered("N2")).field(field::tipNumber) = "N3";
    PublicSiteResult second = write(target());
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_FALSE(fs::exists(target() / "stale.html"));
    EXPECT_FALSE(fs::exists(target() / "projects" / "N2.html"));
    EXPECT_TRUE(fs::exists(target() / "projects" / "N3.html"));
    EXPECT_TRUE(fs::exists(target() / SiteMarkerName));
    // Nothing written aside is left beside it.
    EXPECT_EQ(namesIn(tmp.path()), (std::set<std::string>{"data", "program", "site"}));
}

TEST_F(WritePublicSiteTest, RefusesWhatIsNoSiteAndLeavesItAsItWas) {
    fs::create_directories(target());
    writeFile(target() / "notes.txt", "mine");
    writeFile(tmp / "plain", "a file");
    struct Case {
        fs::path into;
        const char* says;
    } cases[] = {
        {target(), "holds files that are not a site written by this program"},
        {tmp / "plain", "is a file, not a directory"},
        {tmp / "missing" / "site", "does not exist"},
        {"", "no directory was named"},
    };
    for (const Case& c : cases) {
        PublicSiteResult result = write(c.into);
        EXPECT_TRUE(contains(result.error, c.says)) << c.into << ": " << result.error;
    }
    EXPECT_EQ(namesIn(target()), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(readFile(tmp / "plain"), "a file");
    EXPECT_EQ(namesIn(tmp.path()), (std::set<std::string>{"data", "plain", "program", "site"}));
}

TEST_F(WritePublicSiteTest, ALinkToASiteKeepsLinkingToTheNewOne) {
    ASSERT_TRUE(write(target()).ok());
    fs::create_symlink(target(), tmp / "published");
    writeFile(target() / "stale.html", "from before");
    PublicSiteResult result = write(tmp / "published");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(fs::is_symlink(tmp / "published"));
    EXPECT_FALSE(fs::exists(target() / "stale.html"));
    EXPECT_TRUE(fs::exists(tmp / "published" / "index.html"));
}

}  // namespace
}  // namespace tip
