// The description between stored lines and the box text, and its normalisation.
#include <gtest/gtest.h>

#include "editing/description.h"
#include "editing/normalise_description.h"

namespace tip {
namespace {

// The count is raised before it is used as an index, so the first line is number 1 and the count
// ends at the number of lines.
Project withLines(std::initializer_list<const char*> lines) {
    Project p;
    for (const char* line : lines)
        p.descriptionLine(++p.descriptionCount) = line;
    return p;
}

// Copies only the first descriptionCount entries, so unused slots never enter a comparison.
std::vector<std::string> storedLines(const Project& p) {
    return {p.descriptionLines.begin(), p.descriptionLines.begin() + p.descriptionCount};
}

// The blanks ending "Widen road  " shrink to the single blank that joins two lines. An empty
// stored line becomes a paragraph break, which is also where FirstParagraph stops.
TEST(ShowDescription, JoinsLinesAndKeepsParagraphBreaks) {
    Project p = withLines({"Widen road  ", "from A to B", "", "Phase two"});
    EXPECT_EQ(showDescription(p, DescriptionPart::Whole),
              "Widen road from A to B\r\n\r\nPhase two");
    EXPECT_EQ(showDescription(p, DescriptionPart::FirstParagraph), "Widen road from A to B");
}

// A line holds 40 characters. "Reconstruct the intersection of Main" has 36 and " Street" would
// make 43, so the break falls before "Street". A word of 45 letters is cut into 40 and 5. Blanks
// at a break disappear while those inside a line stay, and line ends closing the text add no empty
// lines.
TEST(WrapDescription, BreaksAfterTheLastWholeWordThatFits) {
    std::string forty(40, 'a');
    struct Case {
        std::string text;
        LineBreaks lineBreaks;
        std::vector<std::string> lines;
    } cases[] = {
        {"  The quick brown fox  ", LineBreaks::AsCharacters, {"The quick brown fox"}},
        {forty + " b", LineBreaks::AsCharacters, {forty, "b"}},
        {"Reconstruct the intersection of Main Street and Lake Road with new signals",
         LineBreaks::AsCharacters,
         {"Reconstruct the intersection of Main", "Street and Lake Road with new signals"}},
        {std::string(45, 'w'),
         LineBreaks::AsCharacters,
         {std::string(40, 'w'), std::string(5, 'w')}},
        {"a    b", LineBreaks::AsCharacters, {"a    b"}},
        {forty + "   b", LineBreaks::AsCharacters, {forty, "b"}},
        {"Widen road from A to B\r\n\r\nPhase two",
         LineBreaks::EndLines,
         {"Widen road from A to B", "", "Phase two"}},
        {"One\r\nTwo\r\n\r\n", LineBreaks::EndLines, {"One", "Two"}},
        {"", LineBreaks::AsCharacters, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapDescription(c.text, c.lineBreaks), c.lines) << c.text;
}

// The text survives the round trip but the division into lines does not: the first two lines join
// into 22 characters, which fit on one.
TEST(StoreDescription, StoredLinesShowAgainAsTheSameText) {
    Project p = withLines({"Widen road", "from A to B", "", "Phase two"});
    Project copy;
    ASSERT_TRUE(storeDescription(copy, showDescription(p, DescriptionPart::Whole)));
    EXPECT_EQ(storedLines(copy),
              (std::vector<std::string>{"Widen road from A to B", "", "Phase two"}));
}

TEST(StoreDescription, TwentyOneLinesFitAndMoreAreCut) {
    // With 39 letters no two words can share a line, so each of the 21 words takes its own.
    std::string word(39, 'x');
    std::string text;
    for (int i = 0; i < 21; ++i)
        text += word + " ";
    EXPECT_TRUE(descriptionFits(text));
    // The last word, its blank and "y" make 41 characters, so "y" needs a 22nd line.
    EXPECT_FALSE(descriptionFits(text + "y"));

    Project p;
    // A false result still stores the first 21 lines; only "tail" is lost.
    EXPECT_FALSE(storeDescription(p, text + "tail"));
    EXPECT_EQ(p.descriptionCount, 21);
    EXPECT_EQ(p.descriptionLine(21), word);
    EXPECT_STREQ(
        DescriptionTruncatedMessage,
        "You are only allowed  21 project description lines.  The description has been truncated.");
}

// Entries of replaced and by at the same position describe one replacement, so both lists must
// have equal length.
struct NormaliseCase {
    std::string text;
    std::string result;
    std::vector<std::string> replaced;  // what each message names as replaced, in order
    std::vector<std::string> by;
};

// Case is ignored, as "BLVD" shows, and "St" at the start of "Stone" is left alone because letters
// follow it. A route word changes only when a number follows, so "Route to town" stays.
TEST(NormaliseDescription, ReplacesInterstateStreetAndRouteNames) {
    // With a listed county prefix before it a route becomes CR instead of NY, even without a blank
    // between them, as in "Co.Rt 12".
    ChoiceList counties(MaxCountyPrefixes);
    counties.append("County");
    counties.append("Co.");
    NormaliseCase cases[] = {
        {"Interstate 87", "I-87", {"Interstate "}, {"I-"}},
        {"I87 ramps", "I-87 ramps", {"I"}, {"I-"}},
        {"I-87 stays", "I-87 stays", {}, {}},
        {"Main St.", "Main Street", {"St."}, {"Street"}},
        {"Stone St", "Stone Street", {"St"}, {"Street"}},
        {"Street", "Street", {}, {}},
        {"1st Ave", "1Street Avenue", {"st", "Ave"}, {"Street", "Avenue"}},
        {"Lake rd. and Oak BLVD", "Lake Road and Oak Blvd.", {"rd.", "BLVD"}, {"Road", "Blvd."}},
        {"Rte 9", "NY 9", {"Rte"}, {"NY"}},
        {"Rte.9", "NY 9", {"Rte."}, {"NY"}},
        {"Widen Rte", "Widen Rte", {}, {}},
        {"County Rte 7", "CR 7", {"County Rte"}, {"CR"}},
        {"Co.Rt 12", "CR 12", {"Co.Rt"}, {"CR"}},
        {"Route 9", "NY 9", {"Route"}, {"NY"}},
        {"Route to town", "Route to town", {}, {}},
        {"Rte 5 and Rte 9", "NY 5 and NY 9", {"Rte", "Rte"}, {"NY", "NY"}},
    };
    for (const NormaliseCase& c : cases) {
        Normalised result = normaliseDescription(c.text, counties);
        EXPECT_EQ(result.text, c.result) << c.text;
        std::vector<std::string> expected;
        // A case without replacements leaves this list empty, so unchanged text must give no
        // messages. Two equal replacements give two equal messages, as for "Rte 5 and Rte 9".
        for (std::size_t i = 0; i < c.replaced.size(); ++i) {
            expected.push_back("'" + c.by[i] + "' has replaced '" + c.replaced[i] +
                               "' in the project desription.");
        }
        EXPECT_EQ(result.messages, expected) << c.text;
    }
}

}  // namespace
}  // namespace tip
