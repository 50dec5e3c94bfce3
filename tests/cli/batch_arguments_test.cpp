// tip-batch's option values: the page lists and dates it takes, and the ones it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "batch_arguments.h"

namespace tip::batch {
namespace {

// Feeds literal option texts to the readers of page lists, dates and times, days, revision numbers
// and table choices, and checks what each returns. A refusal shows as an empty result;
// readTableChoices also hands back the refused word through its second argument. The accepted and
// refused texts stand in tables that a loop walks, so a new rule is usually one more row. The
// tests share no state and open no data directory.
TEST(BatchArguments, APageListIsPageNumbersFromOneUpBetweenCommas) {
    struct Case {
        std::string text;
        std::vector<int> pages;  // empty: refused
    };
    // Builds "1,2,...,200", a list of 200 numbers. It is taken below, and the same list with
    // ",201" added is refused. Since 2147483647 alone is accepted, what is limited is how many
    // pages are listed, not how high they go.
    std::string twoHundred = "1";
    for (int i = 2; i <= 200; ++i)
        twoHundred += "," + std::to_string(i);
    // Blanks around a number are dropped, and order and repeats are kept: "5,3,5" gives 5, 3, 5.
    // One bad item refuses the whole list, so "2,4," is not read as 2 and 4. The largest int is
    // taken and the number after it is refused instead of wrapping round.
    for (const Case& c : std::vector<Case>{
             {"2, 4", {2, 4}},
             {" 7 ", {7}},
             {"5,3,5", {5, 3, 5}},
             {"007", {7}},
             {"2147483647", {2147483647}},
             {"", {}},
             {" ", {}},
             {"0", {}},
             {"-5,abc", {}},
             {"+3", {}},
             {"1 2", {}},
             {"3,,5", {}},
             {"2,4,", {}},
             {",", {}},
             {"2-4", {}},
             {"1.5", {}},
             {"2147483648", {}},
             {"99999999999999999999", {}},
         }) {
        std::optional<PageList> list = readPageNumbers(c.text);
        if (c.pages.empty()) {
            EXPECT_FALSE(list) << "'" << c.text << "'";
            continue;
        }
        // ASSERT stops the test here, because the next lines dereference the optional.
        ASSERT_TRUE(list) << "'" << c.text << "'";
        EXPECT_EQ(list->pages, c.pages) << "'" << c.text << "'";
        EXPECT_EQ(list->highest, *std::max_element(c.pages.begin(), c.pages.end()));
    }
    ASSERT_TRUE(readPageNumbers(twoHundred));
    EXPECT_EQ(readPageNumbers(twoHundred)->pages.size(), 200u);
    EXPECT_FALSE(readPageNumbers(twoHundred + ",201"));
}

TEST(BatchArguments, NowIsADateOfTheCalendarAndATimeOfTheDay) {
    struct Case {
        const char* text;
        bool taken;
    };
    // Fields have a fixed width and hold digits alone. "2026- 1-15T14:07" has the right length and
    // separators, so it takes a check of each digit to refuse it.
    for (const Case& c : std::vector<Case>{
             {"2026-12-15T14:07", true},  {"2026-01-31T00:00", true},
             {"2026-04-30T23:59", true},  {"2024-02-29T10:00", true},  // divisible by 4
             {"2000-02-29T10:00", true},                               // divisible by 400
             {"2026-02-28T10:00", true},  {"2026-02-29T10:00", false},
             {"2100-02-29T10:00", false},  // divisible by 100, not by 400
             {"2026-02-31T10:00", false}, {"2026-04-31T10:00", false},
             {"2026-13-01T10:00", false}, {"2026-00-10T10:00", false},
             {"2026-12-00T10:00", false}, {"2026-12-15T24:00", false},
             {"0000-01-01T00:00", false}, {"2026-12-15T14:60", false},
             {"2026-12-15 14:07", false}, {"2026-12-15T14:07Z", false},
             {"2026-1-15T14:07", false},  {"2026-+1-15T14:7", false},
             {"2026- 1-15T14:07", false}, {"", false},
         }) {
        std::optional<DateTime> t = readDateTime(c.text);
        EXPECT_EQ(t.has_value(), c.taken) << c.text;
    }
    // Five different values, so that two fields swapped in the reader would show.
    std::optional<DateTime> t = readDateTime("2024-02-29T09:05");
    ASSERT_TRUE(t);
    EXPECT_EQ(std::vector<int>({t->year, t->month, t->day, t->hour, t->minute}),
              std::vector<int>({2024, 2, 29, 9, 5}));
}

// --since takes a day alone, in the one form; --revision a number from 1 up, digits alone.
TEST(BatchArguments, SinceIsADayAndRevisionANumberFromOne) {
    struct Case {
        const char* text;
        bool taken;
    };
    // Unlike a page list, a day is not trimmed: " 2026-12-15" is refused.
    for (Case c : {Case{"2026-12-15", true},
                   {"2024-02-29", true},
                   {"2026-02-29", false},
                   {"2026-12-32", false},
                   {"2026-13-01", false},
                   {"2026-2-01", false},
                   {"2026-12-15T00:00", false},
                   {" 2026-12-15", false},
                   {"", false},
                   {"15/12/2026", false}}) {
        EXPECT_EQ(readDay(c.text).has_value(), c.taken) << c.text;
    }
    // Leading zeros do not make the number octal: "0042" is 42. Eighteen nines still fit a 64-bit
    // signed integer; the nineteen nines below exceed its maximum, 9223372036854775807, and are
    // refused.
    EXPECT_EQ(readRevisionNumber("1"), 1);
    EXPECT_EQ(readRevisionNumber("0042"), 42);
    EXPECT_EQ(readRevisionNumber("999999999999999999"), 999999999999999999LL);
    for (const char* bad : {"0", "", "-1", "+1", "1.0", " 1", "abc", "9999999999999999999"})
        EXPECT_FALSE(readRevisionNumber(bad)) << bad;
}

TEST(BatchArguments, TableChoicesAreTheDialogsBoxesOrDocument) {
    std::string refused;
    // A word and numbers may be mixed, in any order.
    std::optional<TableSelection> selection = readTableChoices({"document", "6", "2"}, refused);
    ASSERT_TRUE(selection);
    for (int choice = 1; choice <= table_choice::Count; ++choice) {
        // Choices 6 and 2 are given by number, so 1, 3, 4 and 7 must come from "document". Choice
        // 5 belongs to neither and stays off.
        bool expected = choice <= 4 || choice == 6 || choice == 7;
        EXPECT_EQ(selection->has(choice), expected) << choice;
    }
    for (const char* bad : {"0", "10", "1.5", "+3", " 3", "", "Document"}) {
        // Cleared on each pass so that the word left by the previous one cannot satisfy the check.
        // The valid "1" ahead of the bad word does not save the list, and "Document" shows that
        // case counts.
        refused.clear();
        EXPECT_FALSE(readTableChoices({"1", bad}, refused)) << bad;
        EXPECT_EQ(refused, bad);
    }
}

}  // namespace
}  // namespace tip::batch
