// Find Projects from the main window on the basic fixture: which criteria enable the
// search and which boxes shut each other out, the menus while the dialog is open, a
// search that opens the results window with its count and lines, its printout (at once
// or from its preview) and the listing of exactly the found projects, and a search
// that finds nothing.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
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
using tip::gui::test::pick;

namespace {

// Empties an editable box as the user does, by selecting its text and deleting it.
void empty(QLineEdit* line) {
    line->setFocus();
    // With the whole text selected, one Backspace empties the box whatever it held. The deletion
    // goes through the key handling of the line edit, so it also emits textEdited, which setText
    // would not.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
}

bool menuEnabled(MainWindow& window, const char* name) {
    return child<QMenu>(&window, name)->isEnabled();
}

// Types a route into Street or Route and presses Enter there.
void typeRoute(QWidget* dialog, const QString& route) {
    // The keys are added to whatever the box already holds, so callers use this on a fresh dialog
    // or after ClearEntries.
    auto* box = child<QLineEdit>(dialog, "ListRt");
    box->setFocus();
    QTest::keyClicks(box, route);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

// Handlers are queued with dialogs_->then before mnuToolsFind is triggered, and they are served in
// the order in which the windows come up, a window that is returned to taking a further handler.
// The trigger returns once the last window is closed, so checks placed after it see the final
// menus and print file. Messages expected from the prompter are queued before the trigger as well.
class FindTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private slots:
    // Qt Test runs init before and cleanup after every test function, so no test inherits a
    // half-filled dialog or a print file from another.
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void criteriaEnableTheSearchAndPairsShutEachOtherOut() {
        dialogs_->then([this](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Find Projects"));
            for (const char* menu : {"mnuFile", "mnuEdit", "mnuPrint", "mnuTools", "mnuHelp"})
                QVERIFY2(!menuEnabled(*window_, menu), menu);
            auto* find = child<QPushButton>(dialog, "FindProject");
            auto* clear = child<QPushButton>(dialog, "ClearEntries");
            auto* exit = child<QPushButton>(dialog, "ExitButton");
            QVERIFY(!find->isEnabled() && !clear->isEnabled());
            QCOMPARE(child<QComboBox>(dialog, "ListFSType")->currentText(),
                     QString("Federal Funds Only"));
            // Type of Funding alone is no criterion.
            pick(child<QComboBox>(dialog, "ListFSType"), "All Funds Sources");
            QVERIFY(!find->isEnabled());

            auto* division = child<QComboBox>(dialog, "ListDiv");
            pick(division, "North County");
            QVERIFY(find->isEnabled() && clear->isEnabled());
            // Choosing a criterion also moves the focus on to the search button, so Enter can
            // start the search from there.
            QCOMPARE(QApplication::focusWidget(), find);
            // Division and municipality form one pair, functional class and route the other. A
            // filled box disables its partner, together with the partner's label.
            QVERIFY(!child<QComboBox>(dialog, "ListMun")->isEnabled());
            QVERIFY(!child<QLabel>(dialog, "LabelMun")->isEnabled());
            // Emptying the box by hand must undo both effects: the partner opens again and, with
            // no criterion left, the search is off.
            empty(division->lineEdit());
            QVERIFY(child<QComboBox>(dialog, "ListMun")->isEnabled());
            QVERIFY(!find->isEnabled());

            // The same pair tried from its other side. With the functional class picked next, both
            // pairs are locked at once, which is the state ClearEntries has to undo below.
            pick(child<QComboBox>(dialog, "ListMun"), "Lakeside");
            QVERIFY(!division->isEnabled());
            pick(child<QComboBox>(dialog, "ListFC"), "U3");
            QVERIFY(!child<QLineEdit>(dialog, "ListRt")->isEnabled());
            QVERIFY(!child<QLabel>(dialog, "LabelRt")->isEnabled());

            clear->click();
            for (const char* box : {"ListDiv", "ListMun", "ListFC", "ListRt"})
                QVERIFY2(child<QWidget>(dialog, box)->isEnabled(), box);
            // The funding type goes back to its default from the "All Funds Sources" picked
            // earlier; it is not emptied like the criteria.
            QCOMPARE(child<QComboBox>(dialog, "ListFSType")->currentText(),
                     QString("Federal Funds Only"));
            QVERIFY(child<QComboBox>(dialog, "ListFC")->currentText().isEmpty());
            QVERIFY(!find->isEnabled());
            // The search button is disabled again, so the focus goes to Exit instead.
            QCOMPARE(QApplication::focusWidget(), exit);

            // A route left non-empty shuts out the functional class.
            typeRoute(dialog, "  Lakeside ");
            // Enter in the route box does two things: it trims the text, "  Lakeside " becoming
            // "Lakeside", and it passes the focus to the search button.
            QCOMPARE(QApplication::focusWidget(), find);
            QCOMPARE(child<QLineEdit>(dialog, "ListRt")->text(), QString("Lakeside"));
            QVERIFY(!child<QComboBox>(dialog, "ListFC")->isEnabled());
            exit->click();
        });
        child<QAction>(window_.get(), "mnuToolsFind")->trigger();
        // The same five menus that were off inside the dialog must be usable once it has closed.
        for (const char* menu : {"mnuFile", "mnuEdit", "mnuPrint", "mnuTools", "mnuHelp"})
            QVERIFY2(menuEnabled(*window_, menu), menu);
    }

    void searchShowsPrintsAndListsTheMatches() {
        // Four handlers follow the path of the windows: the criteria, the results, the printer
        // setup for the listing, and the results again.
        dialogs_->then([this](QWidget* dialog) {
            typeRoute(dialog, "Lakeside");
            // Here the search is started with Enter on the button; the other tests click it.
            QTest::keyClick(child<QPushButton>(dialog, "FindProject"), Qt::Key_Return);
            // The focus arriving on Exit shows that the search has been carried out. It is polled
            // because it may take a turn of the event loop.
            QTRY_COMPARE(QApplication::focusWidget(), child<QPushButton>(dialog, "ExitButton"));
            child<QPushButton>(dialog, "ExitButton")->click();
        });
        dialogs_->then([](QWidget* results) {
            QCOMPARE(results->windowTitle(), QString("Projects Meeting Criteria"));
            QVERIFY(results->isMaximized());
            // The count is right-aligned in four characters: one match gives three spaces and "1".
            QCOMPARE(child<QLineEdit>(results, "ListMatches")->text(), QString("   1"));
            // The number is padded to seven characters before the description, so "N10" is
            // followed by four spaces, and the line ends with a newline.
            QCOMPARE(child<QPlainTextEdit>(results, "Found")->toPlainText(),
                     QString("N10    Replace the Lakeside bridge\n"));
            QCOMPARE(QApplication::focusWidget(), child<QPushButton>(results, "ExitButton"));
            // The order matters: the printout creates tip.out first, so the listing finds an
            // existing file and has to ask before replacing it.
            child<QPushButton>(results, "PrintButton")->click();
            child<QPushButton>(results, "ListingsButton")->click();
        });
        // Printer Setup for the listing of the found project.
        dialogs_->then([](QWidget* setup) { child<QPushButton>(setup, "Command1")->click(); });
        dialogs_->then([](QWidget* results) {
            // The name is checked because this handler must get the results window back after the
            // setup, not some further dialog.
            QCOMPARE(results->objectName(), QString("frmShowFind"));
            child<QPushButton>(results, "ExitButton")->click();
        });
        // The listing replaces the printout in the print file, once the user agrees.
        expectPrintedTo();
        // The expectations stand in the order of the messages: printout done, question about the
        // existing tip.out, listing done.
        expectReplacing("tip.out", Answer::Yes);
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuToolsFind")->trigger();

        // The listing replaced the printout in the print file, and holds N10 alone.
        std::string printed = printFile();
        QVERIFY(printed.find("N10") != std::string::npos);
        QVERIFY(printed.find("Widen County Road") == std::string::npos);
        QVERIFY(printed.find("Buy four buses") == std::string::npos);
        // This word belongs to the count sentence of the printout, so its absence shows that the
        // listing overwrote the file and was not appended to it.
        QVERIFY(printed.find("yeilded") == std::string::npos);
    }

    void printoutNamesTheCriteriaAndTheCount() {
        dialogs_->then([](QWidget* dialog) {
            pick(child<QComboBox>(dialog, "ListDiv"), "North County");
            child<QPushButton>(dialog, "FindProject")->click();
            child<QPushButton>(dialog, "ExitButton")->click();
        });
        dialogs_->then([](QWidget* results) {
            // N2 is funded by the state alone: federal funds only leaves it out.
            QCOMPARE(child<QLineEdit>(results, "ListMatches")->text(), QString("   2"));
            child<QPushButton>(results, "PrintButton")->click();
            child<QPushButton>(results, "ExitButton")->click();
        });
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuToolsFind")->trigger();
        std::string printed = printFile();
        // The sentence gives the same count as ListMatches but without the padding: "2" against "
        // 2".
        QVERIFY(printed.find("The search detailed below yeilded 2 matches.") != std::string::npos);
        QVERIFY(printed.find("Project Division: North County") != std::string::npos);
        // The funding type is printed although the test never touched it, because its default
        // takes part in the search.
        QVERIFY(printed.find("Type of Funding: Federal Funds Only") != std::string::npos);
    }

    // The preview writes nothing; Print in it sends what Print in the window sends.
    void thePrintoutPreviewedPrintsFromThere() {
        dialogs_->then([](QWidget* dialog) {
            pick(child<QComboBox>(dialog, "ListDiv"), "North County");
            child<QPushButton>(dialog, "FindProject")->click();
            child<QPushButton>(dialog, "ExitButton")->click();
        });
        dialogs_->then([](QWidget* results) {
            // The direct printout comes first and serves as the reference for the one sent from
            // the preview.
            child<QPushButton>(results, "PrintButton")->click();
            child<QPushButton>(results, "PreviewButton")->click();
        });
        dialogs_->then([this](QWidget* preview) {
            QCOMPARE(preview->objectName(), QString("frmPreview"));
            QCOMPARE(child<QLabel>(preview, "lblPage")->text(), QString("Page 1 of 1"));
            // Deleting the first printout here gives the next handler a real check: a tip.out
            // found after closing would have come from the preview. It also explains why no
            // replacing question is expected for the second print.
            std::filesystem::remove(tmp_->path() / "program" / "tip.out");
            child<QPushButton>(preview, "cmdClose")->click();
        });
        dialogs_->then([this](QWidget* results) {
            QCOMPARE(results->objectName(), QString("frmShowFind"));
            QVERIFY(!std::filesystem::exists(tmp_->path() / "program" / "tip.out"));
            QTRY_COMPARE(QApplication::focusWidget(), child<QPushButton>(results, "ExitButton"));
            child<QPushButton>(results, "PreviewButton")->click();
        });
        // No click on cmdClose is needed after printing; the next handler gets the results window.
        dialogs_->then([](QWidget* preview) { child<QPushButton>(preview, "cmdPrint")->click(); });
        dialogs_->then(
            [](QWidget* results) { child<QPushButton>(results, "ExitButton")->click(); });
        expectPrintedTo();
        std::string printed;
        // The hook runs while a message is on the screen. It copies the first printout before the
        // preview handler deletes the file, and the test for an empty string keeps the second
        // message from overwriting that copy.
        prompter_->whileShown = [this, &printed] {
            if (printed.empty() && std::filesystem::exists(tmp_->path() / "program" / "tip.out"))
                printed = printFile();
        };
        expectPrintedTo();
        child<QAction>(window_.get(), "mnuToolsFind")->trigger();
        // Finding the criterion in the copy proves that it was filled; otherwise two empty texts
        // could pass the comparison that follows.
        QVERIFY(printed.find("Project Division: North County") != std::string::npos);
        QCOMPARE(printFile(), printed);
    }

    void aChosenDivisionLocksFindAway() {
        pick(child<QComboBox>(window_.get(), "ListDiv"), "North County");
        QVERIFY(!child<QAction>(window_.get(), "mnuToolsFind")->isEnabled());
        // The toolbar has two buttons for this command, and imgFindD takes the place of imgFind
        // while the command is locked.
        QVERIFY(!child<QToolButton>(window_.get(), "imgFind")->isVisible());
        QVERIFY(child<QToolButton>(window_.get(), "imgFindD")->isVisible());
    }

    void searchWithoutMatchesOpensAnEmptyWindow() {
        dialogs_->then([](QWidget* dialog) {
            typeRoute(dialog, "Nowhere");
            child<QPushButton>(dialog, "FindProject")->click();
            child<QPushButton>(dialog, "ExitButton")->click();
        });
        dialogs_->then([](QWidget* results) {
            // The results window opens even for zero matches, with the count filled in and
            // everything that would print or list turned off.
            QCOMPARE(child<QLineEdit>(results, "ListMatches")->text(), QString("   0"));
            QVERIFY(child<QPlainTextEdit>(results, "Found")->toPlainText().isEmpty());
            QVERIFY(!child<QPushButton>(results, "PrintButton")->isEnabled());
            QVERIFY(!child<QPushButton>(results, "PreviewButton")->isEnabled());
            QVERIFY(!child<QPushButton>(results, "ListingsButton")->isEnabled());
            child<QPushButton>(results, "ExitButton")->click();
        });
        child<QAction>(window_.get(), "mnuToolsFind")->trigger();
    }
};

// The class has Q_OBJECT in a source file, so the generated moc file must be included after it.
TIP_GUI_TEST(FindTest)
#include "find_test.moc"
