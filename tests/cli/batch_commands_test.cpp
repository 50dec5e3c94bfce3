// tip-batch's commands, run through their functions on fixture data.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "batch_commands.h"
#include "search/find_projects.h"
#include "storage/save_data.h"
#include "storage/subset_file.h"
#include "support/data_dir_test.h"
#include "support/recording_printers.h"
#include "support/recording_renderer.h"
#include "text/line_reader.h"

namespace tip {
namespace {

using test::crlf;

// Runs tip-batch's command functions in process on a small data directory and compares the exit
// code, the two output streams and the files left behind. A test first edits files, then calls
// load to fill data from them, then hands data and env to a command; an edit made after load would
// not be in the data set. Results go to out, refusals and notes to err, and both streams
// accumulate until a test clears them. The later fixtures put a recording printer and renderer
// into env, so that print jobs and PDF files can be compared without a device.
class BatchCommands : public test::DataDirTest {
  protected:
    std::ostringstream out;
    std::ostringstream err;
    // Declared after out and err because members are initialised in the order of their
    // declaration, and io is built from those two.
    batch::Streams io{out, err};
};

TEST_F(BatchCommands, InfoListsDivisionsAndInvalidPlanReferences) {
    std::string north = read("north.dat");
    // The commas belong to the searched text so that a whole field is matched. If the fixture no
    // longer held it, find would give npos and replace would throw, so the test cannot go on with
    // an unedited file.
    north.replace(north.find(",B-2,"), 5, ",Z-9,");
    write("north.dat", north);
    load();
    EXPECT_EQ(batch::info(data, env, io), batch::ExitOk);
    // The whole text is compared, including the singular "1 project" beside "3 projects". The
    // division counts add up to the total: 3 + 1 = 4.
    EXPECT_EQ(
        out.str(),
        "Data directory: " + dataDir().string() +
            "\n"
            "Mode: write-enabled\n"
            "Year headings: 2026-27 | 2027-28 | 2028-29 | 2029-30 | 2030-31 | 2031-32 | Post '33\n"
            "Divisions: 2\n"
            "  1  North County  (prefix N, kind 0, \\north.dat): 3 projects\n"
            "  2  Regional Programs  (prefix R, kind 2, \\region.dat): 1 project\n"
            "Projects: 4\n"
            "Invalid plan references:\n"
            "  N2  'Z-9'\n");
}

TEST_F(BatchCommands, PackTwiceChangesNoByteTheSecondTime) {
    std::string north = read("north.dat");
    // An untidy file: rows out of fund-source order and a row without amounts.
    north.replace(north.find("   ,STP, 1.5"), 0, "   ,CMAQ, 0 ,C,,,,,,,,,,,,\r\n");
    write("north.dat", north);
    load();
    EXPECT_EQ(batch::pack(data, env, io), batch::ExitOk);
    EXPECT_EQ(out.str(), "Saved 2 division files.\n");
    std::string once = read("north.dat");
    // The first pack must have dropped the row without amounts; otherwise the comparison below
    // could pass with a pack that tidies nothing.
    EXPECT_EQ(once.find("CMAQ, 0"), std::string::npos);

    // The second pack works on a new data set read from disk, so it starts from what the first one
    // wrote and not from what is still in memory.
    DataSet again;
    loadDataSet(again, env);
    readStartUpSettings(again, env);
    EXPECT_EQ(batch::pack(again, env, io), batch::ExitOk);
    EXPECT_EQ(read("north.dat"), once);
}

TEST_F(BatchCommands, ReadOnlyRefusesToSaveAndExitsWithOne) {
    // The mode is set in the file ahead of load, so that the loaded settings are those of a
    // read-only data set.
    write("write.def", " 0 \r\n");
    load();
    std::string north = read("north.dat");
    // pack and sort have the same signature, so one loop can run both. The shift commands take a
    // further flag and are called separately below.
    for (auto command : {batch::pack, batch::sort}) {
        // The message is compared whole, so what the previous command wrote has to go first.
        err.str("");
        EXPECT_EQ(command(data, env, io), batch::ExitRefused);
        EXPECT_EQ(err.str(), "You are in read-only mode.  The data will not be saved.\n");
    }
    EXPECT_EQ(batch::shiftFundingCommand(data, env, true, io), batch::ExitRefused);
    EXPECT_EQ(batch::shiftYearsCommand(data, env, true, io), batch::ExitRefused);
    // Compared with the bytes read before any command ran: a refusal must come before the file is
    // touched.
    EXPECT_EQ(read("north.dat"), north);
}

TEST_F(BatchCommands, SortWritesTheNumericOrder) {
    load();
    EXPECT_EQ(batch::sort(data, env, io), batch::ExitOk);
    std::string north = read("north.dat");
    // In text order "N10" comes before "N2"; the sort has to compare the numbers, 2 before 10. The
    // comma keeps the search to a complete project number.
    EXPECT_LT(north.find("N2,"), north.find("N10,"));
}

TEST_F(BatchCommands, ShiftFundingSavesTheShiftedColumns) {
    load();
    EXPECT_EQ(batch::shiftFundingCommand(data, env, false, io), batch::ExitOk);
    std::string north = read("north.dat");
    // Each amount moves one year to the right together with its letter. STP had 1.5 with C in the
    // first year; now that year holds 0 and no letter, 1.5 with C stands second and .25 with P
    // third.
    EXPECT_NE(north.find("   ,STP, 0 ,, 1.5 ,C, .25 ,P,,,,,,,,\r\n"), std::string::npos) << north;
}

TEST_F(BatchCommands, IntegrityPrintsFindingsAndTheFinalMessage) {
    std::string north = read("north.dat");
    // The search includes "County DPW" to pick the right row, but just the first 11 characters,
    // ",Northtown,", are replaced. The field after the location stays as it was.
    north.replace(north.find(",Northtown,County DPW"), 11, ",Atlantis,");
    write("north.dat", north);
    // The data set is held before it is loaded, and the writer is then passed to integrity.
    holdDataSet();
    load();
    // Bad data is a result of the check and not a failure of the command, so the exit code is
    // still ExitOk.
    EXPECT_EQ(batch::integrity(data, env, writer.get(), io), batch::ExitOk);
    EXPECT_EQ(out.str(),
              "N1            Location      Atlantis\n"
              "The program found bad data. It's detailed in the file '" +
                  (env.programDirectory / "baddata.lst").string() + "'.\"\n");
}

// A functional class not in fc.lst is removed by the load. Like the editor, the
// command saves that repair before it checks, so the class is no finding; a data set
// that may not be saved is checked as its files stand, and the command says why.
TEST_F(BatchCommands, IntegrityChecksWhatTheEditorChecks) {
    std::string north = read("north.dat");
    // The first ",U3," in the file is that of N1, the project named in the expected finding below.
    north.replace(north.find(",U3,"), 4, ",Q9,");
    std::string noBadData = "The program did not find any bad data.\n";
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "write-enabled" : "read-only");
        // Written again on each pass, because the write-enabled pass saves the repair and so
        // removes Q9 from the file.
        write("north.dat", north);
        write("write.def", writable ? " 1 \r\n" : " 0 \r\n");
        out.str("");
        err.str("");
        // The read-only pass takes no hold, as it has nothing to save.
        if (writable) holdDataSet();
        // The load reports the class it removes, so warnings are expected here, unlike in the
        // tests that call load.
        loadExpectingWarnings();
        EXPECT_EQ(batch::integrity(data, env, writer.get(), io), batch::ExitOk);
        // Gives up this pass's writer, so that the read-only pass does not start with it.
        writer.reset();
        if (writable) {
            EXPECT_EQ(out.str(), noBadData);
            EXPECT_EQ(err.str(), "note: Saved 1 division file before checking them.\n");
            // The missing Q9 on disk shows that the repair was saved and not just made in memory.
            EXPECT_EQ(read("north.dat").find("Q9"), std::string::npos);
        } else {
            // In memory the class is already gone, so a finding that names Q9 can come from the
            // division file alone.
            EXPECT_EQ(out.str(),
                      "N1            Func. Class   Q9\n"
                      "The program found bad data. It's detailed in the file '" +
                          (env.programDirectory / "baddata.lst").string() + "'.\"\n");
            EXPECT_EQ(err.str(),
                      "note: The data set is read-only, so what the load repaired (told above) "
                      "was not saved: the check reads the division files as they stand.\n");
            // The check must leave a read-only data set byte for byte as it was.
            EXPECT_EQ(read("north.dat"), north);
        }
    }
}

