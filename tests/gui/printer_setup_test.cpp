// Printer Setup and Specify Pages from the main window's menus, on the basic fixture:
// the options, the settings files, the listing written to the print file or a PDF
// file, and the print preview of the listing.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "reports/print_delivery.h"
#include "reports/print_preview_window.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;
using tip::gui::test::DialogScript;

namespace {

// Reads the label the user sees, so the tests compare whole texts: "Page 1 of 2" while there are
// pages, "No pages" for a stream without one.
QString pageShown(QWidget* preview) {
    return child<QLabel>(preview, "lblPage")->text();
}

// The number of pixels of the widget as drawn that are not white paper.
int inkedPixels(QWidget* widget) {
    // grab() draws the widget into a pixmap even where it is covered on the screen. In RGB32 each
    // pixel reads back with alpha 255, which is what qRgb() yields, so plain white compares equal
    // below.
    QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The comparison adds 1 or 0 per pixel. Anything but pure white counts, the grey edge of a
        // smoothed letter included, so the result is good for "blank or not" rather than as an
        // exact measure.
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return inked;
}

// Whether the page drawn lies within the view, as a fitted page must.
bool pageFitsView(QWidget* preview) {
    // The maximum viewport size is the room there would be without scroll bars. The current
    // viewport size would shrink whenever a bar shows and make the answer depend on that.
    QSize room = child<QScrollArea>(preview, "pagView")->maximumViewportSize();
    QSize page = child<QWidget>(preview, "pagCanvas")->size();
    // Lying inside the view is not enough, as a tiny page would too: one side must also fill nine
    // tenths of the room. In a room of 1000 by 700, a page of 906 by 700 passes, while one of 500
    // by 386 fails because it reaches neither 900 nor 630.
    return page.width() <= room.width() && page.height() <= room.height() &&
           (page.width() >= room.width() * 9 / 10 || page.height() >= room.height() * 9 / 10);
}

}  // namespace

