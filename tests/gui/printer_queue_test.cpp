// Printing to an installed printer from the main window: the job the printer's queue
// receives (the site's soft fonts, then the listing), the printer choice kept in
// printer.def (also while a PDF file takes the jobs), a refused job reported, and
// Reset Printer.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "support/gui_test_main.h"
#include "support/recording_printers.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;
using tip::gui::test::DialogScript;

namespace {

// Soft-font and reset data as a site keeps them: binary, with NUL and ESC bytes.
const std::string Fonts("\x1b)s64W\x00\x01\x02font data\r\n", 18);
const std::string Reset(
    "\x1b"
    "E\x1b&l0O");

}  // namespace

class PrinterQueueTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    std::shared_ptr<tip::test::RecordingPrinters> printers_;

    std::filesystem::path printFile() const { return tmp_->path() / "program" / "tip.out"; }

    // Print > Project Listings, choosing the printer `steps` places down the list
    // from its first, or the print file.
    void printListing(int steps, bool toFile = false) {
        dialogs_->then([steps, toFile](QWidget* dialog) {
            auto* toFileBox = child<QCheckBox>(dialog, "chkPrinters");
            if (toFileBox->isChecked() != toFile) toFileBox->click();
            auto* list = child<QComboBox>(dialog, "cmbPrinters");
            for (int i = 0; i < steps; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            child<QPushButton>(dialog, "Command1")->click();
        });
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(dialogs_->done());
    }

  private slots:
    void init() {
        printers_ = std::make_shared<tip::test::RecordingPrinters>(std::vector<InstalledPrinter>{
            {"Laser North", "laser-north"}, {"Laser South", "laser-south"}, {"Plotter", "plot"}});
        QVERIFY(openWindow(printers_, [this] {
            tip::test::writeFile(tmp_->path() / "data" / "fonts.dnl", Fonts);
            tip::test::writeFile(tmp_->path() / "data" / "resetprn.ops", Reset);
        }));
    }
    void cleanup() { closeWindow(); }

    void theQueueGetsTheFontsThenTheListingOfThePrintFile() {
        printListing(1);
        QCOMPARE(printers_->jobs.size(), std::size_t(1));
        const auto& job = printers_->jobs[0];
        QCOMPARE(job.port, std::string("laser-south"));
        QCOMPARE(job.title, std::string("Project Listings"));
        QCOMPARE(window_->data().settings.printerChoice, std::optional<int>(2));
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "printer.def"),
                 std::string(" 2 \r\n"));
        QVERIFY(!std::filesystem::exists(printFile()));

        // The same listing into the print file: the printer got exactly its bytes,
        // behind the fonts. Choosing the print file leaves printer.def as it was.
        expectPrintedTo();
        printListing(0, true);
        std::string printed = tip::test::readFile(printFile());
        QVERIFY(
            printed.starts_with("\x1b"
                                "E\r\n"));
        QCOMPARE(job.bytes, Fonts + printed);
        QCOMPARE(printers_->jobs.size(), std::size_t(1));
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "printer.def"),
                 std::string(" 2 \r\n"));
    }

    // A PDF file takes the jobs without touching the printer choice: a cancelled file
    // chooser leaves the printer chosen, printer.def keeps it, and clearing the box
    // returns to it.
    void aPdfFileLeavesThePrinterChoiceAsItWas() {
        printListing(1);  // the second printer
        printers_->jobs.clear();
        const std::filesystem::path pdf = tmp_->path() / "program" / "run.pdf";
        prompter_->expectSaveFile("PDF File", std::nullopt);
        prompter_->expectSaveFile("PDF File", QString::fromStdString(pdf.string()));
        prompter_->expectSaveFile("PDF File", std::nullopt);
        dialogs_->then([](QWidget* dialog) {
            auto* box = child<QCheckBox>(dialog, "chkPdf");
            auto* list = child<QComboBox>(dialog, "cmbPrinters");
            box->click();  // cancelled
            QVERIFY(!box->isChecked());
            QVERIFY(list->isEnabled());
            QCOMPARE(list->currentText(), QString("Laser South"));
            child<QPushButton>(dialog, "cmdPdfFile")->click();
            QVERIFY(box->isChecked());
            QVERIFY(!list->isEnabled());
            QVERIFY(!child<QCheckBox>(dialog, "chkPrinters")->isChecked());
            child<QPushButton>(dialog, "cmdPdfFile")->click();  // cancelled: the file stays
            QVERIFY(box->isChecked());
            QVERIFY(child<QLabel>(dialog, "lblPdfFile")->toolTip().endsWith("/run.pdf"));
            child<QPushButton>(dialog, "Command1")->click();
        });
        expectPrintedTo("run.pdf");
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(printers_->jobs.empty());
        QVERIFY(tip::test::readFile(pdf).starts_with("%PDF"));
        QVERIFY(!std::filesystem::exists(printFile()));
        QCOMPARE(window_->data().settings.printerChoice, std::optional<int>(2));
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "printer.def"),
                 std::string(" 2 \r\n"));

        // Reset Printer sends nothing to a PDF file.
        child<QAction>(window_.get(), "mnuPrintReset")->trigger();
        QVERIFY(printers_->jobs.empty());

        dialogs_->then([](QWidget* dialog) {
            child<QCheckBox>(dialog, "chkPdf")->click();
            QCOMPARE(child<QComboBox>(dialog, "cmbPrinters")->currentText(),
                     QString("Laser South"));
            child<QPushButton>(dialog, "Command1")->click();
        });
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QCOMPARE(printers_->jobs.size(), std::size_t(1));
        QCOMPARE(printers_->jobs[0].port, std::string("laser-south"));
    }

    void aRefusedJobIsReported() {
        printers_->refusal = "The printer is not accepting jobs";
        prompter_->expectMessage(
            "The job could not be sent to the printer 'laser-north': The printer is not "
            "accepting jobs.");
        printListing(0);
        QVERIFY(printers_->jobs.empty());
    }

    void resetPrinterSendsTheResetFileButNeverToTheThirdPrinter() {
        printListing(1);  // the second printer
        printers_->jobs.clear();
        child<QAction>(window_.get(), "mnuPrintReset")->trigger();
        QCOMPARE(printers_->jobs.size(), std::size_t(1));
        QCOMPARE(printers_->jobs[0].port, std::string("laser-south"));
        QCOMPARE(printers_->jobs[0].bytes, Reset);

        printListing(1);  // from the second to the third
        QCOMPARE(window_->data().settings.printerChoice, std::optional<int>(3));
        printers_->jobs.clear();
        child<QAction>(window_.get(), "mnuPrintReset")->trigger();
        QVERIFY(printers_->jobs.empty());
    }
};

TIP_GUI_TEST(PrinterQueueTest)
#include "printer_queue_test.moc"
