// Printer Setup and Specify Pages from the main window's menus, on the basic fixture:
// the options, the settings files, and the listing written to the print file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "editing/main_window.h"
#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;
using tip::gui::test::DialogScript;

class PrinterSetupTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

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
        QCOMPARE(s.showTime, 1);
        QCOMPARE(s.decimalPlaces, 0);
        QVERIFY(tip::test::readFile(tmp_->path() / "data" / "defaults.def")
                    .starts_with(" 1             1 "));
        QVERIFY(!std::filesystem::exists(tmp_->path() / "program" / "tip.out"));
    }

    void projectListingsPrintToTheFile() {
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), QString("Print"));
            QVERIFY(!child<QRadioButton>(dialog, "Decimal0")->isEnabled());
            child<QPushButton>(dialog, "Command1")->click();
        });
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        std::string printed = printFile();
        QVERIFY(
            printed.starts_with("\x1b"
                                "E\r\n"));
        QVERIFY(printed.find("N10") != std::string::npos);
        QVERIFY(printed.find("R5") != std::string::npos);
        QCOMPARE(window_->data().settings.print.startPageMode, 2);  // the last page formatted
    }

    void onlyTheListedPages() {
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Pages")->click(); });
        dialogs_->then([](QWidget* pages) {
            child<QRadioButton>(pages, "IndivYes")->click();
            child<QLineEdit>(pages, "IndPages")->setText("2");
            child<QPushButton>(pages, "OK")->click();
        });
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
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
            child<QLineEdit>(pages, "StartPage")->setText("x");
            child<QPushButton>(pages, "OK")->click();
            child<QLineEdit>(pages, "StartPage")->setText("2");
            child<QPushButton>(pages, "OK")->click();
        });
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command1")->click(); });
        prompter_->expectMessage("The start page must be a whole number of 1 or more.");
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        std::string printed = printFile();
        QVERIFY(printed.find("R5") != std::string::npos);
        QVERIFY(printed.find("N10") == std::string::npos);
    }

    void closingTheWindowWhilePrintingIsRefused() {
        dialogs_->then([this](QWidget* dialog) {
            // Delivered while the listing prints, when the progress window lets events in.
            QCoreApplication::postEvent(window_.get(), new QCloseEvent);
            child<QPushButton>(dialog, "Command1")->click();
        });
        prompter_->expectMessage(
            "Don't exit until the printing is complete.  This should be fixed in a future "
            "version.");
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(window_->isVisible());
        QVERIFY(std::filesystem::exists(tmp_->path() / "program" / "tip.out"));
    }

    void cancelPrintsNothing() {
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "Command2")->click(); });
        child<QAction>(window_.get(), "mnuPrintListings")->trigger();
        QVERIFY(!std::filesystem::exists(tmp_->path() / "program" / "tip.out"));
    }
};

QTEST_MAIN(PrinterSetupTest)
#include "printer_setup_test.moc"