// Drives the main window through its menus as a user would and judges the outcome by the files,
// the settings and the labels. A test first queues one script per dialog, in the order the dialogs
// appear, and registers the messages, file choosers and print notices it expects; only then does
// it trigger the action, which runs those dialogs before the results are checked. A dialog that
// comes back after a nested one closes needs a further script. Two tests differ: one builds
// preview windows directly, and one runs once per row of its data function.
class PrinterSetupTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private slots:
    // Qt Test calls init() before and cleanup() after each test, and for a test with data around
    // each row, so no test sees the files or settings of another.
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    // Opened through mnuToolsPrinter the dialog only edits settings: its button reads OK, the page
    // choice is disabled, and the decimal places can be set. From mnuPrintListings the same button
    // reads Print and the decimals are disabled.
    void settingsOnlyFromFileMenu() {
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), QString("OK"));
            QVERIFY(!child<QPushButton>(dialog, "Pages")->isEnabled());
            QVERIFY(child<QCheckBox>(dialog, "chkPrinters")->isChecked());  // no printer installed
            QVERIFY(child<QRadioButton>(dialog, "Decimal3")->isEnabled());
            QVERIFY(child<QRadioButton>(dialog, "DateOnly")->isChecked());
            child<QRadioButton>(dialog, "DateTimeYes")->click();
            child<QRadioButton>(dialog, "Decimal0")->click();
            child<QPushButton>(dialog, "Command1")->click();
        });
        child<QAction>(window_.get(), "mnuToolsPrinter")->trigger();
        const PrintSettings& s = window_->data().settings.print;
        QCOMPARE(s.showTime, TimeShown::Yes);
        QCOMPARE(s.decimalPlaces, DecimalPlaces::None);
        // The choices must have reached the disk as well as the settings in memory, since both are
        // written when the dialog is accepted.
        QVERIFY(tip::test::readFile(tmp_->path() / "data" / "defaults.def")
                    .starts_with(" 1             1 "));
        // Accepting the dialog from this menu must not start a job, so there is no print file.
        QVERIFY(!std::filesystem::exists(tmp_->path() / "program" / "tip.out"));
    }

    void projectListingsPrintToTheFile() {
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), QString("Print"));
            QVERIFY(!child<QRadioButton>(dialog, "Decimal0")->isEnabled());
            child<QPushButton>(dialog, "Command1")->click();
        });
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        std::string printed = printFile();
        // The literal is split because E is a hexadecimal digit: written as one piece, "\x1bE"
        // would be read as a single escape with the value 0x1BE instead of ESC followed by the
        // letter E.
        QVERIFY(
            printed.starts_with("\x1b"
                                "E\r\n"));
        // N10 is on the first page of the listing and R5 on the second, so finding both shows that
        // both pages were printed. The page tests below rely on the same split.
        QVERIFY(printed.find("N10") != std::string::npos);
        QVERIFY(printed.find("R5") != std::string::npos);
        // The page number is optional and empty until something has been printed. value_or(0)
        // turns a missing value into a plain failed comparison, 0 against 2.
        QCOMPARE(window_->data().settings.print.lastPageFormatted.value_or(0), 2);
    }

    // Three scripts serve two dialogs: the first opens Specify Pages from Printer Setup, the
    // second fills it in, and the third prints from Printer Setup once it is in front again.
    void onlyTheListedPages() {
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Pages")->click(); });
        dialogs_->then([](QWidget* pages) {
            child<QRadioButton>(pages, "IndivYes")->click();
            child<QLineEdit>(pages, "IndPages")->setText("2");
            child<QPushButton>(pages, "OK")->click();
        });
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        std::string printed = printFile();
        QVERIFY(printed.find("R5") != std::string::npos);
        QVERIFY(printed.find("N10") == std::string::npos);
    }

    void aStartPageMustBeAWholeNumber() {
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Pages")->click(); });
        dialogs_->then([](QWidget* pages) {
            child<QRadioButton>(pages, "Start")->click();
            QCOMPARE(child<QLineEdit>(pages, "StartPage")->text(), QString("1"));
            // The first OK is refused with the message expected below and leaves Specify Pages
            // open, so the same script can correct the field and click OK again. Were the dialog
            // to close on "x", the second half would have nothing to act on.
            child<QLineEdit>(pages, "StartPage")->setText("x");
            child<QPushButton>(pages, "OK")->click();
            child<QLineEdit>(pages, "StartPage")->setText("2");
            child<QPushButton>(pages, "OK")->click();
        });
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        prompter_->expectMessage("The start page must be a whole number of 1 or more.");
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        std::string printed = printFile();
        // Starting at page 2 of 2 leaves out the first page, and N10 with it.
        QVERIFY(printed.find("R5") != std::string::npos);
        QVERIFY(printed.find("N10") == std::string::npos);
    }

    // The file chooser offers tip.pdf in the current directory first; a name without
    // .pdf gets it. The print file and printer.def stay as they were.
    void aPdfFileTakesTheListingAndIsOfferedAgain() {
        const std::filesystem::path program = tmp_->path() / "program";
        // Read before the job, so that the later comparison shows the PDF file left printer.def
        // untouched, whatever the fixture has in it.
        const std::string printerDef = tip::test::readFile(tmp_->path() / "data" / "printer.def");
        // The chooser's answer has no extension on purpose; the label and the file on disk must
        // both come out as listing.pdf.
        prompter_->expectSaveFile("PDF File",
                                  QString::fromStdString((program / "listing").string()));
        dialogs_->then([](QWidget* dialog) {
            auto* pdf = child<QCheckBox>(dialog, "chkPdf");
            pdf->click();
            QVERIFY(pdf->isChecked());
            QVERIFY(!child<QCheckBox>(dialog, "chkPrinters")->isChecked());
            QVERIFY(child<QLabel>(dialog, "lblPdfFile")->toolTip().endsWith("/listing.pdf"));
            child<QPushButton>(dialog, "Command1")->click();
        });
        expectPrintedTo("listing.pdf");
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        // The list holds every path offered so far. Comparing it whole also shows that the chooser
        // opened exactly once.
        QCOMPARE(prompter_->offeredFiles,
                 QStringList{QString::fromStdString((program / "tip.pdf").string())});
        QCOMPARE(prompter_->offeredFilters, QStringList{"PDF Files (*.pdf)"});
        QVERIFY(tip::test::readFile(program / "listing.pdf").starts_with("%PDF"));
        QVERIFY(!std::filesystem::exists(program / "tip.out"));
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "printer.def"), printerDef);

        // The next job opens on the PDF file; clearing the box returns to the print file.
        dialogs_->then([](QWidget* dialog) {
            auto* pdf = child<QCheckBox>(dialog, "chkPdf");
            QVERIFY(pdf->isChecked());
            QVERIFY(child<QLabel>(dialog, "lblPdfFile")->toolTip().endsWith("/listing.pdf"));
            pdf->click();
            // With the PDF box cleared the job needs another destination, and the dialog falls
            // back to the print file that was chosen before it.
            QVERIFY(child<QCheckBox>(dialog, "chkPrinters")->isChecked());
            child<QPushButton>(dialog, "Command1")->click();
        });
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(printFile().starts_with("\x1b"));

        // Ticked again, the box takes the file chosen before without asking.
        dialogs_->then([](QWidget* dialog) {
            child<QCheckBox>(dialog, "chkPdf")->click();
            child<QPushButton>(dialog, "Command2")->click();
        });
        child<QAction>(window_.get(), "mnuToolsPrinter")->trigger();
        // The tick takes effect at once: the target is the PDF file although the dialog was left
        // by Command2, the button that cancels a print. The job before had gone to the print file,
        // so this is not a leftover. The count below is still 1, as no second chooser was shown.
        QCOMPARE(window_->workspace().outputTarget, pdfTarget(program / "listing.pdf"));
        QCOMPARE(prompter_->offeredFiles.size(), 1);
    }

    // A print replaces a file only when the user says so, unless the user chose that
    // very file for it in the file chooser, which asked; every print into a file says
    // where it went.
    void aFileIsReplacedOnlyWhenTheUserSaysSo() {
        const std::filesystem::path program = tmp_->path() / "program";
        // Makes sure the directory is there for the files written by hand; an existing one is no
        // error.
        std::filesystem::create_directories(program);
        // The old content does not begin with %PDF, so the check after the print can tell a
        // replaced file from one left alone.
        tip::test::writeFile(program / "find.pdf", "an earlier PDF file");
        // No question about replacing is expected for this first print, because choosing the file
        // here already answered it.
        prompter_->expectSaveFile("PDF File", outputPath("find.pdf"));
        dialogs_->then([](QWidget* dialog) {
            child<QCheckBox>(dialog, "chkPdf")->click();
            child<QPushButton>(dialog, "Command1")->click();
        });
        expectPrintedTo("find.pdf");
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        const std::string listing = tip::test::readFile(program / "find.pdf");
        QVERIFY(listing.starts_with("%PDF"));

        // A run of tables to the same PDF file, not chosen for it.
        auto printTable3 = [this] {
            // Queues the scripts for one run: the table is ticked in the first dialog, then
            // Printer Setup is accepted as it stands, still on the PDF file. Scripts are used up
            // as dialogs open, so each call has to queue its own.
            dialogs_->then([](QWidget* dialog) {
                child<QCheckBox>(dialog, "Check3")->click();
                child<QPushButton>(dialog, "OK")->click();
            });
            dialogs_->then(
                [](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
            child<QAction>(window_.get(), "mnuTables")->trigger();
        };
        // After No there is no expectPrintedTo: nothing may be reported as printed, and the file
        // must keep the bytes of the listing.
        expectReplacing("find.pdf", Answer::No);
        printTable3();
        QCOMPARE(tip::test::readFile(program / "find.pdf"), listing);
        expectReplacing("find.pdf", Answer::Yes);
        expectPrintedTo("find.pdf");
        printTable3();
        // A table has other content than the listing, so differing bytes prove that Yes led to a
        // new file.
        QVERIFY(tip::test::readFile(program / "find.pdf") != listing);

        // The print file too.
        tip::test::writeFile(program / "tip.out", "an earlier print");
        dialogs_->then([](QWidget* dialog) {
            // The last job went to the PDF file, so the destination has to be switched back before
            // tip.out can be the file in question.
            child<QCheckBox>(dialog, "chkPrinters")->click();
            QVERIFY(child<QCheckBox>(dialog, "chkPrinters")->isChecked());
            child<QPushButton>(dialog, "Command1")->click();
        });
        expectReplacing("tip.out", Answer::No);
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QCOMPARE(printFile(), std::string("an earlier print"));
    }

    // Keys alone: Alt+P ticks the PDF file box, Alt+V opens the preview, whose keys
    // page and zoom; Escape returns to Printer Setup, which is cancelled. Nothing is
    // written, the start page is not remembered, and no project is changed: the
    // lower-case phase code the listing would print capitalised stays as it was.
    void thePreviewPagesAndZoomsByKeysAndWritesNothing() {
        const std::filesystem::path program = tmp_->path() / "program";
        // The value is set directly in the data, which does not mark anything as modified. The
        // last check of this test can therefore demand that no change is recorded at all.
        window_->data().project(1).fundingRow(1).phase(2) = std::string(1, 'c');
        prompter_->expectSaveFile("PDF File", QString::fromStdString((program / "x.pdf").string()));
        dialogs_->then([](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY(child<QCheckBox>(dialog, "chkPdf")->isChecked());
            // A mnemonic presses its button a moment later: the preview opens (and
            // closes) inside the click.
            QSignalSpy previewed(child<QPushButton>(dialog, "cmdPreview"), &QPushButton::clicked);
            QTest::keyClick(dialog, Qt::Key_V, Qt::AltModifier);
            // The wait runs the event loop, and the preview opens inside it. The next script in
            // the queue thus runs to its end while this one is still on this line.
            QTRY_COMPARE(previewed.count(), 1);
        });
        dialogs_->then([](QWidget* preview) {
            auto* window = qobject_cast<PrintPreviewWindow*>(preview);
            QVERIFY(window);
            QString destination = child<QLabel>(preview, "lblDestination")->text();
            // Only the two ends of the text are compared, as the directory between them is a
            // temporary one that differs from run to run.
            QVERIFY(destination.startsWith("Prints to the PDF file /"));
            QVERIFY(destination.endsWith("/x.pdf"));
            QCOMPARE(pageShown(preview), QString("Page 1 of 2"));
            QTest::keyClick(preview, Qt::Key_PageDown);
            QCOMPARE(pageShown(preview), QString("Page 2 of 2"));
            // Paging past the end must stay on the last page, neither wrapping round nor counting
            // on.
            QTest::keyClick(preview, Qt::Key_PageDown);
            QCOMPARE(pageShown(preview), QString("Page 2 of 2"));
            QVERIFY(!child<QPushButton>(preview, "cmdNextPage")->isEnabled());
            QTest::keyClick(preview, Qt::Key_Home);
            QCOMPARE(pageShown(preview), QString("Page 1 of 2"));
            QTest::keyClick(preview, Qt::Key_End);
            QCOMPARE(pageShown(preview), QString("Page 2 of 2"));
            QTest::keyClick(preview, Qt::Key_PageUp);
            QCOMPARE(pageShown(preview), QString("Page 1 of 2"));

            QVERIFY(window->fitsWindow());
            QVERIFY(pageFitsView(preview));
            QTest::keyClick(preview, Qt::Key_1, Qt::AltModifier);
            // Alt with a letter or digit works a button with a delay, so the result is waited for.
            // The plain keys above act within keyClick and can be checked at once.
            QTRY_VERIFY(!window->fitsWindow());
            // 100 %: a point of the page is a point of the screen. The listing lies
            // landscape, 11 by 8.5 inches.
            const double actual = preview->logicalDpiX() / 72.0;
            // A point is 1/72 inch. On a screen of 96 dots per inch the scale is 96 / 72, about
            // 1.333, and the page of 792 by 612 points becomes a canvas of 1056 by 816 pixels.
            // Fractions are rounded up so that the page edge is not cut off.
            QCOMPARE(window->pixelsPerPoint(), actual);
            QCOMPARE(child<QWidget>(preview, "pagCanvas")->size(),
                     QSize(int(std::ceil(792 * actual)), int(std::ceil(612 * actual))));
            QCOMPARE(child<QLabel>(preview, "lblZoom")->text(), QString("100 %"));
            QTest::keyClick(preview, Qt::Key_Plus);
            QCOMPARE(window->pixelsPerPoint(), 1.25 * actual);
            // Two steps down from 125 % pass 100 % and end at 75 %. One is made with Ctrl and one
            // without, as both forms of the key have to work.
            QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
            QTest::keyClick(preview, Qt::Key_Minus);
            QCOMPARE(window->pixelsPerPoint(), 0.75 * actual);
            QTest::keyClick(preview, Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(window->fitsWindow());
            QVERIFY(pageFitsView(preview));
            // The size checks would pass for an empty canvas too; this one shows that the page was
            // really drawn.
            QVERIFY(inkedPixels(child<QWidget>(preview, "pagCanvas")) > 0);
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("frmToolsPrinter"));
            // Focus returns only once the window system has made the dialog active again, hence
            // the wait. Escape then goes to the widget that has the focus, as it would from the
            // keyboard.
            QTRY_COMPARE(QApplication::focusWidget(), child<QPushButton>(dialog, "cmdPreview"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(!std::filesystem::exists(program / "x.pdf"));
        QVERIFY(!std::filesystem::exists(program / "tip.out"));
        QCOMPARE(window_->data().settings.print.startPageMode, PageStart::FirstPage);
        // Printing the listing would have set this to 2, so an empty value shows that the preview
        // alone leaves no trace in the settings.
        QVERIFY(!window_->data().settings.print.lastPageFormatted);
        QCOMPARE(window_->data().project(1).fundingRow(1).phase(2), std::string("c"));
        QVERIFY(!window_->data().anyModified());
    }

    // Print in the preview sends the bytes Print would have, of the pages chosen.
    void printFromThePreviewDeliversWhatPrintDelivers_data() {
        // Qt Test finds this function by its _data suffix and runs the test once for each row. The
        // key modifier travels as a plain int and is turned back into Qt::KeyboardModifiers where
        // the key is pressed.
        QTest::addColumn<QString>("pages");  // Specify Pages' list; empty: every page
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("printKey");  // with Ctrl, or with Alt
        QTest::newRow("every page") << QString() << "Page 1 of 2" << int(Qt::ControlModifier);
        // The preview counts the pages chosen, not those of the full listing: page 2 alone is
        // shown as "Page 1 of 1".
        QTest::newRow("page 2") << "2"
                                << "Page 1 of 1" << int(Qt::AltModifier);
    }
    void printFromThePreviewDeliversWhatPrintDelivers() {
        QFETCH(QString, pages);
        QFETCH(QString, shown);
        QFETCH(int, printKey);
        // Called before each of the two prints, ahead of the script for Printer Setup, because
        // scripts run in the order they were queued. For an empty list it queues nothing, and that
        // next script gets the first dialog. The list is captured by value, as the scripts run
        // later.
        auto chooseThePages = [this, pages] {
            if (pages.isEmpty()) return;
            dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Pages")->click(); });
            dialogs_->then([pages](QWidget* dialog) {
                child<QRadioButton>(dialog, "IndivYes")->click();
                child<QLineEdit>(dialog, "IndPages")->setText(pages);
                child<QPushButton>(dialog, "OK")->click();
            });
        };
        // The listing's step on the data is taken when the preview prints, on every
        // project, printed or not: a later Save writes it.
        window_->data().project(1).fundingRow(1).phase(2) = std::string(1, 'c');
        chooseThePages();
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "cmdPreview")->click(); });
        dialogs_->then([shown, printKey](QWidget* preview) {
            QCOMPARE(pageShown(preview), shown);
            QTest::keyClick(preview, Qt::Key_P, Qt::KeyboardModifiers(printKey));
        });
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        // With Alt+P the button acts a moment after the key, so the scripts may still be finishing
        // when the action returns.
        QTRY_VERIFY(dialogs_->done());
        const std::string fromPreview = printFile();
        // The last page is 2 in both rows, whether the job held the whole listing or only its
        // second page.
        QCOMPARE(window_->data().settings.print.lastPageFormatted.value_or(0), 2);
        QCOMPARE(window_->data().project(1).fundingRow(1).phase(2), std::string("C"));
        QVERIFY(window_->data().division(1).modified);

        // The second print needs a clear place: with the file still there it would ask about
        // replacing it, and an old file left behind would compare equal without proving anything.
        std::filesystem::remove(tmp_->path() / "program" / "tip.out");
        chooseThePages();
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        // Two empty files would be equal as well, so the first is checked for content before the
        // comparison.
        QVERIFY(!fromPreview.empty());
        QCOMPARE(printFile(), fromPreview);
    }

    // A stream shown alone: its pages as form feeds end them, fitted to the window as
    // it changes size; a stream without pages can be neither shown nor printed.
    void thePreviewOfAStreamFitsItsPagesToTheWindow() {
        // Each form feed closes a page: "one", "two" and "three" make three, and the form feed at
        // the very end does not open a fourth. The literal is split after the ESC because the E
        // would otherwise belong to the hexadecimal escape.
        PrintPreviewWindow preview(
            "\x1b"
            "Eone\ftwo\fthree\f",
            "tip.out");
        preview.resize(700, 500);
        preview.show();
        QCOMPARE(pageShown(&preview), QString("Page 1 of 3"));
        // Showing and resizing take effect through the event loop, so the fit is waited for here
        // and again after the second resize.
        QTRY_VERIFY(pageFitsView(&preview));
        QSize small = child<QWidget>(&preview, "pagCanvas")->size();
        preview.resize(1100, 900);
        QTRY_VERIFY(pageFitsView(&preview));
        QVERIFY(child<QWidget>(&preview, "pagCanvas")->width() > small.width());
        QCOMPARE(child<QLabel>(&preview, "lblDestination")->text(),
                 QString("Prints to the print file TIP.out"));
        // A stray Enter prints nothing: the preview stays open.
        QSignalSpy printed(&preview, &QDialog::accepted);
        // The keys go both to the widget with the focus and to the dialog itself, since either
        // could press a default button. Return and the keypad's Enter are separate key codes in
        // Qt, so both are tried.
        for (QWidget* target : {preview.focusWidget(), static_cast<QWidget*>(&preview)}) {
            QVERIFY(target);
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter);
        }
        QVERIFY(preview.isVisible());
        QCOMPARE(printed.count(), 0);

        // The reset sequence is there but no form feed follows it, so the stream has no page.
        PrintPreviewWindow empty(
            "\x1b"
            "E",
            "tip.out");
        empty.show();
        QCOMPARE(pageShown(&empty), QString("No pages"));
        QVERIFY(child<QLabel>(&empty, "lblNoPages")->isVisible());
        QVERIFY(!child<QPushButton>(&empty, "cmdPrint")->isEnabled());
        // The shortcut must be as dead as the disabled button. An accepted dialog would be hidden,
        // so its still being visible shows that nothing was printed.
        QTest::keyClick(&empty, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(empty.isVisible());
    }

    void closingTheWindowWhilePrintingIsRefused() {
        // The close event is posted, not sent: it waits in the queue, which then owns it, until
        // the printing processes events. Sent directly it would arrive before the print had begun
        // and the refusal would not be put to the test.
        dialogs_->then([this](QWidget* dialog) {
            // Delivered while the listing prints, when the progress window lets events in.
            QCoreApplication::postEvent(window_.get(), new QCloseEvent);
            child<QPushButton>(dialog, "Command1")->click();
        });
        prompter_->expectMessage(
            "Don't exit until the printing is complete.  This should be fixed in a future "
            "version.");
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(window_->isVisible());
        // The refused close must not break off the job either: the print file is still written.
        QVERIFY(std::filesystem::exists(tmp_->path() / "program" / "tip.out"));
    }

    void cancelPrintsNothing() {
        // No print notice is expected in this test, and the missing file confirms that nothing was
        // written.
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command2")->click(); });
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(!std::filesystem::exists(tmp_->path() / "program" / "tip.out"));
    }
};

// The .moc file is included below because the class with Q_OBJECT is defined in this source file,
// so its generated code has to be compiled where the class is visible.
TIP_GUI_TEST(PrinterSetupTest)
#include "printer_setup_test.moc"