TEST_F(BatchCommands, ExportCsvWritesBothFilesIntoAnExistingDirectoryOnly) {
    load();
    // The command does not create its target directory, so the test has to.
    std::filesystem::create_directory(tmp / "sheets");
    EXPECT_EQ(batch::exportCsv(data, env, (tmp / "sheets").string(), io), batch::ExitOk);
    std::string funding = test::readFile(tmp / "sheets" / "funding.csv");
    // A row of funding.csv carries one amount: division, project, cost, fund source, letter, year
    // and amount. This one is the 1.5 that N1's STP row holds for 2026-27.
    EXPECT_NE(funding.find("North County,N1,4123.45,STP,C,2026-27,1.5\r\n"), std::string::npos)
        << funding;
    EXPECT_EQ(out.str(), "Wrote " + (tmp / "sheets" / "projects.csv").string() + " and " +
                             (tmp / "sheets" / "funding.csv").string() + ".\n");

    out.str("");
    // Two ways of not being a directory: a path that does not exist and one that is a file.
    for (const char* name : {"missing", "north.dat"}) {
        std::filesystem::path place =
            name == std::string("missing") ? tmp / name : dataDir() / name;
        err.str("");
        EXPECT_EQ(batch::exportCsv(data, env, place.string(), io), batch::ExitRefused) << name;
        EXPECT_EQ(err.str(), place.string() +
                                 " is not an existing directory: the spreadsheet files were not "
                                 "written.\n");
    }
    // out was cleared before the loop and not inside it, so this covers both refusals.
    EXPECT_EQ(out.str(), "");
    // The refused directory must not have been made on the way.
    EXPECT_FALSE(std::filesystem::exists(tmp / "missing"));
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

TEST(SubsetFiles, ValuesSelectTheFirstProjectOfEachNumber) {
    // Blanks and quotes around a value are dropped, and a comma ends it: "X1,rest" gives X1. The
    // empty line is kept as an empty value. The second argument is the name the file goes by.
    EXPECT_EQ(readSubsetValues(test::crlf({"N10", " \"R5\" ", "X1,rest", ""}), "x.sub"),
              (std::vector<std::string>{"N10", "R5", "X1", ""}));
    // The bytes written are one number to a line, each ended by CR LF, which readSubsetValues
    // takes back.
    EXPECT_EQ(subsetFileBytes({"N1", "R5"}), test::crlf({"N1", "R5"}));
}

class SubsetListing : public test::DataDirTest {};

TEST_F(SubsetListing, OnlyTheSubsetsProjectsArePrinted) {
    load();
    // The result follows the order of the data set and not that of the request: N10 is in the
    // first division, R5 in the second. A number that no project has is passed over without an
    // error.
    EXPECT_EQ(subsetMembers(data, {"R5", "N10", "NOPE"}), (std::vector<std::string>{"N10", "R5"}));
    test::writeFile(tmp / "only.sub", test::crlf({"N10"}));
    // The print file is written into the current directory; pointing that at the temporary
    // directory puts tip.out where the test reads it.
    env.currentDirectory = tmp.path();
    std::ostringstream out, err;
    batch::ListingRequest request;
    request.subsetFile = (tmp / "only.sub").string();
    EXPECT_EQ(batch::listing(data, env, request, {out, err}), batch::ExitOk);
    std::string printed = test::readFile(tmp / "tip.out");
    EXPECT_NE(printed.find("N10 "), std::string::npos);
    // The blank after the number makes this match N2 itself and not a longer number that begins
    // with it.
    EXPECT_EQ(printed.find("N2 "), std::string::npos);
    EXPECT_EQ(printed.find("R5"), std::string::npos);  // its division prints no page
    request.subsetFile = (tmp / "missing.sub").string();
    // A subset file that cannot be read refuses the listing instead of printing every project.
    EXPECT_EQ(batch::listing(data, env, request, {out, err}), batch::ExitRefused);

    // A line longer than any of the program's files is refused, naming file and line.
    test::writeFile(tmp / "long.sub", test::crlf({"N10", std::string(MaxLineLength + 1, 'N')}));
    request.subsetFile = (tmp / "long.sub").string();
    err.str("");
    EXPECT_EQ(batch::listing(data, env, request, {out, err}), batch::ExitRefused);
    EXPECT_NE(err.str().find("'" + (tmp / "long.sub").string() +
                             "' at line 2 cannot be loaded: the line is longer than 4096"),
              std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

// find on the basic fixture: N1 (HWY, STP and LOCAL), N10 (BR, CMAQ), N2 (BUS, STATE
// only) in North County, R5 (BUS, CMAQ) in Regional Programs.
class FindCommand : public test::DataDirTest {
  protected:
    // The base class sets up first, because load and tmp depend on it. The printers object already
    // exists by then, since members are constructed before SetUp runs.
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        env.currentDirectory = tmp.path();
        env.printers = printers;
    }

    // Clears both streams before the command, so that a test may run several requests and compare
    // the complete output of each one.
    int run(const batch::FindRequest& request) {
        out.str("");
        err.str("");
        return batch::findProjects(data, env, request, {out, err});
    }

    // Where --print and --listing write when no printer is named. Its absence is how the tests see
    // that nothing was printed.
    std::filesystem::path printFile() const { return tmp / "tip.out"; }

    // Kept as a shared pointer beside the copy in env, so that a test can look at the recorded
    // jobs after the command. "Laser" is the one installed printer.
    std::shared_ptr<test::RecordingPrinters> printers =
        std::make_shared<test::RecordingPrinters>(std::vector<InstalledPrinter>{{"Laser", "lp"}});
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FindCommand, TheResultLinesGoToStandardOutputAsTheResultsBoxShowsThem) {
    batch::FindRequest request;
    request.fundSource = "  CMAQ ";  // trimmed, as the dialog trims its boxes
    EXPECT_EQ(run(request), batch::ExitOk);
    // N10 and R5 are in different divisions, so the search goes through all of them. The lines end
    // in CR LF and have the number padded to a common width.
    EXPECT_EQ(out.str(),
              "N10    Replace the Lakeside bridge\r\n"
              "R5     Regional rideshare program\r\n");
    EXPECT_EQ(err.str(), "");
    // Without --print or --listing the matches go to standard output alone.
    EXPECT_FALSE(std::filesystem::exists(printFile()));
}

TEST_F(FindCommand, FederalFundsOnlyUnlessAllFundsIsGiven) {
    batch::FindRequest request;
    request.jurisdiction = "City Street";  // N2 alone, funded by STATE only
    // No match is still a successful run: ExitOk with empty output.
    EXPECT_EQ(run(request), batch::ExitOk);
    EXPECT_EQ(out.str(), "");
    // Nothing else in the request changes, so it is this flag that brings in N2.
    request.allFunds = true;
    EXPECT_EQ(run(request), batch::ExitOk);
    EXPECT_EQ(out.str(), "N2     Buy four buses\r\n");
}

TEST_F(FindCommand, ATypeGroupIsTheListItemOfThatGroup) {
    batch::FindRequest request;
    request.typeGroup = " 3 ";
    // Needed for N2, which has STATE money only and would otherwise be left out.
    request.allFunds = true;
    request.print = true;
    EXPECT_EQ(run(request), batch::ExitOk);
    EXPECT_EQ(out.str(), "N2     Buy four buses\r\nR5     Regional rideshare program\r\n");
    // The number 3 has been turned into the group's label, and the report prints that label as its
    // criterion.
    EXPECT_NE(test::readFile(printFile()).find("Project Type: Transit Vehicles"),
              std::string::npos);
    // "4" is one past the last group, and "3a" begins with a valid number; neither may be cut down
    // or clamped to a group.
    for (const char* refused : {"4", "0", "x", "3a", "-3"}) {
        request.typeGroup = refused;
        EXPECT_EQ(run(request), batch::ExitRefused) << refused;
        EXPECT_EQ(err.str(),
                  std::string("--type-group must be a group number of Project Type: 1 (Highway "
                              "Capacity), 2 (Bridge Repair), 3 (Transit Vehicles); not '") +
                      refused + "'.\n");
    }
}

TEST_F(FindCommand, ASearchWithoutACriterionIsRefusedBeforeAnythingIsWritten) {
    batch::FindRequest request;
    request.allFunds = true;
    // Printing is asked for so that the check on the print file below means something: without it
    // no file would be expected anyway.
    request.print = true;
    EXPECT_EQ(run(request), batch::ExitRefused);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              "find needs a criterion: --jurisdiction, --municipality, --division, --fund-source, "
              "--functional-class, --route, --air-quality or --type-group (--all-funds alone is "
              "none).\n");
    EXPECT_FALSE(std::filesystem::exists(printFile()));
}

TEST_F(FindCommand, ValuesThatCannotBeUsedAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*set)(batch::FindRequest&);
        const char* message;
    };
    // A criterion that is set but blank is refused even beside a valid one, and is not treated as
    // left out. Codes of fc.lst are matched with their case: "u3" is refused although U3 is a
    // code.
    for (const Case& c : std::vector<Case>{
             {"a blank criterion", [](batch::FindRequest& r) { r.route = "  "; },
              "--route needs a value; the value given is empty or blank.\n"},
             {"an empty criterion beside another",
              [](batch::FindRequest& r) {
                  r.jurisdiction = "County Road";
                  r.airQuality = "";
              },
              "--air-quality needs a value; the value given is empty or blank.\n"},
             {"division and municipality",
              [](batch::FindRequest& r) {
                  r.division = "North County";
                  r.municipality = "Northtown";
              },
              "--division and --municipality cannot be given together: Find Projects takes a "
              "division or a municipality.\n"},
             {"functional class and route",
              [](batch::FindRequest& r) {
                  r.functionalClass = "U3";
                  r.route = "NY 9";
              },
              "--functional-class and --route cannot be given together: Find Projects takes a "
              "functional class or a street or route.\n"},
             {"a functional class not in fc.lst",
              [](batch::FindRequest& r) { r.functionalClass = "u3"; },
              "--functional-class must be a code of fc.lst, not 'u3'.\n"},
             {"print and listing",
              [](batch::FindRequest& r) {
                  r.route = "County Road";
                  r.listing = true;
              },
              "--print and --listing cannot be given together: run find once for each.\n"},
             {"a printer not installed",
              [](batch::FindRequest& r) {
                  r.route = "County Road";
                  r.printer = "Nowhere";
              },
              "The printer 'Nowhere' is not installed.\n"},
         }) {
        batch::FindRequest request;
        // Set before the case makes its own changes. The row with print and listing relies on it
        // for the clash, and the row with the unknown printer needs it to get past the check that
        // follows the loop.
        request.print = true;
        c.set(request);
        EXPECT_EQ(run(request), batch::ExitRefused) << c.name;
        EXPECT_EQ(err.str(), c.message) << c.name;
        EXPECT_EQ(out.str(), "") << c.name;
    }
    // Outside the table because the loop sets print, while this refusal needs a request with
    // neither print nor listing. The printer is an installed one, so its name cannot be the
    // reason.
    batch::FindRequest request;
    request.route = "County Road";
    request.printer = "Laser";
    EXPECT_EQ(run(request), batch::ExitRefused);
    EXPECT_EQ(err.str(), "--printer goes with --print or --listing.\n");
    // No case above removes a print file, so one look at the end covers them all; the same goes
    // for the recorded jobs.
    EXPECT_FALSE(std::filesystem::exists(printFile()));
    EXPECT_TRUE(printers->jobs.empty());
}

