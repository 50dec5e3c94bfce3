// Reading division.lst and the division files: the format, the description and
// funding rules, the fatal limits and messages, and files that cannot be taken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "storage/division_reader.h"
#include "support/data_dir_test.h"
#include "text/line_reader.h"

namespace tip {
namespace {

using test::crlf;

// Tests replace one or more files of a data directory that otherwise loads, so a changed result or
// a fault can be put down to the replaced bytes.
class DivisionReader : public test::DataDirTest {
  protected:
    // north.dat with one project N1 whose description and funding lines are given.
    void writeNorthProject(std::initializer_list<std::string_view> description,
                           std::initializer_list<std::string_view> funding) {
        // A project block opens with a line of blanks. The field line after it has 16 items: the
        // number N1, eleven more that may be empty, and four zeros. A 17th item is read
        // differently by kind, so none is given here.
        std::string bytes = crlf({"0 N NORTH North County", "   ", "N1,,HWY,,,,,,,,,,0,0,0,0"});
        for (std::string_view line : description)
            bytes += std::string(line) + "\r\n";
        // The marker is written even when no description lines are given, since it is what
        // separates the description from the funding lines. "End" then closes both the funding
        // lines and the block.
        bytes += "DesEnd\r\n";
        for (std::string_view line : funding)
            bytes += std::string(line) + "\r\n";
        bytes += "End\r\n";
        write("north.dat", bytes);
    }
};

TEST_F(DivisionReader, ReadsTheFixtureAsWritten) {
    LoadResult result = load();
    EXPECT_TRUE(result.warnings.empty());
    ASSERT_EQ(data.divisionCount(), 2);
    const Division& north = data.division(1);
    EXPECT_EQ(north.number, 1);
    EXPECT_EQ(north.kind, 0);
    EXPECT_EQ(north.tipPrefix, "N");
    EXPECT_EQ(north.headerTag, "NORTH");
    EXPECT_EQ(north.name, "North County");
    EXPECT_EQ(north.projectCount, 3);
    // The last index counts from 1 across the whole data set, not within the division: three
    // projects here give 3, and the single one of the second division gives 4.
    EXPECT_EQ(north.lastProjectIndex, 3);
    EXPECT_FALSE(north.modified);
    EXPECT_EQ(data.division(2).kind, 2);
    EXPECT_EQ(data.division(2).lastProjectIndex, 4);
    ASSERT_EQ(data.projectCount, 4);
    // A fresh load leaves the order equal to the storage order, so position k holds project k.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(data.orderAt(k), k);

    const Project& n1 = data.project(1);
    EXPECT_EQ(n1.tipNumber(), "N1");
    EXPECT_EQ(n1.field(field::pin), "4123.45");
    EXPECT_EQ(n1.field(field::functionalClass), "U3");
    EXPECT_EQ(n1.field(field::planType1), "1.00");
    EXPECT_EQ(n1.divisionIndex, 1);
    ASSERT_EQ(n1.descriptionCount, 2);
    EXPECT_EQ(n1.descriptionLine(1), "Widen County Road 12 from Main Street to Lake Road,");
    ASSERT_EQ(n1.fundingCount, 2);
    // The index is the code's position in fundsorc.dat, counted from 1, not the code itself.
    EXPECT_EQ(n1.fundingRow(1).fundSourceIndex, 1);
    EXPECT_EQ(n1.fundingRow(1).amount(1), Amount::number(1.5f));
    EXPECT_EQ(n1.fundingRow(1).phase(2), "P");
    // A blank amount is kept as empty, which is a different value from the number 0.
    EXPECT_EQ(n1.fundingRow(1).amount(3), Amount::empty());
    EXPECT_EQ(n1.fundingRow(2).fundSourceIndex, 4);

    const Project& n10 = data.project(2);
    // A blank first amount keeps its place: 2.0 stays in the second column and does not move up
    // into the first.
    EXPECT_EQ(n10.fundingRow(1).amount(1), Amount::empty());
    EXPECT_EQ(n10.fundingRow(1).amount(2), Amount::number(2.0f));
    EXPECT_EQ(data.project(4).field(field::tableGroup), "11");
    EXPECT_EQ(data.project(4).divisionIndex, 2);
}

TEST_F(DivisionReader, DivisionWithoutProjectsKeepsTheLastIndexBeforeIt) {
    write("region.dat", crlf({"2 R REGION Regional Programs"}));
    load();
    EXPECT_EQ(data.division(2).projectCount, 0);
    // With no projects of its own the division repeats the index before it, so a range worked out
    // as last - count + 1 to last is 4 to 3, which is empty, and still starts where the next
    // division would.
    EXPECT_EQ(data.division(2).lastProjectIndex, 3);
    EXPECT_EQ(data.projectCount, 3);
}

TEST_F(DivisionReader, HeaderNameKeepsItsBlanksAndTheKindIsColumnOne) {
    write("north.dat", crlf({"1 NC  TAG Two  Words "}));
    load();
    EXPECT_EQ(data.division(1).kind, 1);
    EXPECT_EQ(data.division(1).tipPrefix, "NC");
    // Column 4 is the blank after the prefix: the tag is empty up to the next blank.
    EXPECT_EQ(data.division(1).headerTag, "");
    // The second of the two blanks after NC ends the empty tag, so the name starts at TAG. Its
    // inner double blank and the blank at its end are kept untrimmed.
    EXPECT_EQ(data.division(1).name, "TAG Two  Words ");
}

TEST_F(DivisionReader, DescriptionRules) {
    struct Case {
        std::vector<std::string> lines;  // up to and including the end marker
        std::vector<std::string> kept;
    };
    std::vector<std::string> twentyOne;
    for (int i = 1; i <= 21; ++i)
        twentyOne.push_back("line " + std::to_string(i));
    // Twenty-one lines are the most a description may have. The four blank ones added here bring
    // the lines read to 25, yet they must neither be kept nor count towards the limit.
    std::vector<std::string> withBlankTail = twentyOne;
    for (const char* blank : {"   ", "", "  ", ""})
        withBlankTail.push_back(blank);
    withBlankTail.push_back("DesEnd");
    // In order: blank lines at the end are dropped; a line equal to the one just before it is
    // dropped, but "same" may return after "other"; blank lines inside the text follow that same
    // rule, so two become one; and the marker is known by how its line begins, whatever follows
    // it.
    std::vector<Case> cases = {
        {withBlankTail, twentyOne},
        {{"same", "same", "other", "same", "DesEnd"}, {"same", "other", "same"}},
        {{"a", "", "", "b", "DesEnd"}, {"a", "", "b"}},
        {{"one, with a comma", "DesEnd and anything after it"}, {"one, with a comma"}},
    };
    for (const Case& c : cases) {
        std::string bytes = crlf({"0 N NORTH North County", "   ", "N1,,,,,,,,,,,,0,0,0,0"});
        for (const std::string& line : c.lines)
            bytes += line + "\r\n";
        write("north.dat", bytes + "End\r\n");
        load();
        const Project& p = data.project(1);
        // Only the first descriptionCount entries are compared, because the count and not the size
        // of the container says how many lines are in use.
        std::vector<std::string> kept(p.descriptionLines.begin(),
                                      p.descriptionLines.begin() + p.descriptionCount);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(DivisionReader, MarkerAtTheStartOfTheDescriptionLeavesItEmpty) {
    writeNorthProject({}, {});
    load();
    EXPECT_EQ(data.project(1).descriptionCount, 0);
    EXPECT_EQ(data.project(1).fundingCount, 0);
}

TEST_F(DivisionReader, TwentySecondDescriptionLineIsFatal) {
    // The project number has blanks around it, while the message expected below names `N1' without
    // them.
    std::string bytes = crlf({"0 N NORTH North County", "   ", " N1 ,,,,,,,,,,,,0,0,0,0"});
    // The lines are numbered to make them differ. Twenty-two equal lines would fold into one and
    // never reach the limit.
    for (int i = 1; i <= 22; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    write("north.dat", bytes + crlf({"DesEnd", "End"}));
    expectFatal(limitReportText("project description lines in `N1'"), Beeps::Follow);
}

TEST_F(DivisionReader, FundingLineWithAnyFirstItemButEndIsARow) {
    // The first item of a funding line is normally blank. Here it is "1" and the line still counts
    // as a row, while "End" closes the block even with blanks around it.
    write("north.dat", crlf({"0 N NORTH North County", "   ", "N1,,,,,,,,,,,,0,0,0,0", "DesEnd",
                             "1,STP, 1 ,C,,,,,,,,,,,,", "  End  "}));
    load();
    ASSERT_EQ(data.project(1).fundingCount, 1);
    EXPECT_EQ(data.project(1).fundingRow(1).amount(1), Amount::number(1.0f));
}

TEST_F(DivisionReader, AmountsAreNumbersEmptyOrTextAndRoundedToThreeDecimals) {
    // From item 3 on, amounts and phases alternate. 1.23456 rounds to 1.235, .5 needs no leading
    // digit and 1e1 is read as 10. Blanks give an empty amount but " 0 " gives a number, and "abc"
    // is kept as text instead of stopping the load.
    writeNorthProject({"x"}, {"   ,STP, 1.23456 ,C,.5,P,  ,,abc,R,-2,C, 0 ,,1e1,"});
    load();
    const FundingRow& row = data.project(1).fundingRow(1);
    EXPECT_EQ(row.amount(1), Amount::number(1.235f));
    EXPECT_EQ(row.amount(2), Amount::number(0.5f));
    EXPECT_EQ(row.amount(3), Amount::empty());
    EXPECT_EQ(row.amount(4), Amount::text("abc"));
    EXPECT_EQ(row.amount(5), Amount::number(-2.0f));
    EXPECT_EQ(row.amount(6), Amount::number(0.0f));
    EXPECT_EQ(row.amount(7), Amount::number(10.0f));
    EXPECT_EQ(row.phase(7), "");
}

TEST_F(DivisionReader, DuplicateFundSourceCodeResolvesToTheLaterEntry) {
    std::string fundSources = read("fundsorc.dat");
    // The 2 takes in the line end, so the copy added at the end of the file is a complete line.
    std::string firstLine = fundSources.substr(0, fundSources.find("\r\n") + 2);
    write("fundsorc.dat", fundSources + firstLine);  // STP again at position 5
    load();
    EXPECT_EQ(data.project(1).fundingRow(1).fundSourceIndex, 5);
}

TEST_F(DivisionReader, FundSourceBeyondPosition36OrUnknownEndsTheLoad) {
    std::string fundSources = read("fundsorc.dat");
    // The fixture has four fund sources, so numbering from 5 makes each code match its position:
    // F36 is entry 36 and F37 is entry 37.
    for (int i = 5; i <= 37; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, " 9  %-8s      0%26s  0    0  100 LOC  Local\r\n",
                      ("F" + std::to_string(i)).c_str(), "");
        fundSources += line;
    }
    write("fundsorc.dat", fundSources);
    writeNorthProject({"x"}, {"   ,F37, 1 ,C,,,,,,,,,,,,"});
    // F37 is in the file but lies past the last position a funding line may use, so it gets the
    // same message as a code that does not exist. Unlike the limit faults, this one is expected
    // with Beeps::DoNotFollow.
    expectFatal(
        "The fund source (F37) for project N1 is invalid.  Please fix it with an editor and notify "
        "your "
        "system administrator.",
        Beeps::DoNotFollow);

    writeNorthProject({"x"}, {"   ,F36, 1 ,C,,,,,,,,,,,,"});
    load();
    EXPECT_EQ(data.project(1).fundingRow(1).fundSourceIndex, 36);
    // All 37 entries are loaded, so the bound of 36 applies to what a funding line refers to and
    // not to the length of the table.
    EXPECT_EQ(data.fundSources.size(), 37u);

    writeNorthProject({"x"}, {"   ,NOPE, 1 ,C,,,,,,,,,,,,"});
    expectFatal(
        "The fund source (NOPE) for project N1 is invalid.  Please fix it with an editor and "
        "notify your "
        "system administrator.",
        Beeps::DoNotFollow);
}

TEST_F(DivisionReader, EleventhFundingRowIsFatal) {
    // The rows are all equal and still count as eleven: the folding of repeated lines applies to
    // descriptions, not to funding.
    std::vector<std::string> rows(11, "   ,STP, 1 ,C,,,,,,,,,,,,");
    std::string bytes = crlf({"0 N NORTH North County", "   ", "N1,,,,,,,,,,,,0,0,0,0", "DesEnd"});
    for (const std::string& row : rows)
        bytes += row + "\r\n";
    write("north.dat", bytes + "End\r\n");
    expectFatal(limitReportText("fund source lines in project `N1'"), Beeps::Follow);
}

TEST_F(DivisionReader, InvalidFunctionalClassIsRemovedWithAWarningAndMarksTheDivision) {
    write("north.dat",
          crlf({"0 N NORTH North County", "   ", "N7,,,,,,,X9,,,,,0,0,0,0", "DesEnd", "End"}));
    LoadResult result = loadExpectingWarnings();
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0],
              "Warning: Functional Class for project N7 'X9'  was invalid and removed.");
    EXPECT_EQ(data.project(1).field(field::functionalClass), "");
    // Removing the value makes the loaded division differ from its file, so it is marked as
    // modified just as an edit would mark it. The other division keeps its clean state.
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_FALSE(data.division(2).modified);
}

TEST_F(DivisionReader, SeventeenthItemOutsideKindTwoIsTheFirstDescriptionLine) {
    write("north.dat", crlf({"0 N NORTH North County", "   ", "N1,,,,,,,,,,,,0,0,0,0,11, more",
                             "second", "DesEnd", "End"}));
    load();
    ASSERT_EQ(data.project(1).descriptionCount, 2);
    EXPECT_EQ(data.project(1).descriptionLine(1), "11, more");
    EXPECT_EQ(data.project(1).field(field::tableGroup), "");
}

TEST_F(DivisionReader, ThousandProjectsLoadAndOneMoreIsFatal) {
    auto divisionWith = [](int projects) {
        std::string bytes = "0 N NORTH North County\r\n";
        for (int i = 1; i <= projects; ++i) {
            bytes += "   \r\nN" + std::to_string(i) + ",,,,,,,,,,,,0,0,0,0\r\nDesEnd\r\nEnd\r\n";
        }
        return bytes;
    };
    // The limit is for the whole data set: 999 projects here and the one in region.dat make
    // exactly 1000, which loads. With 1000 here the total is 1001.
    write("north.dat", divisionWith(999));
    load();
    EXPECT_EQ(data.projectCount, 1000);
    EXPECT_EQ(data.division(2).lastProjectIndex, 1000);

    write("north.dat", divisionWith(1000));
    expectFatal(limitReportText("projects"), Beeps::Follow);
}

TEST_F(DivisionReader, TenthDivisionIsFatalBeforeAnyDivisionFileIsRead) {
    std::string list;
    // None of these ten files exists. Getting the limit message, and not one about a missing file,
    // shows that the list is counted before a division file is opened.
    for (int i = 1; i <= 10; ++i)
        list += std::to_string(i) + ",\\missing" + std::to_string(i) + ".dat\r\n";
    write("division.lst", list);
    expectFatal(limitReportText("project divisions"), Beeps::Follow);
}

TEST_F(DivisionReader, FileNamesMayBeginWithEitherSeparatorAndDifferInCase) {
    write("division.lst", crlf({"1,\\NORTH.DAT", " 2 , \"/Region.Dat\""}));
    load();
    EXPECT_EQ(data.projectCount, 4);
    // The name stays as the list spells it, with its separator and capitals, even though the file
    // found on disk is north.dat.
    EXPECT_EQ(data.division(1).fileName, "\\NORTH.DAT");
    EXPECT_EQ(data.division(2).number, 2);
}

TEST_F(DivisionReader, FilesThatCannotBeTakenStopTheLoadNamingTheFile) {
    struct Case {
        std::string file;
        std::string bytes;
        std::string part;
    };
    std::vector<Case> cases = {
        {"north.dat", crlf({"0 N NORTHNorth"}), "at line 1"},
        {"north.dat", crlf({"7 N NORTH North"}), "kind, 0, 1 or 2"},
        {"north.dat", "", "the file is empty"},
        {"north.dat", crlf({"0 N NORTH North", "   ", "N1,,,,,,,,,,,,0,0,0,0", "description"}),
         "ends inside the project block that starts at line 2"},
        {"north.dat",
         crlf({"0 N NORTH North", "   ", "N1,,,,,,,,,,,,0,0,0,0", "DesEnd", "End", "stray text"}),
         "ends inside the project block that starts at line 6"},
        {"north.dat", crlf({"0 N NORTH North", "   ", "N1,,,,,,,,,,,,0,0", "DesEnd", "End"}),
         "at line 3"},
        {"north.dat",
         crlf(
             {"0 N NORTH North", "   ", "N1,,,,,,,,,,,,0,0,0,0", "DesEnd", "   ,STP, 1 ,C", "End"}),
         "at line 5"},
        {"north.dat",
         crlf({"0 N NORTH North", "   ", "N1,,,,,,,,,,,,0,0,0,0", "DesEnd",
               "   ,STP, 1 ,C,,,,,,,,,,,,,extra", "End"}),
         "at line 5"},
        {"region.dat",
         crlf({"2 R REGION Regional", "   ", "R5,,,,,,,,,,,,0,0,0,0", "DesEnd", "End"}), "kind 2"},
        {"division.lst", crlf({"1,\\north.dat", "2,\\absent.dat"}), "absent.dat"},
        {"division.lst", crlf({"1"}), "division.lst' at line 1"},
    };
    // The files are read once and put back before each case, since a case spoils one of them and
    // the next must differ from a good data set in one file only.
    std::string north = read("north.dat");
    std::string region = read("region.dat");
    std::string list = read("division.lst");
    for (const Case& c : cases) {
        write("north.dat", north);
        write("region.dat", region);
        write("division.lst", list);
        write(c.file, c.bytes);
        SCOPED_TRACE(c.part);
        // When the list names a file that is not there, the fault is reported against the absent
        // file, not against the list that was replaced.
        expectBadFile(c.file == "division.lst" && c.part == "absent.dat" ? "absent.dat" : c.file,
                      c.part);
    }
}

// Files that would load as something other than what they hold: a description that
// runs past its block, values the writer cannot put back, amounts no single holds.
TEST_F(DivisionReader, FilesThatWouldLoadWrongStopTheLoadNamingTheLine) {
    std::string north = read("north.dat");
    struct Case {
        std::string from, to;  // the text of north.dat replaced
        std::string part;
    };
    std::vector<Case> cases = {
        // N1's DesEnd with a stray byte, a leading quote, or missing: its End is line 9.
        {"lanes\r\nDesEnd", "lanes\r\nDes\x01End", "at line 9"},
        {"lanes\r\nDesEnd", "lanes\r\n\"DesEnd", "at line 9"},
        {"lanes\r\nDesEnd\r\n", "lanes\r\n", "at line 8"},
        {"lanes\r\nDesEnd", "lanes\r\nDesEn", "runs into the line \"End\""},
        // A quoted value with a comma in a field, a phase or an amount.
        {"N1,4123.45", "\"N1,x\",4123.45", "item 1 of the project's field line"},
        {"1.5 ,C,", "1.5 ,\"C,D\",", "item 4 of the funding line"},
        {"1.5 ,C,", "\"1,5\",C,", "item 3 of the funding line"},
        {"1.5 ,C,", "1.5 ,\" C\",", "item 4 of the funding line has blanks"},
        {"1.5 ,C,", "\"x \",C,", "item 3 of the funding line has blanks"},
        {"0 N NORTH", "0   NORTH", "TIP prefix"},
        {"0 N NORTH", "0XN NORTH", "blank in column 2"},
        // Amounts beyond the single range, as numbers or as the lead of a text.
        {" 1.5 ,C", " 1e308 ,C", "the amount 1e308 of item 3"},
        {" .25 ,P", "3.5e38,P", "the amount 3.5e38 of item 5"},
        {" .25 ,P", "1e39x,P", "the amount 1e39x of item 5"},
        // Just above the largest single, though a float read of it rounds down to that.
        {" .25 ,P", "3.40282357e38,P", "the amount 3.40282357e38 of item 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        std::string changed = north;
        // The first match is the one replaced. The check after it ends the test if the fixture no
        // longer holds the text, because replacing at npos would throw an exception that says
        // nothing of the cause.
        std::size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos);
        write("north.dat", changed.replace(at, c.from.size(), c.to));
        expectBadFile("north.dat", c.part);
    }
    // The largest amounts a single holds still load.
    std::string changed = north;
    // The 7 is the length of " 1.5 ,C". The new amount, 3e38, is below the largest single, about
    // 3.4028e38.
    write("north.dat", changed.replace(changed.find(" 1.5 ,C"), 7, "3e38,C"));
    load();
    EXPECT_EQ(data.project(1).fundingRow(1).amount(1).value(), 3e38f);
}

// A line longer than any the program's files hold stops the load, naming the file and
// the line, whichever file of the data set holds it; a line of the bound loads.
TEST_F(DivisionReader, LinesLongerThanTheBoundStopTheLoadNamingFileAndLine) {
    struct Case {
        const char* file;
        int line;  // lengthened to one character past the bound
    };
    const Case cases[] = {
        {"north.dat", 1},    {"north.dat", 3},    {"north.dat", 4},   {"north.dat", 7},
        {"division.lst", 2}, {"fundsorc.dat", 1}, {"phases.dat", 2},  {"projtype.dat", 1},
        {"mdtypes.dat", 1},  {"years.prg", 7},    {"systems.lst", 1}, {"agencies.lst", 1},
        {"mcdnames.lst", 1}, {"fc.lst", 1},       {"planref.lst", 1}, {"eap.lst", 1},
        {"airqual.lst", 1},  {"cr.lst", 1},       {"tables.lst", 1},  {"printers.lst", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line));
        std::string original = read(c.file);
        std::string changed = original;
        std::size_t at = 0;
        // Each pass moves to just after the next line feed, so after line - 1 passes the position
        // is the start of the wanted line.
        for (int k = 1; k < c.line; ++k)
            at = changed.find('\n', at) + 1;
        std::size_t end = changed.find('\r', at);
        ASSERT_NE(end, std::string::npos);
        // The filler goes in before the carriage return and brings the line to exactly 4097
        // characters: a line of 22 gets 4075 more. One past the bound is the smallest length that
        // must be refused.
        changed.insert(end, MaxLineLength + 1 - (end - at), 'x');
        write(c.file, changed);
        expectBadFile(c.file, "at line " + std::to_string(c.line) +
                                  " cannot be loaded: the line is longer than 4096 characters, "
                                  "longer than any line of the program's files.");
        // Put back so that the next case has a single overlong line and its message can name only
        // that one.
        write(c.file, original);
    }
    // Exactly 4096 characters must load, which shows that the bound itself is allowed.
    std::string longest(MaxLineLength, 'x');
    writeNorthProject({longest}, {});
    load();
    EXPECT_EQ(data.project(1).descriptionLine(1), longest);
}

TEST_F(DivisionReader, LinesEndedByCrAloneLoadAsTheSameFile) {
    load();
    // A copy is needed because the second load fills the same data object.
    DataSet asWritten = data;
    std::string crOnly = read("north.dat");
    // Each pass removes the line feed of one pair and leaves its carriage return, so the loop ends
    // when no pair is left.
    for (std::size_t at; (at = crOnly.find("\r\n")) != std::string::npos;)
        crOnly.erase(at + 1, 1);
    write("north.dat", crOnly);
    load();
    ASSERT_EQ(data.projectCount, asWritten.projectCount);
    EXPECT_EQ(data.division(1).name, "North County");
    for (int p = 1; p <= data.projectCount; ++p)
        EXPECT_EQ(data.project(p), asWritten.project(p)) << "project " << p;
}

TEST_F(DivisionReader, ControlBytesOfAFileNameAreShownInTheMessage) {
    // The length is given because the name holds a NUL: built from the literal alone, the string
    // would end after "no". The 15 bytes include the NUL and the line end.
    write("division.lst", std::string("1,\\no\0rth.dat\r\n", 15));
    try {
        load();
        ADD_FAILURE() << "the load went through";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("no<NUL>rth.dat"), std::string::npos) << e.what();
    }
}

