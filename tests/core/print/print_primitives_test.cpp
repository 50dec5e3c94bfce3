// The print engine's primitives: PCL sequences, centring, the date stamp, the page
// selection, the start page and the table number formats.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "print/print_codes.h"
#include "reports/date_stamp.h"
#include "reports/page_selection.h"
#include "reports/table_formats.h"

namespace tip {
namespace {

const std::string Esc = "\x1b";

TEST(PrintCodes, FontsAndMotionAsThePrinterTakesThem) {
    // The interpreter's tests count two skipped pieces for each Pitch16 selection, so a change to
    // that text has to be made together with them. All three fonts finish by setting the motion
    // index to 0, after which line ends no longer move down the page.
    EXPECT_EQ(selectFontCodes(PrintFont::Pitch12),
              Esc + "(0U" + Esc + "(sp12h12vsb6T" + Esc + "&l0C");
    EXPECT_EQ(selectFontCodes(PrintFont::Pitch16),
              Esc + "(0U" + Esc + "(sp16.66h9.5vsb6d" + Esc + "&l0C");
    EXPECT_EQ(selectFontCodes(PrintFont::LineDraw),
              Esc + "(11U" + Esc + "(s0p16.67h8.5v0s0b0T" + Esc + "&l0C");
    // The index is raised for a single line end and then put back to 0, so the advance happens
    // once.
    EXPECT_EQ(advanceCodes(6), Esc + "&l6C\r\n" + Esc + "&l0C");
    EXPECT_EQ(formFeedCodes(), "\f\r\n");
    // Both results fit 290 less the argument: 290 - 200 = 90 and 290 - 300 = -10. A positive value
    // has a blank where a negative one has its sign.
    EXPECT_EQ(moveToFooterCodes(200), Esc + "&l 90C\r\n" + Esc + "&l0C");
    EXPECT_EQ(moveToFooterCodes(300), Esc + "&l-10C\r\n" + Esc + "&l0C");
    // The flag adds a printer reset and a line end in front; orientation and line spacing are the
    // same either way.
    EXPECT_EQ(listingOpeningCodes(true), Esc + "E\r\n" + Esc + "&l1O" + Esc + "&l8D");
    EXPECT_EQ(listingOpeningCodes(false), Esc + "&l1O" + Esc + "&l8D");
    EXPECT_EQ(tableOpeningCodes(), Esc + "&l1O" + Esc + "&l6D");
    EXPECT_EQ(std::string(1, pc8::topLeft), "\xDA");
    EXPECT_EQ(std::string(1, pc8::doubleCross), "\xD8");
}

// The column is the left bound plus half the room left over: 9 + (169 - 9 - 20) / 2 = 79. Rounding
// comes after the left bound is added. For 21 characters, 9 + 69.5 = 78.5 goes to 78, whereas
// rounding 69.5 first would give 79.
TEST(PrintCodes, CentringRoundsHalvesToEven) {
    EXPECT_EQ(centredColumn(20, 9, 169), 79);  // 9 + 70
    EXPECT_EQ(centredColumn(21, 9, 169), 78);  // 78.5 goes to 78
    EXPECT_EQ(centredColumn(23, 9, 169), 78);  // 77.5 goes to 78
    EXPECT_EQ(centredColumn(10, 9, 120), 60);  // 59.5 goes to 60
}

// Hours 0 and 12 both show as 12, and 14 becomes 2 without a leading zero, while month, day and
// minute keep two digits.
TEST(DateStamp, TwelveHourClock) {
    struct Case {
        DateTime now;
        bool showTime;
        const char* stamp;
    } cases[] = {
        {{2026, 12, 15, 0, 30}, true, "12-15-2026,  12:30 AM"},
        {{2026, 12, 15, 12, 5}, true, "12-15-2026,  12:05 PM"},
        {{2026, 3, 4, 14, 7}, true, "03-04-2026,  2:07 PM"},
        {{2026, 3, 4, 12, 0}, true, "03-04-2026,  12:00 PM"},
        {{2026, 3, 4, 11, 59}, true, "03-04-2026,  11:59 AM"},
        {{2026, 3, 4, 14, 7}, false, "03-04-2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateStamp(c.now, true, c.showTime), c.stamp);
    // With the date switched off the stamp is empty, even though the time is asked for.
    EXPECT_EQ(dateStamp({2026, 3, 4, 14, 7}, false, true), "");
}

// Blanks are dropped before reading, so "1 2" is page 12. An empty entry between two numbers stays
// in the list as 0, but a lone comma gives no pages. An entry that is too large is left out and
// does not count towards the highest.
TEST(PageSelection, ParsesAsTyped) {
    struct Case {
        const char* text;
        std::vector<int> pages;
        int highest;
    } cases[] = {
        {"2, 4", {2, 4}, 4}, {"3,5", {3, 5}, 5},  {"3,,5", {3, 0, 5}, 5}, {"  7  ", {7}, 7},
        {"1 2", {12}, 12},   {"", {}, 0},         {",", {}, 0},           {"2-4", {}, 0},
        {"a", {}, 0},        {"99999,3", {3}, 3},
    };
    for (const Case& c : cases) {
        PageList list = parsePageList(c.text);
        EXPECT_EQ(list.pages, c.pages) << c.text;
        EXPECT_EQ(list.highest, c.highest) << c.text;
    }
    std::string many;
    for (int i = 1; i <= 250; ++i)
        many += std::to_string(i) + ",";
    // The list stops at 200 pages; the rest of the 250 typed are dropped without an error.
    EXPECT_EQ(parsePageList(many).pages.size(), 200u);
}

// The start page of Specify Pages and of tip-batch's --start.
TEST(PageSelection, AStartPageIsOneWholeNumberFromOneUp) {
    // Stricter than the page list: blanks and tabs may surround the number, but "1 2" is refused
    // here, not joined to 12. The largest accepted value is the top of a 32-bit int, and one more
    // is refused instead of wrapping round.
    struct Case {
        const char* text;
        std::optional<int> page;
    };
    for (const Case& c : std::vector<Case>{
             {"1", 1},
             {"51", 51},
             {" 5", 5},
             {"\t12 ", 12},
             {"007", 7},
             {"2147483647", 2147483647},
             {"", std::nullopt},
             {"  ", std::nullopt},
             {"0", std::nullopt},
             {"-1", std::nullopt},
             {"+5", std::nullopt},
             {"1 2", std::nullopt},
             {"1.5", std::nullopt},
             {"5x", std::nullopt},
             {"0x10", std::nullopt},
             {"1e3", std::nullopt},
             {"2147483648", std::nullopt},
         }) {
        EXPECT_EQ(readPageNumber(c.text), c.page) << "'" << c.text << "'";
    }
}

// Pages up to the highest one listed are still formatted when they are not printed. The job ends
// at the first page past the highest, so an empty list, whose highest is 0, ends it at page 1.
TEST(PageSelection, GateForEachPage) {
    PageList list = parsePageList("2, 4");
    EXPECT_EQ(pageGate(list, 1), PageGate::Format);
    EXPECT_EQ(pageGate(list, 2), PageGate::Print);
    EXPECT_EQ(pageGate(list, 3), PageGate::Format);
    EXPECT_EQ(pageGate(list, 4), PageGate::Print);
    EXPECT_EQ(pageGate(list, 5), PageGate::EndJob);
    EXPECT_EQ(pageGate(parsePageList(""), 1), PageGate::EndJob);
    // The 0 left by the empty entry matches no page here; page 4 is unlisted but below 5.
    EXPECT_EQ(pageGate(parsePageList("3,,5"), 4), PageGate::Format);
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

TEST(TableFormats, TableAmount) {
    EXPECT_EQ(tableAmount(5.25f), "  5.250");
    EXPECT_EQ(tableAmount(123.4f), "123.400");
    EXPECT_EQ(tableAmount(0.0f), "    0");
    EXPECT_EQ(tableAmount(45.0f), " 45.000");
    EXPECT_EQ(tableAmount(1234.5f), "1234.500");
    EXPECT_EQ(tableAmount(14230.133f), "14230.133");  // not cut to seven digits
}

// With three places, a value that would round to 0.000 takes the short zero form instead. Whole
// amounts round halves up here: 23354.5 gives 23355, where the halves-to-even rule of the centring
// would give 23354.
TEST(TableFormats, DecimalsAmount) {
    EXPECT_EQ(decimalsAmount(12.6f, DecimalPlaces::None), "    13");
    EXPECT_EQ(decimalsAmount(12.6f, DecimalPlaces::Three), " 12.600");
    EXPECT_EQ(decimalsAmount(12.6f, DecimalPlaces{2}), " 12.600");  // only 0 asks for whole
    EXPECT_EQ(decimalsAmount(0.00005f, DecimalPlaces::Three), "    0");
    EXPECT_EQ(decimalsAmount(0.00005f, DecimalPlaces::None), "     0");
    EXPECT_EQ(decimalsAmount(5.0f, DecimalPlaces::Three), "  5.000");
    EXPECT_EQ(decimalsAmount(150.25f, DecimalPlaces::Three), "150.250");
    EXPECT_EQ(decimalsAmount(0.4f, DecimalPlaces::None),
              "     0");  // rounds to 0: a space, and one more below 1
    // The minus sign uses up one of the padding blanks, so the width stays at seven.
    EXPECT_EQ(decimalsAmount(-5.0f, DecimalPlaces::Three), " -5.000");
    EXPECT_EQ(decimalsAmount(23354.258f, DecimalPlaces::Three), "23354.258");
    EXPECT_EQ(decimalsAmount(23354.5f, DecimalPlaces::None), "   23355");
}

}  // namespace
}  // namespace tip
