// The data-wide commands of the main window (Sort Projects, the utilities, Alter
// Choice Lists, Check Data Integrity) and the plan-reference repair at load, on the
// basic fixture through the real menus and the Correct Data dialog.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;

using tip::gui::test::DialogScript;

namespace {

// Builds a dialog step that finds a button by its object name and presses it. The step keeps the
// pointer, not a copy of the text, so pass a string literal or something else that outlives the
// step.
std::function<void(QWidget*)> click(const char* button) {
    return [button](QWidget* dialog) { dialog->findChild<QPushButton*>(button)->click(); };
}

}  // namespace

// Each test calls prepare(), then changes files and queues dialog steps where startup is to meet
// them, and only then calls start(), which loads the data.
class DataCommandsTest : public QObject {
    Q_OBJECT

  private:
    // Members are destroyed in reverse order, so the directory outlasts the window that works in
    // it.
    std::unique_ptr<tip::test::TempDir> tmp_;
    std::unique_ptr<tip::gui::test::ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DialogScript> dialogs_;

    std::filesystem::path dataFile(const char* name) const { return tmp_->path() / "data" / name; }

    // Makes a fresh copy of the fixture and writes the default mode into write.def: " 1 " starts
    // write-enabled, " 0 " read-only. No window exists yet, so a test can still damage the files
    // before they are read.
    void prepare(const std::string& writeMode = " 1 ") {
        tmp_ = tip::gui::test::scratchCopyOf("basic");
        tip::test::writeFile(dataFile("write.def"), writeMode + "\r\n");
        prompter_ = std::make_unique<tip::gui::test::ScriptedPrompter>();
        dialogs_ = std::make_unique<DialogScript>();
    }
    // The dialog script has to run before the window starts, because the plan-reference repair
    // opens its dialogs during the load. The result is false when the program ended during
    // startup.
    bool start() {
        window_ = tip::gui::test::windowOn(*tmp_, *prompter_);
        dialogs_->start();
        return tip::gui::test::startShown(*window_);
    }
    // A failed QVERIFY2 returns from this helper only: the test is marked as failed, but its next
    // line still runs.
    void trigger(const char* name) {
        QAction* action = window_->findChild<QAction*>(name);
        QVERIFY2(action, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }
    // Changes the first occurrence only. `from` must be in the file, because replace() throws
    // std::out_of_range when find() returns npos.
    void replaceInFile(const char* name, const std::string& from, const std::string& to) {
        std::string bytes = tip::test::readFile(dataFile(name));
        bytes.replace(bytes.find(from), from.size(), to);
        tip::test::writeFile(dataFile(name), bytes);
    }
    // Walks the display order, not the storage order: k is a 1-based position that orderAt() turns
    // into a project index. Every number is followed by a space, the last one too.
    std::string listed() {
        std::string tips;
        for (int k = 1; k <= window_->data().projectCount; ++k) {
            tips += window_->data().project(window_->data().orderAt(k)).tipNumber() + " ";
        }
        return tips;
    }

  private slots:
    // Runs after each test and checks that no expected prompt or dialog step is left over. The
    // pointers are tested because a test may stop before they are set. The window goes here,
    // before the next prepare() replaces its directory and prompter.
    void cleanup() {
        if (prompter_) QVERIFY2(prompter_->verify(), qPrintable(prompter_->problems()));
        if (dialogs_) QVERIFY(dialogs_->done());
        if (window_) window_->hide();
        window_.reset();
    }

    void sortOrdersEveryDivisionAndMarksThem() {
        prepare();
        QVERIFY(start());
        trigger("mnuToolsSort");
        // N10 stands after N2, so the digits are compared as a number; plain text order would give
        // N1 N10 N2.
        QCOMPARE(listed(), std::string("N1 N2 N10 R5 "));
        QVERIFY(window_->data().division(1).modified);
        QVERIFY(window_->data().division(2).modified);
    }

    void readOnlyDisablesTheCommandsThatChangeData() {
        prepare(" 0 ");
        QVERIFY(start());
        QVERIFY(!window_->findChild<QAction*>("mnuToolsSort")->isEnabled());
        QVERIFY(!window_->findChild<QAction*>("mnuToolsAlter")->isEnabled());
        QVERIFY(!window_->findChild<QMenu*>("mnuToolsDollars")->isEnabled());
        QVERIFY(!window_->findChild<QMenu*>("mnuToolsYears")->isEnabled());
        // Pack stays available in read-only mode, unlike the commands above, and says that nothing
        // will be saved.
        QVERIFY(window_->findChild<QAction*>("mnuPack")->isEnabled());
        prompter_->expectMessage("You are in read-only mode.  The data will not be saved.");
        trigger("mnuPack");
        // The pack still marks the data in memory, and the mark stays because no save clears it.
        // In write mode the marks are gone afterwards, as packFundsRewritesEveryFile checks.
        QVERIFY(window_->data().division(1).modified);
    }

    void packFundsRewritesEveryFile() {
        prepare();
        QVERIFY(start());
        // The extra line break is added after the load, so the data in memory knows nothing of it
        // and only a rewrite of the file can remove it.
        tip::test::writeFile(dataFile("region.dat"),
                             tip::test::readFile(dataFile("region.dat")) + "\r\n");
        trigger("mnuPack");
        QVERIFY(!window_->data().anyModified());
        QVERIFY(tip::test::readFile(dataFile("region.dat")).ends_with("End\r\n"));
    }

    void fundingShiftsAskFirst() {
        prepare();
        QVERIFY(start());
        // With No, the shift must leave every division unmarked; the same check would fail if the
        // command marked data before asking.
        prompter_->expectYesNo("Do you want to move each project's funding one column to the left?",
                               Answer::No);
        trigger("mnuToolsDollarsLeft");
        QVERIFY(!window_->data().anyModified());
        prompter_->expectYesNo(
            "Do you want to move each project's funding one column to the right?", Answer::Yes);
        trigger("mnuToolsDollarsRight");
        const FundingRow& row = window_->data().project(1).fundingRow(1);
        // The amount and its phase move together from column 1 to column 2. The value 1.5 is exact
        // in binary, so comparing for equality is sound.
        QCOMPARE(row.amount(2), Amount::number(1.5f));
        QCOMPARE(row.phase(2), std::string("C"));
        // Project 1 belongs to division 1, so a mark on division 2 shows that the shift covers
        // more than the first division.
        QVERIFY(window_->data().division(2).modified);
    }

    void headingYearsShiftAndSayTheyNeedARestart() {
        prepare();
        QVERIFY(start());
        prompter_->expectYesNo("Do you want to move the heading years one column to the left?",
                               Answer::Yes);
        prompter_->expectMessage(
            "In order for the new year headings to take effect, you must exit the program and "
            "reenter.");
        trigger("mnuToolsYearsLeft");
        // The new years go straight into years.prg. The test reads the file and not the window,
        // whose headings change only after a restart.
        QVERIFY(tip::test::readFile(dataFile("years.prg")).starts_with("2027-28\r\n"));
    }

    void alterChoiceListsIsNotYetFunctional() {
        prepare();
        QVERIFY(start());
        // The message is the whole effect; cleanup() fails the test if it was not shown.
        prompter_->expectMessage("This is not yet functional.");
        trigger("mnuToolsAlter");
    }

    void checkDataIntegrityReportsAndRereads() {
        prepare();
        // One replacement spoils two neighbouring fields of N1. The jurisdiction is then reported
        // in a message and the location in baddata.lst.
        replaceInFile("north.dat", ",County Road,Northtown,", ",Nowhere,Atlantis,");
        QVERIFY(start());
        prompter_->expectYesNo("WARNING: The data must first be saved.  Continue?", Answer::Yes);
        prompter_->expectMessage("Jurisdiction N1");
        std::string badData = (tmp_->path() / "program" / "baddata.lst").string();
        prompter_->expectMessage(QString::fromStdString(
            "The program found bad data. It's detailed in the file '" + badData + "'.\""));
        trigger("mnuToolsData");
        std::string expected = "N1            Location      Atlantis\r\n";
        QCOMPARE(tip::test::readFile(tmp_->path() / "program" / "baddata.lst"), expected);
        // The command reads the data set again; a reload that added to the old projects instead of
        // replacing them would give more than 4.
        QCOMPARE(window_->data().projectCount, 4);
    }

    void invalidPlanReferencesAreRepairedOneAfterAnother() {
        prepare();
        replaceInFile("north.dat", ",A-1,", ",Z-1,");
        replaceInFile("north.dat", ",B-2,", ",Z-2,");
        // The steps answer the repair dialogs in turn: Skip for Z-1 in project 1, then Add for Z-2
        // in project 3. They are queued before start() because the dialogs open during the load.
        dialogs_->then(click("Skip"));
        dialogs_->then(click("Add"));
        QVERIFY(start());
        QCOMPARE(window_->data().project(1).field(field::planReference), std::string("Z-1"));
        QCOMPARE(window_->data().project(3).field(field::planReference), std::string("Z-2"));
        // Neither answer changes a project, so nothing is marked. Add only extends planref.lst,
        // where Z-2 follows A-1 and B-2, while the skipped Z-1 is absent.
        QVERIFY(!window_->data().anyModified());
        QCOMPARE(tip::test::readFile(dataFile("planref.lst")),
                 tip::test::crlf({"A-1", "B-2", "Z-2"}));
    }

    void aPickedReplacementIsTakenWithOk() {
        prepare();
        replaceInFile("north.dat", ",A-1,", ",Z-1,");
        dialogs_->then([](QWidget* dialog) {
            QVERIFY(!dialog->findChild<QPushButton*>("OK")->isEnabled());
            auto* references = dialog->findChild<QComboBox*>("TextPlanRef");
            // Index 1 is the second reference, B-2. Qt emits activated() only for a choice by the
            // user, so setCurrentIndex() alone would not tell the dialog, and the signal is sent
            // by hand.
            references->setCurrentIndex(1);
            emit references->activated(1);
            dialog->findChild<QPushButton*>("OK")->click();
        });
        QVERIFY(start());
        QCOMPARE(window_->data().project(1).field(field::planReference), std::string("B-2"));
        // Unlike Skip and Add, a replacement rewrites the project's own field, so its division
        // needs saving.
        QVERIFY(window_->data().division(1).modified);
    }

    void otherEditsAreCommittedWithTheProject() {
        prepare();
        QVERIFY(start());
        auto* divisions = window_->findChild<QComboBox*>("ListDiv");
        divisions->setCurrentIndex(0);
        emit divisions->activated(0);
        auto* numbers = window_->findChild<QComboBox*>("ListTIPNum");
        numbers->setCurrentIndex(0);
        emit numbers->activated(0);
        // The step must be queued before the button is pressed, since the press is what opens the
        // dialog.
        dialogs_->then([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("ListLength")->setText("3.1");
            dialog->findChild<QPushButton*>("OK")->click();
        });
        window_->findChild<QPushButton*>("Other")->click();
        // OK in the dialog only holds the new length as a pending edit: the project still has 2.5
        // until OK in the main window commits 3.1.
        QVERIFY(window_->state().otherEdited());
        QCOMPARE(window_->data().project(1).field(field::length), std::string("2.5"));
        window_->findChild<QPushButton*>("OK")->click();
        QCOMPARE(window_->data().project(1).field(field::length), std::string("3.1"));
    }

    void writeEnableChangesTheModeAndTheDefault() {
        prepare(" 0 ");
        QVERIFY(start());
        // The dialog sets two separate things: the mode of this session, seen in the title and the
        // menus, and the default for later starts, kept in write.def.
        dialogs_->then([](QWidget* dialog) {
            dialog->findChild<QRadioButton*>("optStatusWrite")->setChecked(true);
            dialog->findChild<QRadioButton*>("optDefaultWrite")->setChecked(true);
            dialog->findChild<QPushButton*>("OK")->click();
        });
        trigger("mnuFileWrite");
        QCOMPARE(window_->windowTitle(), QString("TIP (Write-Enabled)"));
        QVERIFY(window_->findChild<QAction*>("mnuToolsSort")->isEnabled());
        QCOMPARE(tip::test::readFile(dataFile("write.def")), std::string(" 1 \r\n"));
    }

    void confirmEachEditIsStored() {
        prepare();
        QVERIFY(start());
        dialogs_->then([](QWidget* dialog) {
            dialog->findChild<QRadioButton*>("optNo")->click();
            dialog->findChild<QPushButton*>("OK")->click();
        });
        trigger("mnuToolsConfirm");
        QCOMPARE(window_->data().settings.confirmEdits, ConfirmEdits::No);
        // The choice is stored at once in confirm.def, with no separate save of the project data.
        QCOMPARE(tip::test::readFile(dataFile("confirm.def")), std::string(" 0 \r\n"));
    }

    void boldFontsReachTheGrid() {
        prepare();
        QVERIFY(start());
        dialogs_->then([](QWidget* dialog) {
            dialog->findChild<QComboBox*>("cboAmount")->setCurrentText("Bold");
            dialog->findChild<QPushButton*>("OK")->click();
        });
        trigger("mnuToolsFonts");
        QVERIFY(window_->findChild<QLineEdit*>("ListDol1_0")->font().bold());
        // A control outside the amounts keeps its normal font, so the style is not simply applied
        // to the whole window.
        QVERIFY(!window_->findChild<QComboBox*>("ListFS_0")->font().bold());
        QCOMPARE(window_->data().settings.fonts.amountStyle, std::string("Bold"));
    }

    void setDataPathLoadsTheChosenDirectory() {
        prepare();
        QVERIFY(start());
        std::filesystem::path other = tmp_->path() / "other";
        tip::test::copyFixture("basic", other);
        std::string region = tip::test::readFile(other / "region.dat");
        // Cuts region.dat down to its first line, line break included. The other directory then
        // holds 3 projects instead of 4, so the count below tells which of the two was loaded.
        tip::test::writeFile(other / "region.dat", region.substr(0, region.find("\r\n") + 2));
        QString chosen = QString::fromStdString(other.string());
        dialogs_->then([chosen](QWidget* dialog) {
            auto* tree = dialog->findChild<QTreeView*>("Dir1");
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            tree->setCurrentIndex(model->index(chosen));
            dialog->findChild<QPushButton*>("OKButton")->click();
        });
        trigger("mnuFileData");
        QCOMPARE(window_->data().projectCount, 3);
        QCOMPARE(tip::test::readFile(tmp_->path() / "program" / "drive.def"),
                 other.string() + "\r\n");
        QCOMPARE(window_->windowTitle(), QString("TIP (Write-Enabled)"));  // the mode is kept
    }

    void exitFromTheRepairEndsTheProgram() {
        prepare();
        replaceInFile("north.dat", ",A-1,", ",Z-1,");
        dialogs_->then(click("Cancel"));
        // Cancel in the repair dialog makes startup itself fail. The exit code is 0 because
        // leaving this way is the user's choice, not an error.
        QVERIFY(!start());
        QVERIFY(window_->ended());
        QCOMPARE(window_->exitCode(), 0);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that, the Q_OBJECT members would be undefined at link time.
TIP_GUI_TEST(DataCommandsTest)
#include "data_commands_test.moc"
