// Where a finished report goes: the print file, or an installed printer's queue with
// the soft fonts ahead of it; and Reset Printer.
#include <gtest/gtest.h>

#include <memory>

#include "reports/print_delivery.h"
#include "reports/print_setup.h"
#include "support/recording_printers.h"
#include "support/recording_renderer.h"
#include "support/test_support.h"

namespace tip {
namespace {

// Position matters as much as the names here: LPT1 and LPT2 in the tests stand for the first and
// second entries. The third entry's own port is "LPT3", so a search by port and a count by
// position give the same printer.
const std::vector<InstalledPrinter> ThreePrinters = {
    {"Laser North", "laser-north"}, {"Laser South", "laser-south"}, {"Old", "LPT3"}};

// A target is compared with the ports, and "LPT" with a number counts from 1 through the installed
// printers. With three printers LPT0 and LPT4 fall outside the range and give no port. The number
// must be there and must end the text, so "LPT" and "LPT2x" fail, and a printer's display name
// such as "Laser North" is no target either.
TEST(PrintDelivery, AnOutputTargetNamesAPrinterByPortOrByPosition) {
    struct Case {
        std::string target;
        std::optional<std::string> port;
    };
    for (const Case& c : std::vector<Case>{{"laser-south", "laser-south"},
                                           {"LPT1", "laser-north"},
                                           {"LPT2", "laser-south"},
                                           {"LPT3", "LPT3"},
                                           {"LPT4", std::nullopt},
                                           {"LPT0", std::nullopt},
                                           {"LPT", std::nullopt},
                                           {"LPT2x", std::nullopt},
                                           {"Laser North", std::nullopt},
                                           {"tip.out", std::nullopt}}) {
        EXPECT_EQ(printerPortFor(ThreePrinters, c.target), c.port) << c.target;
    }
}

// Two printers may share a name, and the two lookups settle that in opposite ways. The choice is a
// position counted from 1, with 0 for no match, so "Laser" gives 3, the later entry. The port
// lookup stops at the first match and gives "laser-a".
TEST(PrintDelivery, APrinterPickedByNameIsTheLastOfThatNameAndPrintTakesTheFirstsPort) {
    const std::vector<InstalledPrinter> printers = {
        {"Laser", "laser-a"}, {"Plotter", "plot"}, {"Laser", "laser-b"}};
    EXPECT_EQ(printerChoiceNamed(printers, "Laser"), 3);
    EXPECT_EQ(printerChoiceNamed(printers, "Plotter"), 2);
    EXPECT_EQ(printerChoiceNamed(printers, "Gone"), 0);
    EXPECT_EQ(portOfPrinterNamed(printers, "Laser"), "laser-a");
    EXPECT_EQ(portOfPrinterNamed(printers, "Gone"), std::nullopt);
}

class DeliveryTest : public ::testing::Test {
  protected:
    test::TempDir tmp;
    std::shared_ptr<test::RecordingPrinters> printers =
        std::make_shared<test::RecordingPrinters>(ThreePrinters);
    std::shared_ptr<test::RecordingRenderer> renderer = std::make_shared<test::RecordingRenderer>();
    // The initializer reads tmp, printers and renderer, so this member must stay declared after
    // them: members are initialized in order of declaration. The environment shares both recorders
    // with the fixture, which lets a test set a failure or read the jobs after the environment is
    // built.
    Environment environment = [this] {
        Environment e = test::environmentFor(tmp / "data", tmp / "program");
        std::filesystem::create_directories(tmp / "data");
        e.printers = printers;
        e.renderer = renderer;
        return e;
    }();
};

// What a print writes into is named in full, wherever the program was started from.
TEST_F(DeliveryTest, TheFileATargetWritesIsItsFullPath) {
    // Paths compare by their text, not by the directory they reach, so the expected values below
    // hold only if the ".." is folded away.
    environment.currentDirectory = tmp / "program" / ".." / "program";
    std::filesystem::path program = std::filesystem::absolute(tmp / "program");
    EXPECT_EQ(outputFileOf(environment, "tip.out"), program / "tip.out");
    EXPECT_EQ(outputFileOf(environment, pdfTarget("out/find.pdf")), program / "out" / "find.pdf");
    // An absolute path is kept as given rather than put under the current directory.
    EXPECT_EQ(outputFileOf(environment, pdfTarget("/elsewhere/find.pdf")), "/elsewhere/find.pdf");
    EXPECT_EQ(outputFileOf(environment, "LPT1"), std::nullopt);
    EXPECT_EQ(outputFileOf(environment, "laser-north"), std::nullopt);
}

TEST_F(DeliveryTest, ThePrintFileGetsTheReportAloneAndAPrinterTheFontsFirst) {
    test::writeFile(tmp / "data" / "FONTS.DNL", "FONTS");  // found in any letter case
    ASSERT_TRUE(deliverReport(environment, "tip.out", "REPORT", {"Listing", true}).ok());
    EXPECT_EQ(test::readFile(tmp / "program" / "tip.out"), "REPORT");
    EXPECT_TRUE(printers->jobs.empty());

    ASSERT_TRUE(deliverReport(environment, "LPT2", "REPORT", {"Listing", true}).ok());
    // The false here keeps the fonts out of this job although the fonts file exists, so the bytes
    // are "TABLE" alone.
    ASSERT_TRUE(deliverReport(environment, "laser-north", "TABLE", {"Table 3", false}).ok());
    ASSERT_EQ(printers->jobs.size(), 2u);
    EXPECT_EQ(printers->jobs[0].port, "laser-south");
    EXPECT_EQ(printers->jobs[0].title, "Listing");
    EXPECT_EQ(printers->jobs[0].bytes, "FONTSREPORT");
    EXPECT_EQ(printers->jobs[1].bytes, "TABLE");
}

TEST_F(DeliveryTest, ThePrintFileIsReplacedWholeKeepingItsPermissions) {
    namespace fs = std::filesystem;
    fs::path printFile = tmp / "program" / "tip.out";
    test::writeFile(printFile, "an older and longer listing");
    fs::permissions(printFile, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(deliverReport(environment, "tip.out", "NEW", {"Listing", true}).ok());
    EXPECT_EQ(test::readFile(printFile), "NEW");
    EXPECT_EQ(fs::status(printFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The print file is the only entry left in its directory, so a helper file used during the
    // replacement must be gone by the end.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "program"), fs::directory_iterator()), 1);

    // This directory does not exist, so the write fails, and the error has to carry the full path
    // and not just "tip.out".
    environment.currentDirectory = tmp / "gone";
    WriteStatus status = deliverReport(environment, "tip.out", "NEW", {"Listing", true});
    EXPECT_NE(
        status.error.find("'" + (tmp / "gone" / "tip.out").string() + "' could not be written"),
        std::string::npos)
        << status.error;
}

TEST_F(DeliveryTest, APdfTargetGetsTheRenderedPagesWithoutTheFontsOrNothingAtAll) {
    test::writeFile(tmp / "data" / "fonts.dnl", "FONTS");
    std::string target = pdfTarget("listing.pdf");  // from the current directory
    EXPECT_TRUE(isPdfTarget(target));
    EXPECT_TRUE(isFileTarget(target));
    EXPECT_FALSE(isPdfTarget("PDF:"));
    EXPECT_FALSE(isFileTarget("laser-north"));
    // The job asks for fonts and the fonts file exists, yet the renderer must be handed "REPORT"
    // without them.
    ASSERT_TRUE(deliverReport(environment, target, "REPORT", {"Listing", true}).ok());
    EXPECT_EQ(test::readFile(tmp / "program" / "listing.pdf"),
              test::RecordingRenderer::pdfOf("REPORT"));
    EXPECT_TRUE(printers->jobs.empty());
    EXPECT_FALSE(std::filesystem::exists(tmp / "program" / "tip.out"));

    // A document that cannot be made leaves the file as it was, and says so.
    std::filesystem::path elsewhere = tmp / "data" / "other.pdf";
    test::writeFile(elsewhere, "OLD");
    renderer->fails = true;
    WriteStatus status = deliverReport(environment, pdfTarget(elsewhere), "NEW", {"Listing", true});
    EXPECT_EQ(status.error, "The PDF file " + elsewhere.string() + " could not be made.");
    EXPECT_EQ(test::readFile(elsewhere), "OLD");
    // A report past a bound of the renderer is refused with the bound.
    renderer->fails = false;
    // The refusal is set into the middle of a sentence, after "the report" and before a closing
    // period, so its text starts with a verb and ends without punctuation.
    renderer->refusal = "prints more than 10000 pages, more than any report of the program";
    status = deliverReport(environment, pdfTarget(elsewhere), "NEW", {"Listing", true});
    EXPECT_EQ(status.error, "The PDF file " + elsewhere.string() +
                                " could not be made: the report prints more than 10000 pages, "
                                "more than any report of the program.");
    EXPECT_EQ(test::readFile(elsewhere), "OLD");
    // Reset Printer sends nothing to a file.
    EXPECT_TRUE(resetPrinter(environment, 1, target).ok());
    EXPECT_TRUE(printers->jobs.empty());
}

// The job asks for fonts, but a missing fonts file is no error.
TEST_F(DeliveryTest, WithoutFontsDnlTheReportGoesAlone) {
    ASSERT_TRUE(deliverReport(environment, "LPT1", "REPORT", {"Listing", true}).ok());
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_EQ(printers->jobs[0].bytes, "REPORT");
}

TEST_F(DeliveryTest, APrinterGoneOrARefusedJobIsAnError) {
    EXPECT_EQ(deliverReport(environment, "LPT4", "REPORT", {"Listing", true}).error,
              "The printer 'LPT4' is not installed.  Choose a printer in Printer Setup and "
              "print again.");
    printers->refusal = "Unauthorized";
    // LPT1 is resolved before sending, so this message names the port laser-north. The message for
    // LPT4 repeats the target as typed, since no port was found for it.
    EXPECT_EQ(deliverReport(environment, "LPT1", "REPORT", {"Listing", true}).error,
              "The job could not be sent to the printer 'laser-north': Unauthorized.");
    // A null printer list must give an error status like an unknown printer does, not a crash.
    environment.printers = nullptr;  // no printer installed at all
    EXPECT_FALSE(deliverReport(environment, "LPT1", "REPORT", {"Listing", true}).ok());
    EXPECT_TRUE(printers->jobs.empty());
}

TEST_F(DeliveryTest, ResetPrinterSendsTheResetFileExceptToTheThirdPrinterOrThePrintFile) {
    // This call has to come before the reset file is written below, since it checks that a missing
    // file still counts as success.
    EXPECT_TRUE(resetPrinter(environment, 1, "LPT1").ok());
    EXPECT_TRUE(printers->jobs.empty());  // no resetprn.ops: nothing is sent

    // The literal is split because a hex escape takes in every hex digit that follows, and E is
    // one: unsplit, it would read as the single value 1BE, too large for a char.
    test::writeFile(tmp / "data" / "resetprn.ops",
                    "\x1b"
                    "E");
    // LPT3 is an installed port and the reset file now exists, so it is the printer number 3 that
    // holds the job back.
    EXPECT_TRUE(resetPrinter(environment, 3, "LPT3").ok());
    EXPECT_TRUE(resetPrinter(environment, std::nullopt, "tip.out").ok());
    EXPECT_TRUE(printers->jobs.empty());
    EXPECT_FALSE(std::filesystem::exists(tmp / "program" / "tip.out"));

    EXPECT_TRUE(resetPrinter(environment, 2, "laser-south").ok());
    // One job in all also confirms that the three earlier calls queued nothing.
    ASSERT_EQ(printers->jobs.size(), 1u);
    EXPECT_EQ(printers->jobs[0].port, "laser-south");
    EXPECT_EQ(printers->jobs[0].title, "Reset Printer");
    EXPECT_EQ(printers->jobs[0].bytes,
              "\x1b"
              "E");
}

}  // namespace
}  // namespace tip
