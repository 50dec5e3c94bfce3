// The listing job on the basic fixture, whose listing has two pages (North County, then
// Regional Programs): where it goes, what it reads from the data directory and the
// clock, the pages asked for that the listing does not have, and the capital phase
// codes it leaves in the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "reports/listing_job.h"
#include "support/data_dir_test.h"
#include "support/recording_printers.h"

namespace tip {
namespace {

class ListingJobTest : public test::DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        env.printers = printers;
        job.settings.showDate = DateShown::Yes;
    }
    std::filesystem::path printFile() const { return env.currentDirectory / "tip.out"; }

    std::shared_ptr<test::RecordingPrinters> printers =
        std::make_shared<test::RecordingPrinters>(std::vector<InstalledPrinter>{{"Laser", "lp"}});
    ListingJob job;
};

TEST_F(ListingJobTest, ThePrintFileGetsTheHeadingsOfTheDataDirectoryAndTheClocksDate) {
    ListingJobResult result = runListingJob(data, env, job);
    EXPECT_EQ(result.status, ListingJobStatus::Delivered);
    EXPECT_EQ(result.lastPage, 2);
    std::string printed = test::readFile(printFile());
    EXPECT_NE(printed.find("Northland Regional Planning Council"), std::string::npos);
    EXPECT_NE(printed.find("12-15-2026"), std::string::npos);  // the fixed clock's day
    EXPECT_TRUE(printers->jobs.empty());
}

TEST_F(ListingJobTest, APrinterGetsTheFontsAheadOfTheListingOrTheJobSaysWhyNot) {
    write("fonts.dnl", "FONTS");
    job.outputTarget = "lp";
    EXPECT_EQ(runListingJob(data, env, job).status, ListingJobStatus::Delivered);
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_EQ(printers->jobs[0].title, "Project Listings");
    EXPECT_TRUE(
        printers->jobs[0].bytes.starts_with("FONTS\x1b"
                                            "E"));

    job.outputTarget = "gone";
    ListingJobResult result = runListingJob(data, env, job);
    EXPECT_EQ(result.status, ListingJobStatus::NotDelivered);
    EXPECT_EQ(result.error,
              "The printer 'gone' is not installed.  Choose a printer in Printer Setup and print "
              "again.");
    EXPECT_EQ(result.lastPage, 2);
    EXPECT_FALSE(std::filesystem::exists(printFile()));
}

TEST_F(ListingJobTest, PagesPastTheEndAreRefusedBeforeAnythingIsWrittenOnlyWhenAsked) {
    struct Case {
        bool individualPages;
        const char* pages;
        int startPage;
        ListingJobStatus refused;  // Delivered: taken
    };
    for (const Case& c : std::vector<Case>{
             {true, "1, 2", 0, ListingJobStatus::Delivered},
             {true, "1, 3", 0, ListingJobStatus::PagePastTheEnd},
             {false, "", 2, ListingJobStatus::Delivered},
             {false, "", 3, ListingJobStatus::StartPastTheEnd},
             // Pages listed in Specify Pages but not chosen there are not checked.
             {false, "7", 0, ListingJobStatus::Delivered},
         }) {
        std::string name = std::string(c.pages) + " from " + std::to_string(c.startPage);
        job.settings.individualPages = c.individualPages;
        job.pages = parsePageList(c.pages);
        job.startPage = c.startPage;
        std::filesystem::remove(printFile());
        job.pagesPastTheEnd = PagesPastTheEnd::Refuse;
        ListingJobResult result = runListingJob(data, env, job);
        EXPECT_EQ(result.status, c.refused) << name;
        EXPECT_EQ(result.lastPage, 2) << name;
        EXPECT_EQ(std::filesystem::exists(printFile()), c.refused == ListingJobStatus::Delivered)
            << name;

        std::filesystem::remove(printFile());
        job.pagesPastTheEnd = PagesPastTheEnd::Deliver;
        EXPECT_EQ(runListingJob(data, env, job).status, ListingJobStatus::Delivered) << name;
        EXPECT_TRUE(std::filesystem::exists(printFile())) << name;
    }
}

