// The demo data set's project listing as a PDF document, read back with pdftotext: its
// texts stand where a PCL 5 printer puts them. The positions are worked out from the
// listing's stream: landscape Letter, the logical page 14.4 points from the paper's
// left edge, sixteen-pitch text (72/16.66 points a column, column c from 1), lines 9
// points apart (each line ends with an advance of 6/48 inch and sets the motion index
// back to 0). The first line of a page stands at the half-inch top margin plus 3/4 of
// the motion index in force when the page began: 12 points at the opening reset (page
// 1), 0 at a form feed (later pages). Page 1 advances 4 lines before its heading, even
// pages 2 and odd pages after the first 6.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/pdf_words.h"
#include "platform/pdf_writer.h"
#include "reports/listing_job.h"
#include "storage/load_data_set.h"
#include "support/test_support.h"

namespace tip {
namespace {

constexpr double PageLeft = 14.4;
constexpr double Column = 72 / 16.66;
constexpr double Line = 9;
// Courier: an advance of 600 and a descent of 157 in an em of 1000 (its standard
// metrics, which pdftotext measures by); the size of the text is the one whose advance
// is a column.
constexpr double Descent = Column / 600 * 157;
constexpr double Tolerance = Column / 10;

double columnX(int column) {
    return PageLeft + (column - 1) * Column;
}

struct Placed {
    int page;  // from 1
    const char* text;
    int column;
    double baseline;
};

constexpr double Page1Top = 36 + 0.75 * 12 + 4 * Line;  // the date and the first heading
constexpr double EvenTop = 36 + 2 * Line;
constexpr double OddTop = 36 + 6 * Line;

// The heading of the grid, 4 lines below the first line on page 1 (three heading lines
// and the division's name) and 2 below it on later pages; its rows are:
// 1 top rule, 2 "  TIP #" at 9 and "Project Description" at 30, 3 rule, 4 "PIN or ID#"
// at 9 and "Program Years (Federal Fiscal Years)" at 95, 5 rule, 6 "Proj. Type" at 9 and
// "Fund Source" at 61, 7 "5-Year" at 74 and the year headings from 82 at 9 columns,
// 8 " Let Date" at 9, "Municipality, ..." at 20, "   Phase" at 61, "Other Notes" at 151,
// 9 double rule; the first project's block follows.
double gridRow(double top, int headingLines, int row) {
    return top + (headingLines + row - 1) * Line;
}

std::vector<Placed> expectedTexts() {
    double p1 = Page1Top;
    return {
        {1, "12-15-2026", 9, p1},
        // Centred between columns 9 and 169: 9 + (160 - 37) / 2 = 70.5, halves to even.
        {1, "Corvane", 70, p1},
        {1, "Brenmore", 9, p1 + 3 * Line},
        {1, "TIP", 11, gridRow(p1, 4, 2)},
        {1, "Description", 38, gridRow(p1, 4, 2)},
        {1, "PIN", 9, gridRow(p1, 4, 4)},
        {1, "Program", 95, gridRow(p1, 4, 4)},
        {1, "Proj.", 9, gridRow(p1, 4, 6)},
        {1, "Fund", 61, gridRow(p1, 4, 6)},
        {1, "5-Year", 74, gridRow(p1, 4, 7)},
        {1, "Commit'd", 82, gridRow(p1, 4, 7)},
        {1, "2nd", 100, gridRow(p1, 4, 7)},
        {1, "Let", 10, gridRow(p1, 4, 8)},
        {1, "Municipality,", 20, gridRow(p1, 4, 8)},
        {1, "Phase", 64, gridRow(p1, 4, 8)},
        {1, "Total", 75, gridRow(p1, 4, 8)},
        {1, "Notes", 157, gridRow(p1, 4, 8)},
        {1, "BR2", 9, gridRow(p1, 4, 10)},
        {1, "Reconstruct", 20, gridRow(p1, 4, 10)},
        {1, "Res.", 145, gridRow(p1, 4, 10)},
        // "Project Listings (Continued)  Page  2 " is 38 long: centred at 9 + 61 = 70.
        {2, "12-15-2026", 9, EvenTop},
        {2, "(Continued)", 87, EvenTop},
        {2, "TIP", 11, gridRow(EvenTop, 2, 2)},
        {2, "Let", 10, gridRow(EvenTop, 2, 8)},
        {3, "(Continued)", 87, OddTop},
        {3, "TIP", 11, gridRow(OddTop, 2, 2)},
        {3, "Notes", 157, gridRow(OddTop, 2, 8)},
    };
}

class ListingPdf : public testing::Test {
  protected:
    void SetUp() override {
        loadDataSet(data, environment);
        ListingJob job;
        job.settings = data.settings.print;
        job.settings.individualPages = false;
        FormattedListing listing = formatListingJob(data, environment, job);
        ASSERT_EQ(listing.result.status, ListingJobStatus::Delivered);
        lastPage = listing.result.lastPage;
        std::string refusal;
        std::optional<std::string> pdf = PdfRenderer().pdf(listing.bytes, refusal);
        ASSERT_TRUE(pdf) << refusal;
        test::writeFile(tmp / "listing.pdf", *pdf);
        pages = test::readPdfWords(tmp / "listing.pdf");
    }

    test::TempDir tmp;
    Environment environment = test::environmentFor(test::demoPath(), tmp / "program");
    DataSet data;
    int lastPage = 0;
    std::vector<test::PdfPage> pages;
};

TEST_F(ListingPdf, EveryPageIsLandscapeLetter) {
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(lastPage));
    for (const test::PdfPage& page : pages) {
        EXPECT_EQ(page.width, 792);
        EXPECT_EQ(page.height, 612);
    }
}

TEST_F(ListingPdf, TextsStandAtTheirColumnsAndLines) {
    ASSERT_GE(pages.size(), 3u);
    for (const Placed& expected : expectedTexts()) {
        double x = columnX(expected.column);
        double footY = expected.baseline + Descent;
        const test::PdfWord* nearest = nullptr;
        double nearestDistance = std::numeric_limits<double>::infinity();
        for (const test::PdfWord& word : pages[static_cast<std::size_t>(expected.page - 1)].words) {
            if (word.text != expected.text) continue;
            double distance = std::hypot(word.xMin - x, word.yMax - footY);
            if (distance < nearestDistance) {
                nearest = &word;
                nearestDistance = distance;
            }
        }
        SCOPED_TRACE(std::string(expected.text) + " on page " + std::to_string(expected.page));
        ASSERT_TRUE(nearest) << "not on the page";
        EXPECT_NEAR(nearest->xMin, x, Tolerance) << "column " << expected.column;
        EXPECT_NEAR(nearest->yMax - Descent, expected.baseline, Tolerance);
        // Each character fills one column.
        EXPECT_NEAR(nearest->xMax - nearest->xMin,
                    static_cast<double>(std::string_view(expected.text).size()) * Column,
                    Tolerance);
    }
}

}  // namespace
}  // namespace tip
