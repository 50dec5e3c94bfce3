// The choice lists with their capacities, and the settings files in their exact
// written forms.
#include <gtest/gtest.h>

#include "model/data_error.h"
#include "storage/choice_list_files.h"
#include "storage/help_file.h"
#include "storage/reference_files.h"
#include "storage/settings_files.h"
#include "support/data_dir_test.h"

namespace tip {
namespace {

using test::crlf;

// Builds count numbered lines, each ended by CR LF: lines(2, "entry ") gives "entry 1" and "entry
// 2". The tests below use it to fill a list exactly, or to go past its limit.
std::string lines(int count, const std::string& stem) {
    std::string bytes;
    for (int i = 1; i <= count; ++i)
        bytes += stem + std::to_string(i) + "\r\n";
    return bytes;
}

// Each line is one entry, whatever commas it holds. The blank line must stay as an empty entry, so
// the entries after it keep their positions.
TEST(ChoiceLists, WholeLinesKeepCommasAndBlankEntries) {
    ChoiceList list(MaxJurisdictions);
    readLineList(list, crlf({"  County Road ", "", "Town, Village"}), "systems.lst", Trim::Yes,
                 "Jurisdiction");
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"County Road", "", "Town, Village"}));
}

// Here a comma ends an entry and quotes protect one: two lines holding two items and one quoted
// item become three entries in a single flat list.
TEST(ChoiceLists, ItemListsSplitAtCommas) {
    ChoiceList list(MaxEapEntries);
    readItemList(list, crlf({"Exempt,Analyzed", "\"One, two\""}), "eap.lst", Trim::No,
                 limit::eapEntries);
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"Exempt", "Analyzed", "One, two"}));
}

// Checks both sides of each limit: a file with exactly capacity lines is accepted whole, and one
// line more throws a DataError whose text is built from the list's own wording in what.
TEST(ChoiceLists, EveryListStopsAtItsCapacity) {
    struct Case {
        int capacity;
        std::string what;
    } cases[] = {{MaxJurisdictions, "Jurisdiction"},
                 {MaxAgencies, "Responsible Agency"},
                 {MaxPlanReferences, limit::planReferences},
                 {MaxTableCaptions, limit::tableCaptions},
                 {MaxPrinterNames, limit::printerNames}};
    for (const Case& c : cases) {
        ChoiceList list(c.capacity);
        readLineList(list, lines(c.capacity, "entry "), "list.lst", Trim::Yes, c.what);
        EXPECT_EQ(list.count(), c.capacity);
        try {
            readLineList(list, lines(c.capacity + 1, "entry "), "list.lst", Trim::Yes, c.what);
            // Reached only when the extra line did not throw. It records the failure under the
            // list's wording and lets the loop go on to the next list.
            ADD_FAILURE() << c.what;
        } catch (const DataError& e) {
            EXPECT_EQ(e.what(), limitReportText(c.what));
            EXPECT_TRUE(e.beeps());
        }
    }
    // The limit counts items, not lines: six on the first line and five on the second make eleven,
    // which must already be too many.
    ChoiceList eap(MaxEapEntries);
    EXPECT_THROW(
        readItemList(eap, "a,b,c,d,e,f\r\ng,h,i,j,k\r\n", "eap.lst", Trim::No, limit::eapEntries),
        DataError);
}

// The wording passed as limit::planReferences carries the file name into the report. The
// comparison is exact, including the two spaces after each sentence.
TEST(ChoiceLists, LimitTextsOfUnguardedListsNameTheirFiles) {
    EXPECT_EQ(limitReportText(limit::planReferences),
              "You are attempting to exceed the limit for Plan Reference entries in planref.lst.  "
              "This is a "
              "fatal error.  Correct the problem with an editor and try again.");
}

TEST(Municipalities, DivisionNumberThenTrimmedName) {
    std::vector<Municipality> list;
    // No separator stands between number and name: " 3Alden" gives 3 and "Alden". Where spaces
    // surround the name they are dropped, while the one inside "Birch Hill" stays.
    readMunicipalities(list, crlf({" 3Alden", " 3 Birch Hill ", "12Cole"}), "mcdnames.lst");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].divisionNumber, 3);
    EXPECT_EQ(list[0].name, "Alden");
    EXPECT_EQ(list[1].name, "Birch Hill");
    EXPECT_EQ(list[2].divisionNumber, 12);
    try {
        // One hundred and twenty-one well-formed lines, " 1Town 1" to " 1Town 121", so that only
        // their number can be the reason for the error.
        readMunicipalities(list, lines(121, " 1Town "), "mcdnames.lst");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_EQ(e.what(), limitReportText("Municipality"));
    }
}

