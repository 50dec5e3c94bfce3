// The Summary Tables dialog and the checks of Print > Checks and Verifications, from
// the main window's menus on the basic fixture: which boxes "All Tables for Document"
// ticks, the reports of a run in the print file in their order, a run previewed and
// printed from the preview, Summary Table 1 for Construction at once, and the check
// files with their messages.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;

namespace {

// These two sequences mark where a report begins in the print file. reportsOf cuts at them, so
// they must stay equal to what the reports send, or the counts of reports below fail.
const std::string LandscapeTable = "\x1b&l1O\x1b&l6D";
const std::string PortraitPage = "\x1b&l0O\x1b&a10L";

// The reports of a print file, each from its opening sequence to the next.
std::vector<std::string> reportsOf(const std::string& printed) {
    // Text before the first opening belongs to no piece, and a print file without either opening
    // gives an empty list.
    std::vector<std::size_t> starts;
    for (const std::string& opening : {LandscapeTable, PortraitPage}) {
        for (auto at = printed.find(opening); at != std::string::npos;
             at = printed.find(opening, at + 1))
            starts.push_back(at);
    }
    // The search collects the positions of one opening after the other, not in file order.
    // Landscape reports at 0 and 500 with a portrait one at 300 arrive as 0, 500, 300 and must
    // become 0, 300, 500 before the text is cut.
    std::sort(starts.begin(), starts.end());
    std::vector<std::string> reports;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // A report ends where the next one starts; the last has no successor and runs to the end
        // of the file.
        std::size_t end = k + 1 < starts.size() ? starts[k + 1] : printed.size();
        reports.push_back(printed.substr(starts[k], end - starts[k]));
    }
    return reports;
}

}  // namespace

