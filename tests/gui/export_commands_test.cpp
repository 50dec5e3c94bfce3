// The export commands from the main window's menus on the basic fixture: the web
// pages, the files for the DOT and the region, the check of the DOT's submittal in its
// dialog, the subset dialog handing its projects to the listing, and the spreadsheet
// files.
#include <QAction>
#include <QFileSystemModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;
using tip::gui::test::DialogScript;

namespace {

// The funded cells of program years 1 to 3 in the basic fixture, as the DOT lists
// them: N1 by its PIN, the others by their descriptions.
const char* const MatchingDotFile =
    "\"412345\",\"Widen County Road 12 from Main\",\"PE\",\"STP\",\"x\",1,.25,\"2028\",\"y\","
    "\"KESL\"\r\n"
    "\"538201\",\"Replace the Lakeside bridge\",\"ROW\",\"CMAQ\",\"x\",1,2,\"2028\",\"y\","
    "\"KESL\"\r\n"
    "\"538201\",\"Replace the Lakeside bridge\",\"CON\",\"CMAQ\",\"x\",1,3.1,\"2029\",\"y\","
    "\"KESL\"\r\n"
    "\"\",\"Regional rideshare program\",\"PE\",\"CMAQ\",\"x\",1,.8,\"2028\",\"y\",\"KESL\"\r\n";

// Double-clicks the entry `text` of a list, as the user does.
void doubleClick(QListWidget* list, const QString& text) {
    auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) qFatal("no entry %s", qPrintable(text));
    list->setCurrentItem(items.front());
    emit list->itemDoubleClicked(items.front());
}

// Picks the entry `text` of a list with a click.
void click(QListWidget* list, const QString& text) {
    auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) qFatal("no entry %s", qPrintable(text));
    QRect place = list->visualItemRect(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

}  // namespace

class ExportCommandsTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    std::filesystem::path program() const { return tmp_->path() / "program"; }
    void trigger(const char* action) { child<QAction>(window_.get(), action)->trigger(); }

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void webPagesAndTheFilesForTheDot() {
        trigger("mnuPrintWeb");  // no message when all went well
        QVERIFY(std::filesystem::exists(program() / "tiplist" / "SORTPIN.HTM"));
        QVERIFY(std::filesystem::exists(program() / "tiplist" / "R5.HTM"));
        QVERIFY(!window_->data().anyModified());

        QString transcom = QString::fromStdString((program() / "transcom.txt").string());
        prompter_->expectMessage("The data is in the file " + transcom +
                                 ".  It needs to be read as a tab delimitted text file, saved as "
                                 "an Excel 4 spreadsheet and then transmitted to DOT.");
        trigger("mnuToolsTransmit");
        QVERIFY(std::filesystem::exists(program() / "transmit.txt"));

        QString compare = QString::fromStdString((program() / "compare.txt").string());
        prompter_->expectMessage("The data is in the file " + compare +
                                 ".  It needs to be imported as a tab delimitted text file, into "
                                 "Access, saved as such, and then transmitted to the Region.");
        trigger("mnuToolsRegion");

        QString sideFiles = QString::fromStdString((program() / "data").string());
        prompter_->expectMessage("The directory '" + sideFiles +
                                 "' that holds prjman.mon, enhfs.mon and enhance.mon does not "
                                 "exist.  No monitoring file was written.");
        trigger("mnuToolsMonitor");
        QVERIFY(child<QAction>(window_.get(), "mnuToolsMonitor")->isEnabled());
    }

    // The files hold the data set as the editor has it, unsaved changes too; the chooser
    // offers the directory chosen last.
    void spreadsheetFilesGoIntoTheChosenDirectory() {
        prompter_->expectDirectory("Export to Spreadsheet", std::nullopt);
        trigger("mnuFileExport");
        QCOMPARE(prompter_->offeredFiles.last(), QString::fromStdString(program().string()));
        QVERIFY(!std::filesystem::exists(program() / "projects.csv"));

        std::filesystem::path out = tmp_->path() / "sheets";
        std::filesystem::create_directories(out);
        QString chosen = QString::fromStdString(out.string());
        window_->data().project(1).field(field::pin) = "998877";  // changed, not saved
        prompter_->expectDirectory("Export to Spreadsheet", chosen);
        prompter_->expectMessage("projects.csv and funding.csv were written into " + chosen + ".");
        trigger("mnuFileExport");
        QVERIFY(tip::test::readFile(out / "projects.csv").find("998877") != std::string::npos);
        QVERIFY(std::filesystem::file_size(out / "funding.csv") > 0);

        // A directory gone by the time the files are written: the message names the file
        // and nothing is left behind.
        std::filesystem::remove_all(out);
        prompter_->expectDirectory("Export to Spreadsheet", chosen);
        prompter_->expectMessage("The file '" +
                                 QString::fromStdString((out / "projects.csv").string()) +
                                 "' could not be written: " + std::strerror(ENOENT) + ".");
        trigger("mnuFileExport");
        QCOMPARE(prompter_->offeredFiles.last(), chosen);
        QVERIFY(!std::filesystem::exists(out));
    }

    // The report compares the data set as the editor holds it, unsaved changes too, with
    // the copy chosen; it is saved from its window and closes by its default button.
    void comparisonWithAnEarlierCopy() {
        std::filesystem::path earlier = tmp_->path() / "adopted";
        tip::test::copyFixture("basic", earlier);
        window_->data().project(1).field(field::pin) = "998877";  // changed, not saved
        QString chosen = QString::fromStdString(earlier.string());
        QString saved = QString::fromStdString((program() / "amendment.txt").string());
        prompter_->expectDirectory("Compare with Another Data Set", chosen);
        prompter_->expectSaveFile("Save the Report", saved);
        prompter_->expectMessage("The report was saved in " + saved + ".");
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("frmCompare"));
            QString report = child<QPlainTextEdit>(dialog, "txtReport")->toPlainText();
            QVERIFY(report.contains("PIN: 4123.45 -> 998877"));
            child<QPushButton>(dialog, "cmdSaveText")->click();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        trigger("mnuToolsCompare");
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(tip::test::readFile(program() / "amendment.txt").find("998877") !=
                std::string::npos);
        QCOMPARE(prompter_->offeredFiles.first(),
                 QString::fromStdString(tmp_->path().string() + "/data"));
    }

    void aDotFileThatMatchesEveryCellWritesNoReport() {
        tip::test::writeFile(program() / "dot.csv", MatchingDotFile);
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("frmCheckDOT"));
            QCOMPARE(dialog->windowTitle(), QString("Check DOT Submittal to FHWA"));
            QVERIFY(!child<QPushButton>(dialog, "Check")->isEnabled());
            click(child<QListWidget>(dialog, "File1"), "dot.csv");
            QVERIFY(child<QPushButton>(dialog, "Check")->isEnabled());
            child<QPushButton>(dialog, "Check")->click();
        });
        prompter_->expectMessage("The DOT data matched the KESL data.\n\n");
        trigger("mnuToolsDOT");
        QVERIFY(!QApplication::activeModalWidget());  // the check closed the dialog
        QVERIFY(!std::filesystem::exists(program() / "Missing.out"));
        QVERIFY(!std::filesystem::exists(program() / "Extra.out"));
    }

    // The folder tree opens down to the program directory, where the file list stands,
    // and shows it once the folders are read.
    void theDotFolderTreeOpensAtTheProgramDirectory() {
        QString shown;
        bool opened = true;
        bool inView = false;
        dialogs_->then([&](QWidget* dialog) {
            auto* tree = child<QTreeView>(dialog, "Dir1");
            auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
            QModelIndex current = tree->currentIndex();
            shown = folders->filePath(current);
            for (QModelIndex above = current.parent(); above.isValid(); above = above.parent())
                opened = opened && tree->isExpanded(above);
            inView = QTest::qWaitFor(
                [&] { return tree->viewport()->rect().contains(tree->visualRect(current)); });
            child<QPushButton>(dialog, "Cancel")->click();
        });
        trigger("mnuToolsDOT");
        QCOMPARE(shown, QString::fromStdString(program().string()));
        QVERIFY(opened);
        QVERIFY(inView);
    }

    void aDotFileWithTooManyLinesLeavesOnlyCancel() {
        std::string lines;
        for (int i = 0; i < 2001; ++i)
            lines += "\"1\",\"d\",\"PE\",\"STP\",\"x\",1,1,\"2028\",\"y\",\"KESL\"\r\n";
        tip::test::writeFile(program() / "big.csv", lines);
        dialogs_->then([](QWidget* dialog) {
            doubleClick(child<QListWidget>(dialog, "File1"), "big.csv");
            QVERIFY(!child<QPushButton>(dialog, "Check")->isEnabled());
            QVERIFY(!child<QListWidget>(dialog, "File1")->isEnabled());
            child<QPushButton>(dialog, "Cancel")->click();
        });
        prompter_->expectMessage("Fatal Error: There are too many lines in the DOT file.");
        trigger("mnuToolsDOT");
        QVERIFY(!std::filesystem::exists(program() / "Extra.out"));
    }

    // A double-click moves one project and leaves every other entry where it was, so
    // that the next double-click lands on the project the user sees there.
    void aDoubleClickMovesOnlyItsProject() {
        dialogs_->then([](QWidget* subset) {
            auto* outside = child<QListWidget>(subset, "ListTIPNum");
            auto* inside = child<QListWidget>(subset, "lstSubset");
            QHash<QString, QRect> places;
            for (const char* tip : {"N1", "N2", "N10", "R5"})
                places[tip] = outside->visualItemRect(outside->findItems(tip, Qt::MatchExactly)[0]);
            // What a double-click at `where` reaches: the entry the list has there.
            auto doubleClickAt = [](QListWidget* list, QPoint where) {
                if (QListWidgetItem* item = list->itemAt(where)) emit list->itemDoubleClicked(item);
            };
            doubleClickAt(outside, places["N2"].center());
            doubleClickAt(outside, places["N10"].center());
            QCOMPARE(inside->count(), 2);
            QCOMPARE(inside->findItems("N2", Qt::MatchExactly).size(), 1);
            QCOMPARE(inside->findItems("N10", Qt::MatchExactly).size(), 1);
            for (const char* tip : {"N1", "R5"}) {
                auto found = outside->findItems(tip, Qt::MatchExactly);
                QCOMPARE(found.size(), 1);
                QCOMPARE(outside->visualItemRect(found[0]), places[tip]);
            }
            // A double-click where an entry left does nothing; one in the subset list
            // puts the project back in its place.
            doubleClickAt(outside, places["N2"].center());
            QCOMPARE(inside->count(), 2);
            doubleClickAt(
                inside,
                inside->visualItemRect(inside->findItems("N2", Qt::MatchExactly)[0]).center());
            auto back = outside->findItems("N2", Qt::MatchExactly);
            QCOMPARE(back.size(), 1);
            QCOMPARE(outside->visualItemRect(back[0]), places["N2"]);
            QCOMPARE(inside->count(), 1);
            child<QPushButton>(subset, "cmdCancel")->click();
        });
        trigger("mnuPrintSubset");
    }

    void aSubsetIsSavedLoadedAndPrinted() {
        dialogs_->then([this](QWidget* subset) {
            QCOMPARE(subset->windowTitle(), QString("Make a Subset of Projects"));
            QVERIFY(!child<QPushButton>(subset, "cmdOK")->isEnabled());
            auto* outside = child<QListWidget>(subset, "ListTIPNum");
            auto* inside = child<QListWidget>(subset, "lstSubset");
            doubleClick(outside, "N10");
            doubleClick(outside, "N1");
            doubleClick(outside, "R5");
            doubleClick(inside, "R5");  // and back
            QCOMPARE(inside->count(), 2);
            QCOMPARE(inside->item(0)->text(), QString("N1"));
            QVERIFY(child<QPushButton>(subset, "cmdSave")->isEnabled());
            prompter_->expectInput("Enter the name of the file to save to without an extension.",
                                   QString("bridges"));
            child<QPushButton>(subset, "cmdSave")->click();
            prompter_->expectInput("Enter the name of the file to save to without an extension.",
                                   std::nullopt);
            prompter_->expectMessage("The subset of projects was not saved.");
            child<QPushButton>(subset, "cmdSave")->click();
            child<QPushButton>(subset, "cmdClear")->click();
            QCOMPARE(inside->count(), 0);
            child<QPushButton>(subset, "cmdGetFile")->click();  // the next step picks the file
        });
        dialogs_->then([](QWidget* getFile) {
            QCOMPARE(getFile->windowTitle(), QString("Get Subset File"));
            doubleClick(child<QListWidget>(getFile, "File1"), "bridges.sub");
        });
        dialogs_->then([](QWidget* subset) {
            QCOMPARE(child<QListWidget>(subset, "lstSubset")->count(), 2);
            child<QPushButton>(subset, "cmdOK")->click();
        });
        dialogs_->then([this](QWidget* setup) {
            QCOMPARE(setup->objectName(), QString("frmToolsPrinter"));
            expectPrintedTo();
            child<QPushButton>(setup, "Command1")->click();
        });
        trigger("mnuPrintSubset");
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "bridges.sub"),
                 std::string("N1\r\nN10\r\n"));
        std::string printed = tip::test::readFile(program() / "tip.out");
        QVERIFY(printed.find("N10") != std::string::npos);
        QVERIFY(printed.find("R5") == std::string::npos);
        QVERIFY(printed.find("N2 ") == std::string::npos);
    }
};

TIP_GUI_TEST(ExportCommandsTest)
#include "export_commands_test.moc"