// A data directory from elsewhere may hold a pipe under a file's name, which would
// hold the load until someone wrote to it.
TEST_F(DivisionReader, APipeForADivisionFileStopsTheLoadAtOnce) {
    // The plain file has to go first, since mkfifo fails when the name is already taken.
    std::filesystem::remove(dataDir() / "north.dat");
    ASSERT_EQ(::mkfifo((dataDir() / "north.dat").c_str(), 0600), 0);
    expectBadFile("north.dat", "it is not a plain file");
}

TEST_F(DivisionReader, BlankLinesAfterTheLastEndAreNotAProject) {
    // A line of blanks is also how a project block opens, so the reader must tell blank lines with
    // nothing after them from the start of a block that was cut short.
    write("region.dat", read("region.dat") + "\r\n   \r\n");
    load();
    EXPECT_EQ(data.projectCount, 4);
}

TEST(DivisionList, ReadsNumbersAndNamesAndSkipsBlankLines) {
    // The list's text is passed in directly, so no data directory is needed. Blanks around a
    // number are dropped, a blank inside a quoted name is kept, and the empty line gives no entry.
    auto entries = readDivisionList(crlf({" 3 ,\"\\a b.dat\"", "", "12,\\c.dat"}), "division.lst");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].number, 3);
    EXPECT_EQ(entries[0].fileName, "\\a b.dat");
    EXPECT_EQ(entries[1].number, 12);
}

TEST(DivisionList, ANameThatClimbsOutOfTheDataDirectoryIsRefused) {
    // The names cover both separators, a climb that first goes down into a directory, and ".."
    // alone.
    for (const char* name : {"..\\north.dat", "../north.dat", "sub/../../north.dat", ".."}) {
        SCOPED_TRACE(name);
        try {
            readDivisionList(crlf({"1,north.dat", std::string("2,") + name}), "division.lst");
            ADD_FAILURE() << "the name was taken";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The data file 'division.lst' at line 2 cannot be loaded: the file name '" +
                          std::string(name) +
                          "' must name a file in the data directory, without '..'.  Correct the "
                          "problem with an editor and try again.");
        }
    }
    // Only a whole part of the path equal to ".." is refused. A file name that merely begins with
    // two dots is taken as it stands.
    EXPECT_EQ(readDivisionList(crlf({"1,..north.dat"}), "division.lst")[0].fileName, "..north.dat");
}

}  // namespace
}  // namespace tip