TEST(FunctionalClasses, CodeAndDescriptionBoundedByTwenty) {
    std::vector<FunctionalClass> list;
    readFunctionalClasses(list, crlf({"\"R1\",\"Rural Interstate\"", "", "U3, Urban Arterial"}),
                          "fc.lst");
    // Three lines give two classes because the blank one is skipped, unlike in the line lists,
    // where it counts as an entry. Quotes are optional, and the space after the comma in "U3,
    // Urban Arterial" is not part of the description.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].code, "U3");
    EXPECT_EQ(list[1].description, "Urban Arterial");
    std::string many;
    for (int i = 1; i <= 21; ++i)
        many += "C" + std::to_string(i) + ",Class\r\n";
    EXPECT_THROW(readFunctionalClasses(list, many, "fc.lst"), DataError);
    // A code without a description is an error; it is not read as a class with an empty
    // description.
    EXPECT_THROW(readFunctionalClasses(list, crlf({"R1"}), "fc.lst"), DataError);
}

TEST(Amendments, TipNumberAndText) {
    // The quotes keep the comma in "Amended 03/2026, cost" inside the text, so the line still has
    // two fields.
    auto list = readAmendments(crlf({"\"N2\",\"Amended 03/2026, cost\""}), "amend.lst");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].tipNumber, "N2");
    EXPECT_EQ(list[0].text, "Amended 03/2026, cost");
}

// A line of defaults.def: each number starts a print zone of 14 columns.
std::string defaultsLine(const std::vector<std::string>& numbers) {
    std::string line;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        line += numbers[i];
        // Pads every number but the last to 14 columns: " 1 " takes 3 and gets 11 spaces. A number
        // may not be longer than 14 characters, because the subtraction is unsigned and would wrap
        // to a huge count.
        if (i + 1 < numbers.size()) line += std::string(14 - numbers[i].size(), ' ');
    }
    return line + "\r\n";
}

TEST(SettingsFiles, WrittenForms) {
    PrintSettings print;
    print.showDate = DateShown::Yes;
    print.decimalPlaces = DecimalPlaces::Three;
    print.lastPageFormatted = 12;
    // The items stand in a fixed order: date, time, exit, decimals, individual pages, last page.
    // The padding is spelled out here and not taken from defaultsLine, so this check does not lean
    // on that helper.
    EXPECT_EQ(defaultsFileBytes(print), " 1 " + std::string(11, ' ') + " 0 " +
                                            std::string(11, ' ') + " 0 " + std::string(11, ' ') +
                                            " 3 " + std::string(11, ' ') + " 0 " +
                                            std::string(11, ' ') + " 12 \r\n");
    // This file holds the bare digit, while the forms below put a sign column before the number
    // and a space after it.
    EXPECT_EQ(stateDefBytes(WindowState::Maximized), "2\r\n");
    EXPECT_EQ(writeDefBytes(WriteMode::WriteEnabled), " 1 \r\n");
    EXPECT_EQ(confirmDefBytes(ConfirmEdits::No), " 0 \r\n");
    EXPECT_EQ(divisionDefBytes(3), " 3 \r\n");
    // The minus sign takes the place of the leading space, so -1 and 3 fill the same width. For
    // the printer, -1 stands for no choice.
    EXPECT_EQ(divisionDefBytes(-1), "-1 \r\n");
    EXPECT_EQ(printerDefBytes(std::nullopt), "-1 \r\n");
    EXPECT_EQ(printerDefBytes(2), " 2 \r\n");
}