TEST_F(FindCommand, PrintWritesTheReportOfTheMatchesIntoThePrintFile) {
    batch::FindRequest request;
    // The leading blank is trimmed: the criteria built below for comparison use the name without
    // it.
    request.division = " North County";
    request.print = true;
    EXPECT_EQ(run(request), batch::ExitOk);
    // N2 is in the division too but is missing here, as it has no federal funds and --all-funds
    // was not given.
    EXPECT_EQ(out.str(),
              "N1     Widen County Road 12 from Main Street to Lake Road, two lanes to four "
              "lanes\r\nN10    Replace the Lakeside bridge\r\n");
    // The note goes to the error stream, which leaves the result lines alone on standard output.
    EXPECT_EQ(err.str(), "Printed the report of 2 matches into " + printFile().string() + ".\n");
    FindCriteria criteria;
    criteria.division = "North County";
    // The expected report is made directly from the same data and criteria. It takes env.now(), so
    // the clock must give the same time here as it gave the command.
    EXPECT_EQ(test::readFile(printFile()),
              printFindResults(data, criteria, searchProjects(data, criteria), env.now()));
}

TEST_F(FindCommand, ListingPrintsTheFoundProjectsOnly) {
    batch::FindRequest request;
    request.fundSource = "CMAQ";
    request.listing = true;
    request.printer = "Laser";
    EXPECT_EQ(run(request), batch::ExitOk);
    EXPECT_EQ(err.str(), "Formatted 2 pages of the listing of 2 matches on the printer 'Laser'.\n");
    // Asserted, because the next line takes the first job. The pages of both projects arrive as
    // one job.
    ASSERT_EQ(printers->jobs.size(), 1u);
    const std::string& printed = printers->jobs[0].bytes;
    EXPECT_NE(printed.find("N10 "), std::string::npos);
    EXPECT_NE(printed.find("R5 "), std::string::npos);
    // The blank matters here: "N1" alone would be found inside "N10", which is in the listing.
    EXPECT_EQ(printed.find("N1 "), std::string::npos);
    EXPECT_EQ(printed.find("N2 "), std::string::npos);
}