// Commands are run through trigger(), which does not return while a modal dialog is open. The
// steps for the dialogs and the expected messages are therefore queued beforehand, in the order in
// which the dialogs will open. Control names repeat between dialogs: Command1 cancels in Summary
// Tables but confirms in the printer setup.
class SummaryTablesTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    std::filesystem::path programFile(const char* name) { return tmp_->path() / "program" / name; }

  private slots:
    // QTest calls init() before each test and cleanup() after it, even when the test failed. If
    // the window does not open, the failed check here makes QTest skip the test itself.
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void allTablesForDocumentPrintsTheFiveReportsInOrder() {
        // The step runs later, inside trigger(). A failed check in it marks the test as failed but
        // leaves just the lambda, not the test function.
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Summary Tables"));
            // tables.lst of the fixture has two lines; the boxes it does not caption
            // name what they print.
            QCOMPARE(child<QCheckBox>(dialog, "Check1")->text(),
                     QString("Obligations by Fund Source"));
            QCOMPARE(child<QCheckBox>(dialog, "Check3")->text(), QString("Table 3"));
            QCOMPARE(child<QCheckBox>(dialog, "Check9")->text(), QString("Check Data"));
            QCOMPARE(child<QCheckBox>(dialog, "Check10")->text(), QString("Meridian"));
            // Check6 is outside the group that Check5 switches. It is ticked first so that the
            // checks below can show that clearing the group leaves it alone.
            child<QCheckBox>(dialog, "Check6")->click();
            child<QCheckBox>(dialog, "Check5")->click();
            for (const char* box : {"Check1", "Check2", "Check3", "Check4", "Check8"})
                QVERIFY2(child<QCheckBox>(dialog, box)->isChecked(), box);
            QVERIFY(!child<QCheckBox>(dialog, "Check9")->isChecked());
            // Clearing it clears the five, also where one was ticked by hand first.
            child<QCheckBox>(dialog, "Check5")->click();
            QVERIFY(!child<QCheckBox>(dialog, "Check2")->isChecked());
            QVERIFY(child<QCheckBox>(dialog, "Check6")->isChecked());
            // Check6 is cleared again, as its output would otherwise join the five reports
            // expected below.
            child<QCheckBox>(dialog, "Check6")->click();
            // Check2 is already ticked when the group is switched on. The group must set its
            // boxes, not toggle them, or Table 2 would be missing from the printed run.
            child<QCheckBox>(dialog, "Check2")->click();
            child<QCheckBox>(dialog, "Check5")->click();
            child<QPushButton>(dialog, "OK")->click();
        });
        // OK in the first dialog leads to the printer setup, which this second step handles. With
        // tables waiting to be printed, its button reads Print, and the decimals and pages cannot
        // be changed.
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), QString("Print"));
            QVERIFY(!child<QRadioButton>(dialog, "Decimal0")->isEnabled());
            QVERIFY(!child<QPushButton>(dialog, "Pages")->isEnabled());
            child<QPushButton>(dialog, "Command1")->click();
        });
        // Set up before the command, because the printing takes place inside trigger().
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuTables")->trigger();

        std::vector<std::string> reports = reportsOf(printFile());
        QCOMPARE(reports.size(), std::size_t(5));
        const char* titles[] = {"Table 1", "Table 2", "Table 3", "Table 4",
                                "Miscellaneous Information"};
        // Looking for title k in report k checks the order as well as the presence of the five.
        for (std::size_t k = 0; k < 5; ++k) {
            QVERIFY2(reports[k].find(titles[k]) != std::string::npos, titles[k]);
            // The form feed at the end of each report makes the next one start on a new page.
            QVERIFY(reports[k].ends_with("\f\r\n"));
        }
        QVERIFY(reports[4].starts_with(PortraitPage));
        // Check Data is not part of the group, so its file must not appear after this run.
        QVERIFY(!std::filesystem::exists(tmp_->path() / "data" / "tipcheck.dat"));
    }

    void checkDataAndMeridianAfterTheirMessage() {
        dialogs_->then([](QWidget* dialog) {
            child<QCheckBox>(dialog, "Check9")->click();
            child<QCheckBox>(dialog, "Check10")->click();
            child<QPushButton>(dialog, "OK")->click();
        });
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        // Check9 writes its result to a file of its own in the data directory and announces it
        // with this message, while the output of Check10 goes to the print file.
        prompter_->expectMessage("Writing to File TIPCheck.Dat");
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuTables")->trigger();
        QVERIFY(!tip::test::readFile(tmp_->path() / "data" / "tipcheck.dat").empty());
        // The Meridian table sends no escape sequence of its own.
        std::string printed = printFile();
        QVERIFY(!printed.empty());
        // With no opening sequence in it, this output would give reportsOf nothing to cut at, so
        // the test looks at the whole text.
        QVERIFY(printed.find('\x1b') == std::string::npos);
    }

    // Table 2 and Check Data: the preview shows the table's pages and writes neither the
    // print file nor tipcheck.dat; Print there delivers the run as Print would.
    void aRunPreviewedPrintsFromThePreview() {
        // Both runs queue the same step, so they tick the same boxes and their print files can be
        // compared byte for byte.
        auto chooseTheRun = [this] {
            dialogs_->then([](QWidget* dialog) {
                child<QCheckBox>(dialog, "Check2")->click();
                child<QCheckBox>(dialog, "Check9")->click();
                child<QPushButton>(dialog, "OK")->click();
            });
        };
        const std::filesystem::path checkData = tmp_->path() / "data" / "tipcheck.dat";
        chooseTheRun();
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        prompter_->expectMessage("Writing to File TIPCheck.Dat");
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuTables")->trigger();
        const std::string printed = printFile();
        // The first run, printed directly, serves as the reference. Its files are removed so that
        // the preview step can prove that previewing writes neither, and so that what is found at
        // the end comes from the second run.
        std::filesystem::remove(programFile("tip.out"));
        std::filesystem::remove(checkData);

        chooseTheRun();
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "cmdPreview")->click(); });
        // The preview opens from the click in the step before, and this step acts on it while it
        // is still open. Its checks have to come before cmdPrint, which writes both files. No
        // further step is queued for the printer setup, so printing here must end that dialog too.
        dialogs_->then([this, checkData](QWidget* preview) {
            QVERIFY(child<QLabel>(preview, "lblPage")->text().startsWith("Page 1 of "));
            QVERIFY(!std::filesystem::exists(programFile("tip.out")));
            QVERIFY(!std::filesystem::exists(checkData));
            child<QPushButton>(preview, "cmdPrint")->click();
        });
        prompter_->expectMessage("Writing to File TIPCheck.Dat");
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuTables")->trigger();
        // Table 2 supplies the single opening and Check Data adds none to the print file. This
        // also ensures that the comparison below is not between two empty texts.
        QVERIFY(reportsOf(printed).size() == 1);
        QCOMPARE(printFile(), printed);
        QVERIFY(std::filesystem::exists(checkData));
    }

    void cancelledDialogPrintsNothing() {
        dialogs_->then([](QWidget* dialog) {
            // A table is ticked first so that there would be something to print if Cancel were
            // ignored.
            child<QCheckBox>(dialog, "Check1")->click();
            child<QPushButton>(dialog, "Command1")->click();  // Cancel
        });
        child<QAction>(window_.get(), "mnuTables")->trigger();
        QVERIFY(!std::filesystem::exists(programFile("tip.out")));
    }

    void tablesCancelledInPrinterSetupStayUnprinted() {
        dialogs_->then([](QWidget* dialog) {
            child<QCheckBox>(dialog, "Check1")->click();
            child<QPushButton>(dialog, "OK")->click();
        });
        // Command2 leaves the printer setup without printing. The tables chosen before it must be
        // forgotten, not kept for the next time the setup is confirmed.
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command2")->click(); });
        child<QAction>(window_.get(), "mnuTables")->trigger();
        // The settings alone afterwards print nothing, and a listing prints only itself.
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        child<QAction>(window_.get(), "mnuToolsPrinter")->trigger();
        QVERIFY(!std::filesystem::exists(programFile("tip.out")));
        // The listing command opens the printer setup as well, so it needs a step of its own
        // before it is triggered.
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(printFile().find("Table 1") == std::string::npos);
    }

    void nothingTickedOnlyEditsTheSettings() {
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "OK")->click(); });
        dialogs_->then([](QWidget* dialog) {
            // The same button that reads Print when tables are chosen reads OK here, and the
            // decimals, locked during a run of tables, can be changed.
            QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), QString("OK"));
            QVERIFY(child<QRadioButton>(dialog, "Decimal3")->isChecked());
            child<QRadioButton>(dialog, "Decimal0")->click();  // the decimals can change here
            child<QPushButton>(dialog, "Command1")->click();
        });
        child<QAction>(window_.get(), "mnuTables")->trigger();
        // Moving from Decimal3 to Decimal0 must reach the settings held by the window's data, not
        // just the dialog.
        QCOMPARE(window_->data().settings.print.decimalPlaces, DecimalPlaces::None);
        QVERIFY(!std::filesystem::exists(programFile("tip.out")));
    }

    // No dialog step is queued, since this command goes to the print file without asking for
    // tables or printer settings.
    void constructionTablePrintsAtOnce() {
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuToolsTable1")->trigger();
        std::vector<std::string> reports = reportsOf(printFile());
        QCOMPARE(reports.size(), std::size_t(1));
        QVERIFY(reports[0].find("Modified Table 1") != std::string::npos);
    }

    void thresholdAsksForTheAmount() {
        // A reply that is not a number ends the command without a file.
        prompter_->expectInput("Print projects with funding over how many million dollars?",
                               QString("five"));
        child<QAction>(window_.get(), "mnuToolsThreshold")->trigger();
        // The prompt offers 5.0 as its default. This is checked while a single question has been
        // asked, so the list holds one entry.
        QCOMPARE(prompter_->offeredTexts, QStringList{"5.0"});
        QVERIFY(!std::filesystem::exists(programFile("thresh.lst")));

        // The amount typed returns in the message: 0.5 becomes $0.5M, followed by the full path of
        // the file.
        prompter_->expectInput("Print projects with funding over how many million dollars?",
                               QString("0.5"));
        prompter_->expectMessage(
            QString::fromStdString("A list of all projects with federal-aid whose total five-year "
                                   "funding exceeds $0.5M is in the file '" +
                                   programFile("thresh.lst").string() + "'."));
        child<QAction>(window_.get(), "mnuToolsThreshold")->trigger();
        QVERIFY(std::filesystem::exists(programFile("thresh.lst")));
    }

    // Three commands that write their file at once and then name it. The quotes around the path
    // differ: the first two messages have none, the third has them. Each expectation is set just
    // before its own command, so the messages are matched one at a time.
    void listsOfPlanReferencesAgenciesAndLettingDates() {
        prompter_->expectMessage(QString::fromStdString("The data is in the file " +
                                                        programFile("planref.txt").string() + "."));
        child<QAction>(window_.get(), "mnuToolsPlanRef")->trigger();
        prompter_->expectMessage(QString::fromStdString("The data is in the file " +
                                                        programFile("ra.txt").string() + "."));
        child<QAction>(window_.get(), "mnuPrintRA")->trigger();
        prompter_->expectMessage(
            QString::fromStdString("The projects with bad letting dates are listed in the file '" +
                                   programFile("badlets.lst").string() + "'."));
        child<QAction>(window_.get(), "mnuToolsLet")->trigger();
        for (const char* name : {"planref.txt", "ra.txt", "badlets.lst"})
            QVERIFY2(std::filesystem::exists(programFile(name)), name);
    }
};

TIP_GUI_TEST(SummaryTablesTest)
#include "summary_tables_test.moc"
