// The text primitives every reader, writer and report is built on.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "text/fixed_columns.h"
#include "text/line_reader.h"
#include "text/list_items.h"
#include "text/number_format.h"
#include "text/numbers.h"
#include "text/print_zones.h"

namespace tip {
namespace {

// Pins the exact results of the text helpers: bytes cut into lines, lines cut into items or
// columns, text read as numbers, numbers written as text, and a code page mapped to UTF-8 and
// back. Most tests run a table of inputs and expected results through one loop and print the input
// when a row fails, so the bad row can be told. The tests share no state and can run in any order.
// The helper here drains a LineReader and copies each line into a string, so that whole vectors
// can be compared.
std::vector<std::string> allLines(std::string_view bytes) {
    std::vector<std::string> lines;
    LineReader reader(bytes);
    // Asked before the first next, so empty input gives no lines at all instead of one empty line.
    while (!reader.atEnd())
        lines.emplace_back(reader.next());
    return lines;
}

TEST(LineReader, TakesCrLfLfAndCrAloneAndNoLineAfterTheLastEnd) {
    // The last line needs no line end: "c" still counts.
    EXPECT_EQ(allLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(allLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(allLines("\r\n\r\n"), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(allLines("").empty());
    // Lines ended by CR alone, as some editors save them.
    EXPECT_EQ(allLines("a\rb\r\rc\r"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(allLines("a\rb\r\n"), (std::vector<std::string>{"a", "b"}));
    // Every kind mixed, a CR alone before an LF further on, and an LF before a CR.
    EXPECT_EQ(allLines("a\rb\rc\nd\r\ne"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // The first CR ends "a", and the CR LF after it is one end that closes an empty line. An LF
    // followed by a CR is not a pair, so after "b" the CR closes another empty line.
    EXPECT_EQ(allLines("a\r\r\nb\n\rc"), (std::vector<std::string>{"a", "", "b", "", "c"}));
}

TEST(LineReader, CountsLinesAndSeesBlankRest) {
    LineReader reader("one\r\ntwo\r\n  \r\n\r\n");
    reader.next();
    EXPECT_EQ(reader.lineNumber(), 1);
    EXPECT_FALSE(reader.restIsBlank());
    reader.next();
    EXPECT_EQ(reader.lineNumber(), 2);
    // Two more lines remain here, but they hold only spaces and line ends, so a blank rest does
    // not mean that the reader is at its end.
    EXPECT_TRUE(reader.restIsBlank());
}

// Blanks around an unquoted item are dropped, those inside quotes are kept, and a comma inside
// quotes does not split. Text between a closing quote and the next comma is lost, an unclosed
// quote runs to the line end, and a backslash is an ordinary character. An empty line is one empty
// item, and a trailing comma adds an empty item.
TEST(ListItems, SplitAsTheFilesAreRead) {
    struct Case {
        std::string line;
        std::vector<std::string> items;
    } cases[] = {{"a,b", {"a", "b"}},
                 {"", {""}},
                 {"\"x, y\",z", {"x, y", "z"}},
                 {"   lead,  trail   ,", {"lead", "trail", ""}},
                 {"\" kept \",b", {" kept ", "b"}},
                 {"\"q\" junk,b", {"q", "b"}},
                 {"\"open, to the end", {"open, to the end"}},
                 {"   ,STP, 1.5 ,C", {"", "STP", "1.5", "C"}},
                 {"1,\"\\north.dat\"", {"1", "\\north.dat"}}};
    for (const Case& c : cases) {
        std::vector<std::string> items;
        for (std::string_view item : splitListItems(c.line))
            items.emplace_back(item);
        EXPECT_EQ(items, c.items) << c.line;
    }
}

TEST(NumberItems, EndAtBlanksAndCommas) {
    auto split = [](std::string_view line) {
        std::vector<std::string> items;
        for (std::string_view item : splitNumberItems(line))
            items.emplace_back(item);
        return items;
    };
    EXPECT_EQ(split(" 1             0             3 "), (std::vector<std::string>{"1", "0", "3"}));
    // Blanks next to a comma belong to that one separator, so "1 , 2" is two items, while two
    // commas in a row enclose an empty one.
    EXPECT_EQ(split("1 , 2,,3"), (std::vector<std::string>{"1", "2", "", "3"}));
    EXPECT_EQ(split("-1 "), (std::vector<std::string>{"-1"}));
    // A blank line has no number items, whereas splitListItems gives one empty item for an empty
    // line.
    EXPECT_TRUE(split("   ").empty());
}

TEST(ListItemReader, HandsOnTheRestOfTheLine) {
    ListItemReader reader("1,2,3, 4");
    reader.next();
    reader.next();
    // The rest starts right after the second comma and keeps its inner blank untrimmed.
    EXPECT_EQ(reader.rest(), "3, 4");
    reader.next();
    reader.next();
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.rest(), "");

    ListItemReader trailing("a,");
    trailing.next();
    // The comma after "a" announces one more, empty, item. An empty rest is therefore no proof of
    // the end; only atEnd tells the two apart.
    EXPECT_FALSE(trailing.atEnd());
    EXPECT_EQ(trailing.rest(), "");
}

// The two numbers are the first and last column, both included, not a start and a length: 2 to 4
// of "abcdef" is "bcd". A range partly or wholly past the line end is cut short or empty, not an
// error.
TEST(FixedColumns, CountFromOneAndClipAtTheLineEnd) {
    EXPECT_EQ(columns("abcdef", 2, 4), "bcd");
    EXPECT_EQ(columns("abcdef", 5, 9), "ef");
    EXPECT_EQ(columns("abc", 5, 9), "");
    EXPECT_EQ(columnsFrom("abcdef", 4), "def");
    EXPECT_EQ(columnsFrom("abc", 4), "");
    EXPECT_EQ(columnsTrimmed(" 1  STP     12.500", 5, 12), "STP");
}

// There is no failure result: text without a leading number reads as 0, so "A12" and "0" cannot be
// told apart. An exponent mark without digits is left out, which makes "1e" 1.
TEST(LeadingNumber, ReadsFromTheStartAndStopsAtTheFirstMisfit) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12", 12}, {"  12A", 12}, {"12.5x", 12.5}, {"A12", 0}, {"", 0},
                 {"-3", -3}, {".5", 0.5},   {"1e2", 100},    {"1e", 1},  {"+4", 4},
                 {"1 2", 1}, {"100", 100},  {"9B", 9},       {"-", 0},   {"0012", 12}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
    EXPECT_EQ(leadingInteger(" 80"), 80);
    EXPECT_EQ(leadingInteger("7.9"), 7);
    // A value too large for an int is held at the largest int instead of overflowing.
    EXPECT_EQ(leadingInteger("1e30"), 2147483647);
}

// Unlike leadingNumber, the whole item must be a number once outer blanks are gone, so "1.5x" is
// refused, not read as 1.5. The words "inf" and "nan" are refused too, as is "1e99", which lies
// beyond the range of a float.
TEST(ParseAmount, TellsNumbersFromText) {
    struct Case {
        const char* item;
        std::optional<float> value;
    } cases[] = {{" 1.5 ", 1.5f},       {".25", 0.25f},        {"-2", -2.0f},
                 {"1e3", 1000.0f},      {"+1", 1.0f},          {"1.", 1.0f},
                 {"abc", std::nullopt}, {"", std::nullopt},    {"1.5x", std::nullopt},
                 {"inf", std::nullopt}, {"nan", std::nullopt}, {".", std::nullopt},
                 {"-", std::nullopt},   {"1 2", std::nullopt}, {"1e99", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(parseAmount(c.item), c.value) << c.item;
    // The short form gives parseAmount's value or nothing, never another value.
    for (const Case& c : cases) {
        std::optional<float> shortValue = parseShortAmount(c.item);
        // For the rows that expect nothing, only nothing passes, since an optional holding a value
        // never equals an empty one.
        EXPECT_TRUE(!shortValue || shortValue == c.value) << c.item;
    }
    // Exponents, ten digits and four decimals are left to parseAmount, so an empty result here
    // does not mean that the text is no number.
    for (const char* other : {"1e3", "1234567890", "1.2345", "1.5x", "", "."})
        EXPECT_EQ(parseShortAmount(other), std::nullopt) << other;
    EXPECT_EQ(parseShortAmount(" -999999999 "), -999999999.0f);
    EXPECT_EQ(parseShortAmount("12.345"), 12.345f);
}

// Seven digits still fit the plain form, so 1234567 stays as it is, while 12345678 is rounded to
// 1.234568E+07. At the small end .001 is plain but 0.0005 becomes 5E-04.
TEST(FormatGeneral, SevenSignificantDigitsWithoutLeadingZero) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.5f, "1.5"},
                 {0.25f, ".25"},
                 {-0.25f, "-.25"},
                 {-2.0f, "-2"},
                 {3.0f, "3"},
                 {0.0f, "0"},
                 {100.0f, "100"},
                 {1.235f, "1.235"},
                 {123.456f, "123.456"},
                 {0.1f, ".1"},
                 {0.001f, ".001"},
                 {1234567.0f, "1234567"},
                 {12345678.0f, "1.234568E+07"},
                 {1e7f, "1E+07"},
                 {0.0005f, "5E-04"},
                 {9999.999f, "9999.999"},
                 {3.3f, "3.3"},
                 {1.0f / 3.0f, ".3333333"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatGeneral(c.value), c.text) << c.value;
}

TEST(AsNumber, BlankBeforeUnlessNegativeAndBlankAfter) {
    EXPECT_EQ(asNumber(1.5f), " 1.5 ");
    EXPECT_EQ(asNumber(0.25f), " .25 ");
    EXPECT_EQ(asNumber(-2.0f), "-2 ");
    EXPECT_EQ(asNumber(0.0f), " 0 ");
    EXPECT_EQ(asNumber(5), " 5 ");
    EXPECT_EQ(asNumber(-1), "-1 ");
}

// The zeros after the point fix the number of decimals. A 0 before the point forces a digit there
// and a # does not, so 0 is "0.000" under "###0.000" but ".000" under ".000". The places before
// the point are a minimum: 1234.5678 keeps all four integer digits under "##0.000". A negative
// value that rounds to zero loses its minus.
TEST(FormatMask, RoundsHalfAwayFromZeroOnTheShownValue) {
    struct Case {
        float value;
        const char* mask;
        const char* text;
    } cases[] = {{0.5f, ".000", ".500"},
                 {1.23456f, "#0.000", "1.235"},
                 {-2.0f, ".000", "-2.000"},
                 {-0.5f, ".000", "-.500"},
                 {12.6f, "####0", "13"},
                 {2.5f, "####0", "3"},
                 {-2.5f, "####0", "-3"},
                 {5.25f, "###0.000", "5.250"},
                 {123.4f, "###0.000", "123.400"},
                 {0.0f, "###0.000", "0.000"},
                 {0.0f, ".000", ".000"},
                 {1234.5678f, "##0.000", "1234.568"},
                 {0.0004f, "#0.000", "0.000"},
                 {-0.0004f, "#0.000", "0.000"},
                 // 1.0005 is held just below 1.0005; a user who typed it sees 1.001.
                 {1.0005f, "#0.000", "1.001"},
                 {0.0625f, "#0.000", "0.063"},
                 {99999.5f, "####0", "100000"},
                 {12.6f, "###0.000", "12.600"},
                 {9.9995f, "#0.000", "10.000"},  // the carry reaches a new integer digit
                 {0.00049f, ".000", ".000"},
                 {3.4e38f, "####0", "340000000000000000000000000000000000000"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

// A single is shown from the shortest decimal that reads back as it (worked out by
// trying 1 to 9 significant digits), rounded once: no seven-digit form in between,
// which cut the third decimal of figures from 10 000 up and rounded some below twice.
TEST(FormatMask, RoundsTheShortestDecimalOfTheSingleOnce) {
    struct Case {
        // Must stay a float, because the type decides which shortest decimal is used. As a double,
        // 79102.867f is 79102.8671875 and would show as 79102.867, not 79102.870.
        float value;
        const char* text;  // with "###0.000"
    } cases[] = {
        {14230.133f, "14230.133"},  // 14230.1328125; seven digits gave 14230.130
        {23354.258f, "23354.258"},  // 23354.2578125; seven digits gave 23354.260
        {12345.678f, "12345.678"},  // 12345.677734375
        // 159.27845764 reads back from 159.27846; seven digits 159.2785 gave 159.279.
        {159.2784576f, "159.278"},
        {1.2344999f, "1.234"},   // 1.23449993, read back from 1.2344999; not 1.2345
        {254.3405f, "254.341"},  // 254.34049988 reads back from 254.3405: the half goes up
        // From 65 536 up a single is a 128th apart: 79102.8671875 and 108140.96875 read
        // back from 79102.87 and 108140.97.
        {79102.867f, "79102.870"},
        {108140.969f, "108140.970"},
        {-14230.133f, "-14230.133"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMask(c.value, "###0.000"), c.text) << c.value;
}

// A value worked out in double is shown from its own shortest decimal, not a single's.
TEST(FormatMask, RoundsTheShortestDecimalOfADoubleOnce) {
    // Infinity has no decimal to round and comes out as zero in the mask's form.
    struct Case {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {79102.867, "###0.000", "79102.867"},
        {108140.969, "###0.000", "108140.969"},
        {123456789.123, "##0.000", "123456789.123"},
        {0.1 + 0.2, ".000", ".300"},  // 0.30000000000000004
        {2.0005, "#0.000", "2.001"},  // held just below, read back from 2.0005
        {-0.0004, "#0.000", "0.000"},
        {1e20, "####0", "100000000000000000000"},
        {999.5, "#####", "1000"},
        {-2.5, "#0", "-3"},
        {std::numeric_limits<double>::infinity(), "##0.000", "0.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

// Two roundings happen here: 1.2344999 becomes 1.234500 at seven digits and then 1.235, where
// formatMask rounds once and shows 1.234.
TEST(RoundAmount, ThreeDecimalsAsTheShownValue) {
    struct Case {
        float value;
        float rounded;
    } cases[] = {{1.23456f, 1.235f},
                 {0.5f, 0.5f},
                 {1.0005f, 1.001f},
                 {-2.0004f, -2.0f},
                 {0.0004f, 0.0f},
                 {2.0625f, 2.063f},
                 {1000.0001f, 1000.0f},
                 {12.345f, 12.345f},
                 {0.0f, 0.0f},
                 {-1.2345f, -1.235f},
                 {5e9f, 5e9f},
                 // The amounts the division files hold come from the seven digits of
                 // the general form, as they always have, not from the masks' decimal.
                 {159.2784576f, 159.279f},
                 {1.2344999f, 1.235f}};
    for (const Case& c : cases)
        EXPECT_EQ(roundAmount(c.value), c.rounded) << c.value;
}

TEST(RoundAmount, KeepsEveryThreeDecimalAmountAsItIs) {
    // Amounts typed with three decimals must survive any number of load/save rounds.
    for (int units = -20000; units <= 2000000; units += 7) {
        // Counts thousandths, so 12345 becomes 12.345. The step of 7 shares no factor with 1000,
        // so every ending from 000 to 999 comes up.
        float amount = static_cast<float>(units / 1000.0);
        ASSERT_EQ(roundAmount(amount), amount) << units;
        // The largest amount, about 2000.000, has seven digits, just what formatGeneral keeps;
        // larger three-decimal amounts could lose their last digit in the text.
        ASSERT_EQ(parseAmount(formatGeneral(amount)), amount) << units;
    }
}

// A zone is 14 characters wide. An item that fills its zone exactly gets no padding, but one of 15
// runs into the second zone, so 13 blanks follow and the next item starts after 28 characters. An
// empty item still uses up a zone, and the last item is not padded.
TEST(ZoneLine, EachItemStartsAtTheNextZoneAfterTheOneBefore) {
    EXPECT_EQ(ZoneLine().add(" 1 ").add(" 0 ").text(), " 1 " + std::string(11, ' ') + " 0 ");
    std::string fourteen(14, 'x');
    EXPECT_EQ(ZoneLine().add(fourteen).add("y").text(), fourteen + "y");
    EXPECT_EQ(ZoneLine().add(fourteen + "x").add("y").text(),
              fourteen + "x" + std::string(13, ' ') + "y");
    EXPECT_EQ(ZoneLine().add("").add("y").text(), std::string(14, ' ') + "y");
    EXPECT_EQ(ZoneLine().add("N12").add("Location").add("Nowhere").text(),
              "N12" + std::string(11, ' ') + "Location" + std::string(6, ' ') + "Nowhere");
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // The counter is an int because a byte would wrap before reaching 256. The first byte added is
    // a NUL, so the text has to travel as a std::string with its length.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string utf8 = codePageToUtf8(all);
    EXPECT_EQ(utf8ToCodePage(utf8), all);
}

TEST(CodePage, NamedCharacters) {
    EXPECT_EQ(codePageToUtf8("\x80"), "\xE2\x82\xAC");  // the euro sign
    EXPECT_EQ(codePageToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(utf8ToCodePage("\xE2\x80\x93"), "\x96");  // en dash
    std::string bad;
    EXPECT_EQ(utf8ToCodePage("ok \xE2\x9C\x93", &bad), std::nullopt);  // a check mark
    // The whole three-byte character is reported, not just its first byte.
    EXPECT_EQ(bad, "\xE2\x9C\x93");
    EXPECT_EQ(utf8ToCodePage("\xC3"), std::nullopt);  // cut short
}

}  // namespace
}  // namespace tip