TEST_F(FindCommand, NoMatchPrintsNothing) {
    batch::FindRequest request;
    // A usable value that no project meets, as opposed to the refused ones above: the command ends
    // with ExitOk and leaves no empty report.
    request.route = "NY 9";
    request.print = true;
    EXPECT_EQ(run(request), batch::ExitOk);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "No project meets the criteria: nothing was printed.\n");
    EXPECT_FALSE(std::filesystem::exists(printFile()));
}

}  // namespace
}  // namespace tip

namespace tip {
namespace {

// --pdf on the commands that print, and render-pcl, with a renderer that records what it
// draws. The basic fixture's listing has two pages.
class PdfOutput : public test::DataDirTest {
  protected:
    // As in the find tests, but env also gets the recording renderer, which takes the place of the
    // one that would draw a PDF.
    void SetUp() override {
        DataDirTest::SetUp();
        load();
        env.currentDirectory = tmp.path();
        env.printers = printers;
        env.renderer = renderer;
    }

    std::filesystem::path pdfFile() const { return tmp / "report.pdf"; }

    // What the same command printed into tip.out instead.
    template <typename Request, typename Command>
    std::string printFileOf(Request request, Command command) {
        // The request is a copy, so dropping its PDF name leaves the caller's request as it was.
        // The same command then prints into tip.out.
        request.pdf.reset();
        EXPECT_EQ(command(data, env, request, io), batch::ExitOk) << err.str();
        std::string printed = test::readFile(tmp / "tip.out");
        // Removed so that a later call cannot read an old print file and a later check for its
        // absence still holds.
        std::filesystem::remove(tmp / "tip.out");
        return printed;
    }