// Each print option as the file holds it: the values it names, a number it does not
// name (kept, and acting as no date, no time, no exit, three decimals), and what is no
// number at all (0). The sixth item is the start-page mode for 0 and 1, else the last
// page a listing formatted. Whatever was read is written back as it came, but for
// individual pages, which only 1 chooses.
TEST(SettingsFiles, DefaultsDefReadsEachOptionAndWritesItBack) {
    // Each case goes from bytes to settings and back to bytes. The bytes written may differ from
    // those read, since the input uses commas and the output print zones.
    struct Case {
        const char* name;
        std::string bytes;
        PrintSettings read;
        std::string writtenBack;
    };
    PrintSettings named;
    named.showDate = DateShown::Yes;
    named.showTime = TimeShown::Yes;
    named.exitWhenDone = AfterPrinting::Exit;
    named.decimalPlaces = DecimalPlaces::Three;
    named.individualPages = true;
    named.startPageMode = PageStart::ChosenPage;
    // What six 2s give: four options keep the number, individualPages stays false because only 1
    // sets it, and the sixth item becomes the last page, leaving startPageMode at its default.
    PrintSettings odd;
    odd.showDate = DateShown{2};
    odd.showTime = TimeShown{2};
    odd.exitWhenDone = AfterPrinting{2};
    odd.decimalPlaces = DecimalPlaces{2};
    odd.lastPageFormatted = 2;
    // For " 1 , 0" the four missing items count as 0, so only the date differs from the defaults.
    PrintSettings dateOnly;
    dateOnly.showDate = DateShown::Yes;
    // A negative sixth item is neither 0 nor 1, so it too is taken as a last page and written back
    // as "-4 ".
    PrintSettings lastPage;
    lastPage.lastPageFormatted = -4;
    std::vector<std::string> ones = {" 1 ", " 1 ", " 1 ", " 3 ", " 1 ", " 1 "};
    std::vector<std::string> zeros(6, " 0 ");
    for (const Case& c : std::vector<Case>{
             {"named values", " 1 , 1 , 1 , 3 , 1 , 1 \r\n", named, defaultsLine(ones)},
             {"on two lines", " 1 , 1 , 1\r\n 3 , 1 , 1 \r\n", named, defaultsLine(ones)},
             {"2 everywhere", " 2 , 2 , 2 , 2 , 2 , 2 \r\n", odd,
              defaultsLine({" 2 ", " 2 ", " 2 ", " 2 ", " 0 ", " 2 "})},
             {"no numbers", "x,x,x,x,x,x\r\n", PrintSettings{}, defaultsLine(zeros)},
             {"a short line", " 1 , 0\r\n", dateOnly,
              defaultsLine({" 1 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "})},
             {"a negative last item", " 0 , 0 , 0 , 0 , 0 ,-4 \r\n", lastPage,
              defaultsLine({" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "-4 "})},
         }) {
        PrintSettings read = readDefaults(c.bytes);
        EXPECT_EQ(read, c.read) << c.name;
        EXPECT_EQ(defaultsFileBytes(read), c.writtenBack) << c.name;
        // Reading the written form must give equal settings again, even where the bytes changed,
        // so repeated saving does not drift.
        EXPECT_EQ(readDefaults(defaultsFileBytes(read)), read) << c.name;
    }
    // The terms are joined by "or", so a single true one fails the check: a 2 may switch nothing
    // on, nor count as whole numbers.
    EXPECT_FALSE(odd.showsDate() || odd.showsTime() || odd.exitsWhenDone() || odd.wholeNumbers() ||
                 odd.startsAtChosenPage());
    EXPECT_TRUE(named.showsDate() && named.showsTime() && named.exitsWhenDone() &&
                !named.wholeNumbers() && named.startsAtChosenPage());
    EXPECT_TRUE(PrintSettings{}.wholeNumbers());
}

// In memory the start-page mode and the last page formatted are apart; the file keeps
// the last page when a listing has run since the mode was chosen.
TEST(SettingsFiles, TheLastPageFormattedTakesThePlaceOfTheStartPageMode) {
    PrintSettings print;
    print.startPageMode = PageStart::ChosenPage;
    EXPECT_TRUE(defaultsFileBytes(print).ends_with(" 1 \r\n"));
    // Once a page is set it wins over either mode. The mode is then not in the file, so reading 9
    // back gives a last page and the default mode.
    print.lastPageFormatted = 9;
    EXPECT_TRUE(defaultsFileBytes(print).ends_with(" 9 \r\n"));
    print.startPageMode = PageStart::FirstPage;
    EXPECT_TRUE(defaultsFileBytes(print).ends_with(" 9 \r\n"));
}

TEST(SettingsFiles, ReadBack) {
    EXPECT_EQ(readSettingInteger(" -1 \r\n"), -1);
    // Empty content reads as 0, not as an error.
    EXPECT_EQ(readSettingInteger(""), 0);
    FontStyles styles =
        readFontStyles(crlf({"Regular,Regular,Regular", "\"Bold\",\"Regular\",\"Bold\""}));
    // Both Bold values can only come from the second line, since the first holds Regular
    // throughout.
    EXPECT_EQ(styles.fundSourceStyle, "Bold");
    EXPECT_EQ(styles.amountStyle, "Regular");
    EXPECT_EQ(styles.phaseStyle, "Bold");
}

TEST(SettingsFiles, DriveDefHoldsThePathOnOneLine) {
    test::TempDir dir;
    // With no drive.def yet there is no path to return; the writes below create the file and then
    // replace its content.
    ASSERT_FALSE(readDriveDef(dir.path()));
    ASSERT_TRUE(writeDriveDef(dir.path(), "/srv/tip data").ok());
    EXPECT_EQ(test::readFile(dir / "drive.def"), "/srv/tip data\r\n");
    EXPECT_EQ(readDriveDef(dir.path()), "/srv/tip data");
    ASSERT_TRUE(writeDriveDef(dir.path(), "/srv/a,b").ok());
    EXPECT_EQ(readDriveDef(dir.path()), "/srv/a,b");
}

TEST(SettingsFiles, DriveDefQuotesAPathThatWouldNotReadBackBare) {
    // Quotes are written only where a bare path would be cut at a comma or lose a space or tab at
    // either end. A space inside, as in "/srv/tip data", needs none. Both directions are checked
    // for each path.
    struct Case {
        std::string path;
        std::string bytes;
    } cases[] = {{"/srv/tip data", "/srv/tip data\r\n"},
                 {"/srv/a,b", "\"/srv/a,b\"\r\n"},
                 {"/srv/tip ", "\"/srv/tip \"\r\n"},
                 {" /srv/tip", "\" /srv/tip\"\r\n"},
                 {"/srv/tip\t", "\"/srv/tip\t\"\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(driveDefBytes(c.path), c.bytes);
        EXPECT_EQ(driveDefDirectory(c.bytes), c.path);
    }
}

class SettingsLoad : public test::DataDirTest {};

TEST_F(SettingsLoad, SettingsComeFromTheirFiles) {
    LoadResult result = load();
    EXPECT_TRUE(result.notes.empty());
    EXPECT_EQ(data.settings.confirmEdits, ConfirmEdits::Yes);
    // Of the print options in the data directory's file, only the date and the decimals differ
    // from the defaults.
    PrintSettings print;
    print.showDate = DateShown::Yes;
    print.decimalPlaces = DecimalPlaces::Three;
    EXPECT_EQ(data.settings.print, print);
    EXPECT_EQ(data.settings.printerChoice, std::nullopt);
    EXPECT_EQ(data.settings.writeMode, WriteMode::WriteEnabled);
    EXPECT_EQ(data.settings.defaultWriteMode, WriteMode::WriteEnabled);
    EXPECT_EQ(data.tableCaptions.count(), 2);
    EXPECT_EQ(data.printerNames.entry(1), "Office Laser");
    EXPECT_EQ(data.countyPrefixes.entries(), (std::vector<std::string>{"CR", "SR"}));
}

TEST_F(SettingsLoad, MissingSettingsFilesTakeDefaultsAndAreNamed) {
    for (const char* name : {"confirm.def", "defaults.def", "printer.def", "font.lst", "tables.lst",
                             "printers.lst", "write.def", "state.def"}) {
        std::filesystem::remove(dataDir() / name);
    }
    LoadResult result = loadDataSet(data, env);
    std::vector<std::string> startUp = readStartUpSettings(data, env);
    // Eight files were removed and each is reported once: six by loadDataSet, two by
    // readStartUpSettings. Both calls are needed to cover them all, and moving a file from one to
    // the other changes these counts.
    EXPECT_EQ(result.notes.size(), 6u);
    EXPECT_EQ(startUp.size(), 2u);
    EXPECT_NE(result.notes[0].find((dataDir() / "font.lst").string()), std::string::npos)
        << result.notes[0];
    // Without its file the write mode falls back to read-only, so a lost setting does not open the
    // data for writing.
    EXPECT_EQ(data.settings.writeMode, WriteMode::ReadOnly);
    EXPECT_EQ(data.settings.printerChoice, std::nullopt);
    EXPECT_EQ(data.settings.print, PrintSettings{});
    EXPECT_EQ(data.settings.confirmEdits, ConfirmEdits::No);
}

TEST_F(SettingsLoad, MissingDataFileStopsTheLoadNamingIt) {
    for (const char* name :
         {"years.prg", "fc.lst", "planref.lst", "eap.lst", "airqual.lst", "fundsorc.dat",
          "projtype.dat", "mdtypes.dat", "phases.dat", "agencies.lst", "mcdnames.lst",
          "systems.lst", "cr.lst", "division.lst"}) {
        // The bytes are kept before the file is removed and written back at the end of the turn.
        // Otherwise a later turn would find two files missing and might report the wrong one.
        std::string bytes = read(name);
        std::filesystem::remove(dataDir() / name);
        SCOPED_TRACE(name);
        expectBadFile((dataDir() / name).string(), "it does not exist");
        write(name, bytes);
    }
}

TEST_F(SettingsLoad, LastDivisionPositionIsBroughtIntoRange) {
    EXPECT_EQ(readLastDivisionPosition(dataDir(), 2), 0);
    // The second argument is the number of divisions and positions count from 0, so with two
    // divisions 5 is brought down to 1, and below -1 is brought up to 0.
    write("division.def", divisionDefBytes(5));
    EXPECT_EQ(readLastDivisionPosition(dataDir(), 2), 1);
    write("division.def", divisionDefBytes(-1));
    EXPECT_EQ(readLastDivisionPosition(dataDir(), 2), 0);
}

TEST(SettingsFiles, PositionDefHoldsTopAndLeftWithNegativesAsZero) {
    // Each number is raised to 0 on its own: "-300,720" gives 0 and 720. Two numbers are required,
    // so a single one, words or an empty file give no position at all. The line end may be
    // missing.
    struct Case {
        const char* bytes;
        std::optional<WindowPosition> position;
    } cases[] = {
        {"1440,2880\r\n", WindowPosition{1440, 2880}},
        {" 1440 , 2880 \r\n", WindowPosition{1440, 2880}},
        {"-300,720\r\n", WindowPosition{0, 720}},
        {"720,-15\r\n", WindowPosition{720, 0}},
        {"-1,-1", WindowPosition{0, 0}},
        {"1440\r\n", std::nullopt},
        {"top,left\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(readPositionDef(c.bytes), c.position);
    }
    EXPECT_EQ(positionDefBytes({1440, 2880}), "1440,2880\r\n");
    EXPECT_EQ(readPositionDef(positionDefBytes({15, 0})), (WindowPosition{15, 0}));
}

TEST_F(SettingsLoad, AMissingPositionDefMovesNothing) {
    std::filesystem::remove(dataDir() / "position.def");
    // A missing file gives no value, which a caller can tell from the real position 0, 0.
    EXPECT_EQ(readWindowPosition(dataDir()), std::nullopt);
    write("position.def", "-2880,1440\r\n");
    EXPECT_EQ(readWindowPosition(dataDir()), (WindowPosition{0, 1440}));
}

TEST_F(SettingsLoad, SiteFilesReadByTheirUsers) {
    ASSERT_EQ(readAmendmentFile(dataDir()).size(), 1u);
    EXPECT_EQ(readHeadingFile(dataDir()).size(), 2u);
    // amend.lst is optional: without it the result is an empty list, not an error as for the data
    // files above.
    std::filesystem::remove(dataDir() / "amend.lst");
    EXPECT_TRUE(readAmendmentFile(dataDir()).empty());
}

TEST_F(SettingsLoad, PlanReferencesAreRewrittenOneALine) {
    // The load must come first, because the write puts out the whole list in memory: A-1 and B-2
    // come from the file, and the appended entry follows them.
    load();
    data.planReferences.append("C-3 new");
    ASSERT_TRUE(writePlanReferences(data, dataDir()).ok());
    EXPECT_EQ(read("planref.lst"), crlf({"A-1", "B-2", "C-3 new"}));
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

TEST(HelpFiles, LineBreaksAreTheAuthorsMarks) {
    // A plain line end only wraps, so "Runs " and "on." join, with the space from the end of the
    // first. An empty line becomes a blank line in the text. A line ending in \x1b keeps that mark
    // and its break.
    EXPECT_EQ(helpText(test::crlf({"Runs ", "on.", "", "New paragraph\x1b", "next"})),
              "Runs on.\r\n\r\nNew paragraph\x1b\r\nnext");
    // Lines ended by line feeds alone read alike, and two empty lines are two breaks.
    EXPECT_EQ(helpText("Choose an entry \nfrom the list.\n\nThen click OK.\n\n\nEnd\x1b\n"),
              "Choose an entry from the list.\r\n\r\nThen click OK.\r\n\r\n\r\n\r\nEnd\x1b\r\n");
    test::TempDir dir;
    // A missing help file gives no value, not an empty text. When the file exists, the plain line
    // end after "Hint" is dropped by the same rule as above.
    EXPECT_EQ(readHelpFile(dir.path(), "desfont.hlp"), std::nullopt);
    test::writeFile(dir / "desfont.hlp", "Hint\r\n");
    EXPECT_EQ(readHelpFile(dir.path(), "desfont.hlp"), "Hint");
}

}  // namespace
}  // namespace tip