// The job's step: the phase codes of the projects it prints become capitals in the
// data, and only their divisions are marked for saving.
TEST_F(ListingJobTest, ALowerCasePhaseCodeBecomesCapitalAndMarksOnlyItsDivision) {
    int n10 = projectNumbered("N10");
    int r5 = projectNumbered("R5");
    data.project(n10).fundingRow(1).phase(3) = "c";
    data.project(n10).fundingRow(1).phase(2) = "rw";  // the letter alone stays
    data.project(r5).fundingRow(1).phase(2) = "p";
    job.subset = std::vector<std::string>{"N1", "N10"};  // R5 is not printed
    EXPECT_EQ(runListingJob(data, env, job).status, ListingJobStatus::Delivered);
    EXPECT_EQ(data.project(n10).fundingRow(1).phase(3), "C");
    EXPECT_EQ(data.project(n10).fundingRow(1).phase(2), "R");
    EXPECT_EQ(data.project(r5).fundingRow(1).phase(2), "p");
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_FALSE(data.division(2).modified);

    // The whole listing now: R5's code changes and its division is marked too, also
    // when the job is refused.
    job.subset.reset();
    job.startPage = 3;
    job.pagesPastTheEnd = PagesPastTheEnd::Refuse;
    EXPECT_EQ(runListingJob(data, env, job).status, ListingJobStatus::StartPastTheEnd);
    EXPECT_EQ(data.project(r5).fundingRow(1).phase(2), "P");
    EXPECT_TRUE(data.division(2).modified);
}

TEST_F(ListingJobTest, CapitalPhaseCodesMarkNothing) {
    EXPECT_EQ(runListingJob(data, env, job).status, ListingJobStatus::Delivered);
    EXPECT_FALSE(data.anyModified());
    EXPECT_EQ(data.project(projectNumbered("N1")).fundingRow(1).phase(2), "P");
}

// Formatting (the preview) leaves the data as it was, yet gives the bytes of the listing
// with capital codes, which the job then prints after its step: N1's "c" and "pe" print
// as the fixture's own C and P, in their cells and in the phase lines.
TEST_F(ListingJobTest, TheFormattedListingIsWhatTheJobPrintsAfterItsStep) {
    std::string capitals = formatListingJob(data, env, job).bytes;
    Project& n1 = data.project(projectNumbered("N1"));
    ASSERT_EQ(n1.fundingRow(1).phase(1), "C");
    ASSERT_EQ(n1.fundingRow(1).phase(2), "P");
    n1.fundingRow(1).phase(1) = "c";  // row 2 keeps its C: one phase line for both
    n1.fundingRow(1).phase(2) = "pe";

    EXPECT_EQ(formatListingJob(data, env, job).bytes, capitals);
    EXPECT_EQ(n1.fundingRow(1).phase(2), "pe");
    EXPECT_FALSE(data.anyModified());

    EXPECT_EQ(runListingJob(data, env, job).status, ListingJobStatus::Delivered);
    EXPECT_EQ(test::readFile(printFile()), capitals);
    EXPECT_EQ(n1.fundingRow(1).phase(1), "C");
    EXPECT_EQ(n1.fundingRow(1).phase(2), "P");
    EXPECT_TRUE(data.division(1).modified);
}

// Printing from the preview takes the step too, and delivers the bytes it was given.
TEST_F(ListingJobTest, PrintingAFormattedListingTakesTheStep) {
    data.project(projectNumbered("N1")).fundingRow(1).phase(2) = "p";
    FormattedListing formatted{{ListingJobStatus::Delivered, "", 2}, "formatted bytes"};
    EXPECT_EQ(printFormattedListing(data, env, job, formatted).status, ListingJobStatus::Delivered);
    EXPECT_EQ(test::readFile(printFile()), "formatted bytes");
    EXPECT_EQ(data.project(projectNumbered("N1")).fundingRow(1).phase(2), "P");
    EXPECT_TRUE(data.division(1).modified);
}

}  // namespace
}  // namespace tip