    std::shared_ptr<test::RecordingPrinters> printers =
        std::make_shared<test::RecordingPrinters>(std::vector<InstalledPrinter>{{"Laser", "lp"}});
    // Keeps the streams it was given and can be told to fail. Its pdfOf gives the bytes it makes
    // of a stream, which the tests compare with the file on disk.
    std::shared_ptr<test::RecordingRenderer> renderer = std::make_shared<test::RecordingRenderer>();
    std::ostringstream out;
    std::ostringstream err;
    batch::Streams io{out, err};
};

TEST_F(PdfOutput, TheListingGoesIntoThePdfFileInPlaceOfThePrintFile) {
    batch::ListingRequest request;
    request.pdf = "report.pdf";  // from the current directory
    EXPECT_EQ(batch::listing(data, env, request, io), batch::ExitOk) << err.str();
    EXPECT_EQ(out.str(), "Formatted 2 pages into " + pdfFile().string() + ".\n");
    // Checked before printFileOf is called, since that creates and removes the same file.
    EXPECT_FALSE(std::filesystem::exists(tmp / "tip.out"));
    std::string printed = printFileOf(request, batch::listing);
    // The PDF must be made from exactly the bytes that the command would have put into the print
    // file.
    EXPECT_EQ(test::readFile(pdfFile()), test::RecordingRenderer::pdfOf(printed));
    EXPECT_TRUE(printers->jobs.empty());
}

TEST_F(PdfOutput, AllTheTablesOfARunMakeOneDocument) {
    batch::TableRequest request;
    request.choices = {"1", "7"};
    request.pdf = pdfFile().string();
    EXPECT_EQ(batch::tables(data, env, request, io), batch::ExitOk) << err.str();
    EXPECT_NE(out.str().find("Printed 2 reports into " + pdfFile().string() + ".\n"),
              std::string::npos)
        << out.str();
    // Two tables but one stream: the reports are joined before they are drawn, so that the second
    // does not overwrite the first in the same file.
    ASSERT_EQ(renderer->streams.size(), 1u);
    std::string printed = printFileOf(request, batch::tables);
    EXPECT_EQ(test::readFile(pdfFile()), test::RecordingRenderer::pdfOf(printed));
}

TEST_F(PdfOutput, FindPrintsTheReportOrTheListingIntoThePdfFile) {
    // One pass for each kind of output; print is the opposite of listing because the command
    // refuses the two together.
    for (bool listing : {false, true}) {
        batch::FindRequest request;
        request.fundSource = "CMAQ";
        request.print = !listing;
        request.listing = listing;
        request.pdf = "report.pdf";
        EXPECT_EQ(batch::findProjects(data, env, request, io), batch::ExitOk) << err.str();
        std::string printed = printFileOf(request, batch::findProjects);
        EXPECT_EQ(test::readFile(pdfFile()), test::RecordingRenderer::pdfOf(printed)) << listing;
    }
    // The streams are not cleared between the passes, so the note of the first one is still there,
    // among others; hence a search and not a comparison.
    EXPECT_NE(err.str().find("Printed the report of 2 matches into " + pdfFile().string() + ".\n"),
              std::string::npos)
        << err.str();
}

TEST_F(PdfOutput, OptionsThatCannotBeUsedAreRefusedBeforeAnythingIsWritten) {
    const std::string both =
        "--pdf and --printer cannot be given together: the pages go into a PDF file or to a "
        "printer.\n";
    const std::string empty = "--pdf must name a file; the name given is empty.\n";
    struct Case {
        const char* name;
        // A std::function because the lambdas below capture their options and so cannot be plain
        // function pointers.
        std::function<int(DataSet&, const Environment&, batch::Streams)> run;
        std::string message;
    };
    // Returns a command that is run later, in the loop. It captures by value because these
    // parameters are gone by then. An optional without a value means that the option was not
    // given, while an empty PDF name counts as given.
    auto listing = [](std::optional<std::string> printer, std::string pdf) {
        return [=](DataSet& set, const Environment& environment, batch::Streams streams) {
            batch::ListingRequest request;
            request.printer = printer;
            request.pdf = pdf;
            return batch::listing(set, environment, request, streams);
        };
    };
    // The construction table is a separate choice within the tables command, so the clash is tried
    // with the flag off and on.
    auto tables = [](bool construction, std::optional<std::string> printer, std::string pdf) {
        return [=](DataSet& set, const Environment& environment, batch::Streams streams) {
            batch::TableRequest request;
            request.choices = {"1"};
            request.construction = construction;
            request.printer = printer;
            request.pdf = pdf;
            return batch::tables(set, environment, request, streams);
        };
    };
    auto find = [](bool print, std::optional<std::string> printer, std::string pdf) {
        return [=](DataSet& set, const Environment& environment, batch::Streams streams) {
            batch::FindRequest request;
            request.fundSource = "CMAQ";
            request.print = print;
            request.printer = printer;
            request.pdf = pdf;
            return batch::findProjects(set, environment, request, streams);
        };
    };
    // The row with "Nowhere" expects the message about the two options and not the one about an
    // unknown printer: the clash has to be found before the printer is looked up.
    for (const Case& c : std::vector<Case>{
             {"listing to a printer", listing("Laser", "report.pdf"), both},
             {"listing to an unknown printer", listing("Nowhere", "report.pdf"), both},
             {"tables to a printer", tables(false, "Laser", "report.pdf"), both},
             {"construction table to a printer", tables(true, "Laser", "report.pdf"), both},
             {"find to a printer", find(true, "Laser", "report.pdf"), both},
             {"listing, no name", listing(std::nullopt, ""), empty},
             {"tables, no name", tables(false, std::nullopt, ""), empty},
             {"find, no name", find(true, std::nullopt, ""), empty},
             {"find without print", find(false, std::nullopt, "report.pdf"),
              "--pdf goes with --print or --listing.\n"},
         }) {
        out.str("");
        err.str("");
        EXPECT_EQ(c.run(data, env, io), batch::ExitRefused) << c.name;
        EXPECT_EQ(err.str(), c.message) << c.name;
        EXPECT_FALSE(std::filesystem::exists(pdfFile())) << c.name;
        EXPECT_FALSE(std::filesystem::exists(tmp / "tip.out")) << c.name;
        // Nothing was even handed to the renderer, so the refusal comes before any page is drawn.
        EXPECT_TRUE(renderer->streams.empty()) << c.name;
        EXPECT_TRUE(printers->jobs.empty()) << c.name;
    }
}

TEST_F(PdfOutput, RenderPclDrawsThePrintFileIntoThePdfFile) {
    // A print file as the printer gets it: soft fonts ahead of the listing.
    using namespace std::string_literals;
    // The s suffix keeps the zero byte and what follows it; a plain literal would end there when
    // made into a string. The literal is split before "E" because E is a hexadecimal digit and
    // would otherwise be read as part of the escape \x1b.
    const std::string printFile = "\x1b)s64W\x00\x01"s + "font data\r\n\x1b" + "E listing\f";
    test::writeFile(tmp / "printed.pcl", printFile);
    // Both names are relative and are taken from the current directory in env; the message gives
    // the full paths. No data set is passed, as the command works on the print file alone.
    EXPECT_EQ(batch::renderPcl(env, "printed.pcl", "report.pdf", io), batch::ExitOk);
    EXPECT_EQ(out.str(), "Wrote the pages of " + (tmp / "printed.pcl").string() + " into " +
                             pdfFile().string() + ".\n");
    // The zero byte and the line ends must reach the renderer unchanged for this to hold.
    EXPECT_EQ(test::readFile(pdfFile()), test::RecordingRenderer::pdfOf(printFile));
}

TEST_F(PdfOutput, RenderPclNamesTheFileItCouldNotReadOrWriteAndKeepsTheOldPdf) {
    test::writeFile(tmp / "printed.pcl",
                    "\x1b"
                    "E listing\f");
    // Something to lose: each failure below must leave these bytes in place, so the old file may
    // not be emptied or removed before the new one is ready.
    test::writeFile(pdfFile(), "the PDF of an earlier run");
    struct Case {
        const char* name;
        std::string in;
        std::string outFile;
        bool renderFails;
        std::string message;
    } cases[] = {
        {"a missing print file", "missing.pcl", "report.pdf", false,
         "The print file " + (tmp / "missing.pcl").string() + " could not be read.\n"},
        {"a directory as the print file", ".", "report.pdf", false,
         "The print file " + (tmp / ".").string() + " could not be read.\n"},
        {"a PDF that cannot be made", "printed.pcl", "report.pdf", true,
         "The PDF file " + pdfFile().string() + " could not be made.\n"},
        {"a PDF file in a missing directory", "printed.pcl", "none/report.pdf", false,
         (tmp / "none/report.pdf").string()},
    };
    for (const Case& c : cases) {
        err.str("");
        // Set from the row on every pass, so that the failure asked for in the third case does not
        // carry over into the fourth.
        renderer->fails = c.renderFails;
        EXPECT_EQ(batch::renderPcl(env, c.in, c.outFile, io), batch::ExitRefused) << c.name;
        // Searched for and not compared whole, because the last case gives just the path that the
        // message has to contain.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
        EXPECT_EQ(test::readFile(pdfFile()), "the PDF of an earlier run") << c.name;
    }
    // out is not cleared in the loop, so this shows that none of the four cases reported a
    // success.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tip
