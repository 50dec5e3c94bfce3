// The main window driven as a user drives it, on the basic fixture: choosing a
// division and a TIP number, editing the grid and the description, keeping and
// abandoning edits, and the exit sequence. Every message goes through the scripted
// prompter and must be expected.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "editing/funding_grid.h"
#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "storage/settings_files.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
namespace fs = std::filesystem;

// The tests act through the widgets and then compare three things: the text on the screen, the
// window's state, and the data set or the files behind it. Projects are counted from 1 across the
// divisions: N1, N10 and N2 are slots 1 to 3 in the first division, and R5 is slot 4 in the
// second. A slot of 0 means that no project is current.
class MainWindowTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    // This shortens lookups in the main window and hides the free function of the same name, so
    // lookups in a dialog have to use the qualified name.
    template <typename T>
    T* child(const char* name) {
        return tip::gui::test::child<T>(window_.get(), name);
    }
    // The reference belongs to the current window, so it must be fetched again after open() has
    // replaced that window.
    DataSet& data() { return window_->data(); }
    // This is null while no window of the application is active, so typing helpers need an active
    // window.
    QWidget* focused() { return QApplication::focusWidget(); }

    // A window on the basic fixture with these write.def and confirm.def; a window
    // already open is closed (and its messages checked) first.
    void open(const std::string& writeMode = " 1 ", const std::string& confirm = " 1 ") {
        // The two files are written inside the callback because the window reads them as it
        // starts. " 1 " turns writing or confirmation on and " 0 " turns it off.
        closeWindow();
        QVERIFY(openWindow(nullptr, [this, writeMode, confirm] {
            tip::test::writeFile(tmp_->path() / "data" / "write.def", writeMode + "\r\n");
            tip::test::writeFile(tmp_->path() / "data" / "confirm.def", confirm + "\r\n");
        }));
    }

    // The index counts from 0 as in the list box, while data().division() counts from 1.
    void chooseDivision(int index) {
        auto* box = child<QComboBox>("ListDiv");
        box->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, so setting the index from code
        // has to be followed by the signal.
        emit box->activated(index);
    }

    // Types into the focused control, as the keyboard does.
    void type(const QString& text) { QTest::keyClicks(focused(), text); }
    // The key goes to whatever has the focus at that moment, which may have moved since the last
    // key.
    void press(Qt::Key key) { QTest::keyClick(focused(), key); }

    void showTip(const QString& number) {
        auto* box = child<QComboBox>("ListTIPNum");
        box->setFocus();
        // Selecting the old text lets the typed number replace it. Only the digits are typed: "10"
        // in the first division leads to N10.
        box->lineEdit()->selectAll();
        // The number has to arrive as keystrokes, because Enter is ignored in this box until
        // another key has been pressed.
        type(number);
        press(Qt::Key_Return);
    }

    void typeInto(QWidget* box, const QString& text) {
        // Nothing is cleared here: the text goes in at the cursor or replaces a selection, so
        // callers that want to replace a value select it first.
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    // Whether `text` is shown whole in the box's text area: inside its frame and the
    // two pixels a line edit keeps free on each side.
    static bool showsWhole(QLineEdit* box, const QString& text) {
        int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        QMargins margins = box->textMargins();
        // The room is the width less both frames, two pixels on each side and the text margins. A
        // box 70 wide with a frame of 2 and no margins has 70 - 4 - 4 = 62 pixels.
        int room = box->width() - 2 * frame - 2 * 2 - margins.left() - margins.right();
        return box->fontMetrics().horizontalAdvance(text) <= room;
    }
    // Whether `text` is shown whole in the list box's field beside its arrow.
    static bool showsWhole(QComboBox* box, const QString& text) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        // initFrom copies only the general widget state, so the editable flag is set by hand; a
        // style may place the field differently for an editable box.
        option.editable = box->isEditable();
        QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, box);
        // The style's own rectangle already leaves out the arrow, so the text is compared with
        // what remains.
        return box->fontMetrics().horizontalAdvance(text) <= field.width();
    }

    // A first start: no drive.def, the window shown empty, then the data directory
    // picked in the Set Data Path dialog.
    void openWithoutDriveDef() {
        // The caller must have filled tmp_ already, since the window is built on that directory.
        prompter_ = std::make_unique<tip::gui::test::ScriptedPrompter>();
        window_ = tip::gui::test::windowOn(*tmp_, *prompter_);
        QVERIFY(window_->startUp(nullptr, false));
        window_->show();
        QApplication::setActiveWindow(window_.get());
        // The helpers send keys to the focused widget, so the window has to be active before a
        // test goes on.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        tip::gui::test::DialogScript dialogs;
        QString data = QString::fromStdString((tmp_->path() / "data").string());
        // The handler is queued and started before the dialog is requested, because it has to act
        // while that request is still running. It finds the directory through the file system
        // model of the tree.
        dialogs.then([data](QWidget* dialog) {
            auto* tree = tip::gui::test::child<QTreeView>(dialog, "Dir1");
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            tree->setCurrentIndex(model->index(data));
            QTest::mouseClick(tip::gui::test::child<QPushButton>(dialog, "OKButton"),
                              Qt::LeftButton);
        });
        dialogs.start();
        window_->askForDataDirectory();
        // This makes sure that the dialog did come up and was answered.
        QVERIFY(dialogs.done());
    }

  private slots:
    void cleanup() { closeWindow(); }

    // A functional class missing from fc.lst is removed as the data set is read, and the
    // user is told; its division is then marked for saving.
    void aFunctionalClassRemovedWhileReadingIsTold() {
        // open() would start the window at once. Here the start is split, so that the warning can
        // be expected after the prompter exists and before the data is read.
        prepareWindow(nullptr, [this] {
            fs::path north = tmp_->path() / "data" / "north.dat";
            std::string bytes = tip::test::readFile(north);
            // The first ",U3," is exchanged for a text of the same four characters, so nothing
            // else in the file moves.
            bytes.replace(bytes.find(",U3,"), 4, ",Q9,");
            tip::test::writeFile(north, bytes);
        });
        prompter_->expectMessage(
            "Warning: Functional Class for project N1 'Q9'  was invalid and removed.");
        QVERIFY(tip::gui::test::startShown(*window_));
        // Dropping the class changes the data, so the division counts as modified before the user
        // has edited anything.
        QVERIFY(data().division(1).modified);
        QCOMPARE(data().project(1).field(field::functionalClass), std::string());
    }

    void startsWithTheWriteModeInTheCaption() {
        open();
        QCOMPARE(window_->windowTitle(), QString("TIP (Write-Enabled)"));
        QCOMPARE(child<QComboBox>("ListDiv")->count(), 2);
        // A TIP number can be chosen only after a division, so its box is off at first.
        QVERIFY(!child<QComboBox>("ListTIPNum")->isEnabled());
        open(" 0 ");
        QCOMPARE(window_->windowTitle(), QString("TIP (Read-Only)"));
    }

    void typingTheNumberShowsTheProject() {
        open();
        chooseDivision(0);
        QCOMPARE(child<QComboBox>("ListTIPNum")->count(), 3);
        showTip("10");
        // N10 is slot 2, ahead of N2, so the slot does not follow the numeric value.
        QCOMPARE(window_->state().currentProject(), 2);
        QCOMPARE(child<QLineEdit>("ListPIN")->text(), QString("538201"));
        QCOMPARE(child<QLineEdit>("ListDol1_1")->text(), QString("2"));
        QCOMPARE(child<QComboBox>("listphase1_1")->currentText(), QString("R"));
        QCOMPARE(child<QPlainTextEdit>("ListDes")->toPlainText(),
                 QString("Replace the Lakeside bridge"));
        QVERIFY(child<QPushButton>("NextButton")->isEnabled());
        QCOMPARE(window_->state().menuLock(), MenuLock::ProjectShown);
    }

    void enterBeforeAnyOtherKeyDoesNothing() {
        open();
        chooseDivision(0);
        auto* box = child<QComboBox>("ListTIPNum");
        box->setFocus();
        // The text is put in without a keystroke. Enter then finds a valid number but no key typed
        // before it, and no project is shown.
        box->setEditText("N1");
        press(Qt::Key_Return);
        QCOMPARE(window_->state().currentProject(), 0);
    }

    void anUnknownNumberIsReported() {
        open();
        chooseDivision(0);
        // The test types "99" and the message says N99, so the letter of the division is supplied
        // by the program. Afterwards the box is emptied.
        prompter_->expectMessage("TIP number N99 doesn't exist.");
        showTip("99");
        QCOMPARE(window_->state().currentProject(), 0);
        QCOMPARE(child<QComboBox>("ListTIPNum")->currentText(), QString());
    }

    void editingAnAmountAndPhaseThenOkCommits() {
        open();
        chooseDivision(0);
        showTip("10");
        auto* amount = child<QLineEdit>("ListDol1_4");
        typeInto(amount, "2.5");
        press(Qt::Key_Tab);
        // Tab leads from an amount to the phase box of the same cell. The test waits for it, as
        // the focus may move only once events are processed.
        QTRY_COMPARE(focused(), static_cast<QWidget*>(child<QComboBox>("listphase1_4")));
        type("c");
        QCOMPARE(child<QComboBox>("listphase1_4")->currentText(), QString("C"));
        QTest::mouseClick(child<QPushButton>("OK"), Qt::LeftButton);
        const FundingRow& row = data().project(2).fundingRow(1);
        // Screen columns count from 0 and stored ones from 1, so ListDol1_4 is amount(5) and
        // listphase1_4 is phase(5).
        QCOMPARE(row.amount(5), Amount::number(2.5f));
        QCOMPARE(row.phase(5), std::string("C"));
        QVERIFY(data().division(1).modified);
        // Only the division of the edited project is marked, so the other one does not count as
        // changed.
        QVERIFY(!data().division(2).modified);
        QCOMPARE(window_->state().currentProject(), 0);
    }

    // An amount the division file could not hold keeps the project on the screen.
    void anAmountTheFilesCannotHoldIsRefusedAtOk() {
        open();
        chooseDivision(0);
        showTip("10");
        auto* amount = child<QLineEdit>("ListDol1_4");
        // 1e39 is above the largest value of a float, about 3.4E+38.
        typeInto(amount, "1e39");
        press(Qt::Key_Tab);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(child<QComboBox>("listphase1_4")));
        // The cell gets its phase first, so that the size of the amount is the one thing left to
        // refuse.
        type("c");
        prompter_->expectMessage(
            "The amount \"1e39\" cannot be stored: an amount holds no comma "
            "or double quote and is below 3.4E+38.  Please change it.");
        QTest::mouseClick(child<QPushButton>("OK"), Qt::LeftButton);
        QCOMPARE(window_->state().currentProject(), 2);
        // The refused text stays in its box for the user to correct, and nothing has reached the
        // data set.
        QCOMPARE(amount->text(), QString("1e39"));
        QVERIFY(!data().anyModified());
    }

    // Every amount gets a phase: no way out of the project keeps an amount typed
    // without one, however often it is tried, and the message names the cell.
    void anAmountIsNeverKeptWithoutAPhase_data() {
        QTest::addColumn<QString>("way");
        // A row named after a button doubles as its object name in the lookup below; "Enter" and
        // "close" are handled separately.
        for (const char* way : {"OK", "Enter", "NextButton", "cmdPrevious", "close"})
            QTest::newRow(way) << way;
    }
    void anAmountIsNeverKeptWithoutAPhase() {
        QFETCH(QString, way);
        open(" 1 ", " 0 ");  // edits are kept without a question
        chooseDivision(0);
        showTip("10");  // CMAQ: 2 R, 3.1 C
        // This is a copy and not a reference, so it keeps the stored row as it was before the
        // attempts.
        const FundingRow held = data().project(2).fundingRow(1);
        auto* amount = child<QLineEdit>("ListDol1_4");
        typeInto(amount, "1234.567");
        auto* phase = child<QComboBox>("listphase1_4");
        if (way == "Enter") {
            // The first Enter from a fresh amount gives no message and only moves to the phase
            // box, so the refusals counted below start from there.
            press(Qt::Key_Return);  // from a new amount, on to its phase first
            QTRY_COMPARE(focused(), static_cast<QWidget*>(phase));
        }
        const QString refusal =
            "The amount 1234.567 of CMAQ in 2030-31 has no phase.  Please choose its phase, or "
            "remove the amount.";
        // The second round starts with the focus already in the phase box, so it proves that a
        // repeated attempt is refused like the first.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            prompter_->expectMessage(refusal);
            if (way == "close") {
                QVERIFY(!window_->close());
            } else if (way == "Enter") {
                press(Qt::Key_Return);
            } else {
                QTest::mouseClick(child<QPushButton>(qPrintable(way)), Qt::LeftButton);
            }
            // The number of messages must equal the number of attempts: a silent attempt or a
            // doubled message fails here.
            QTRY_COMPARE(prompter_->shown.size(), attempt);
            QTRY_COMPARE(focused(), static_cast<QWidget*>(phase));
            QCOMPARE(window_->state().screenProject(), 2);
        }
        QCOMPARE(amount->text(), QString("1234.567"));
        QVERIFY(data().project(2).fundingRow(1) == held);
        QVERIFY(!data().anyModified());
        // With its phase the amount is kept.
        type("c");
        QTest::mouseClick(child<QPushButton>("OK"), Qt::LeftButton);
        QCOMPARE(data().project(2).fundingRow(1).amount(5), Amount::number(1234.567f));
        QCOMPARE(data().project(2).fundingRow(1).phase(5), std::string("C"));
    }

    // Cancel abandons the edit at once, even from a phase box that holds no phase.
    void cancelLeavesAnInvalidPhaseWithoutAWord() {
        open();
        chooseDivision(0);
        showTip("10");
        typeInto(child<QLineEdit>("ListDol1_4"), "5");
        press(Qt::Key_Tab);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(child<QComboBox>("listphase1_4")));
        // Leaving an empty phase box normally brings "Your phase is invalid." None is expected
        // here, so a message on the way to Cancel would fail the test.
        QTest::mouseClick(child<QPushButton>("Cancel"), Qt::LeftButton);
        QCOMPARE(window_->state().screenProject(), 0);
        // Cancel also takes back the choice of division, not just the project.
        QCOMPARE(child<QComboBox>("ListDiv")->currentIndex(), -1);
        QVERIFY(!data().anyModified());
    }

    void aPhaseMustBeValidAndTypedInLowerCase() {
        open();
        chooseDivision(0);
        showTip("10");
        typeInto(child<QLineEdit>("ListDol1_5"), "1");
        press(Qt::Key_Tab);
        auto* phase = child<QComboBox>("listphase1_5");
        QTRY_COMPARE(focused(), static_cast<QWidget*>(phase));
        // A capital letter is not accepted and leaves the box empty, while a small "c" in other
        // tests turns into "C".
        type("P");
        QCOMPARE(phase->currentText(), QString());
        prompter_->expectMessage("Your phase is invalid.");
        press(Qt::Key_Tab);
        // After the message the focus stays in the box, so Tab cannot pass an amount whose phase
        // is missing.
        QTRY_COMPARE(focused(), static_cast<QWidget*>(phase));
    }

    void aZeroAmountEmptiesTheCell() {
        open();
        chooseDivision(0);
        showTip("10");
        auto* amount = child<QLineEdit>("ListDol1_1");
        amount->setFocus();
        amount->selectAll();
        // "x" replaces the stored 2 and counts as zero. Leaving the box then clears the amount and
        // turns off the phase box beside it.
        type("x");
        press(Qt::Key_Tab);
        QCOMPARE(amount->text(), QString());
        QVERIFY(!child<QComboBox>("listphase1_1")->isEnabled());
    }

    // A list box's pop-up list is kept out of the box's enabling until it first opens:
    // it opens usable, and from then on follows its box.
    void aPopUpListOpensUsableAndThenFollowsItsBox() {
        open();
        chooseDivision(0);
        showTip("10");
        typeInto(child<QLineEdit>("ListDol1_4"), "2.5");
        press(Qt::Key_Tab);
        auto* phase = child<QComboBox>("listphase1_4");
        QTRY_COMPARE(focused(), static_cast<QWidget*>(phase));
        type("c");
        // This is the first opening of the list, the moment at which it has to take over the
        // enabled state of its box.
        phase->showPopup();
        QAbstractItemView* list = phase->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(list->isEnabled());
        // The entry is picked in the list itself and confirmed with Enter, as a user would do it
        // with the keyboard.
        list->setCurrentIndex(list->model()->index(phase->findText("R"), 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(phase->currentText(), QString("R"));
        // The new amount and phase are still pending, so changing the division asks about them
        // first. With No they are dropped, and both the box and its list must go off.
        prompter_->expectYesNo("Do you want to keep the changes to the current project?",
                               Answer::No);
        chooseDivision(0);
        QVERIFY(!phase->isEnabled());
        QVERIFY(!list->isEnabled());
    }

    void leavingAChangedProjectAsksWhenConfirmationIsOn() {
        open();
        chooseDivision(0);
        showTip("1");
        auto* pin = child<QLineEdit>("ListPIN");
        pin->selectAll();
        typeInto(pin, "777");
        // No keeps the stored PIN but does not stop the move: N2 is shown all the same.
        prompter_->expectYesNo("Do you want to keep the changes to the current project?",
                               Answer::No);
        showTip("2");
        QCOMPARE(data().project(1).field(field::pin), std::string("4123.45"));
        QCOMPARE(window_->state().currentProject(), 3);
        QVERIFY(!data().anyModified());

        // The same edit box serves every project, so the pointer stays good and now stands for N2.
        pin->selectAll();
        typeInto(pin, "888");
        prompter_->expectYesNo("Do you want to keep the changes to the current project?",
                               Answer::Yes);
        showTip("10");
        // With Yes the edit goes to slot 3, the project being left, and not to slot 2, which is
        // shown next.
        QCOMPARE(data().project(3).field(field::pin), std::string("888"));
        QCOMPARE(window_->state().currentProject(), 2);
        QVERIFY(data().division(1).modified);
    }

    void leavingACommitsSilentlyWhenConfirmationIsOff() {
        open(" 1 ", " 0 ");
        chooseDivision(0);
        showTip("1");
        auto* pin = child<QLineEdit>("ListPIN");
        pin->selectAll();
        // No question is expected, so one asked despite the setting would fail the test. The step
        // both stores the PIN in slot 1 and moves to slot 2.
        typeInto(pin, "999");
        QTest::mouseClick(child<QPushButton>("NextButton"), Qt::LeftButton);
        QCOMPARE(data().project(1).field(field::pin), std::string("999"));
        QCOMPARE(window_->state().currentProject(), 2);
    }

    void readOnlyDiscardsChanges() {
        open(" 0 ");
        chooseDivision(0);
        showTip("1");
        auto* pin = child<QLineEdit>("ListPIN");
        pin->selectAll();
        typeInto(pin, "555");
        // OK can be pressed in read-only mode as well; the user is told, and the stored PIN stays
        // as it was.
        prompter_->expectMessage("You are in read-only mode.  Your changes will be discarded.");
        QTest::mouseClick(child<QPushButton>("OK"), Qt::LeftButton);
        QCOMPARE(data().project(1).field(field::pin), std::string("4123.45"));
        QVERIFY(!data().anyModified());
    }

    void fieldsRefuseCommas() {
        open();
        chooseDivision(0);
        showTip("1");
        auto* pin = child<QLineEdit>("ListPIN");
        pin->setFocus();
        // The cursor goes to the end with nothing selected, so an accepted comma would be appended
        // and would show in the text.
        pin->end(false);
        prompter_->expectMessage(
            "A comma or a double quote cannot be stored in a project field.  Please use another "
            "character.");
        type(",");
        QCOMPARE(pin->text(), QString("4123.45"));
    }

    void okNormalisesTheDescriptionWithAMessageEach() {
        open();
        chooseDivision(0);
        showTip("10");
        auto* description = child<QPlainTextEdit>("ListDes");
        description->setFocus();
        description->moveCursor(QTextCursor::End);
        type(" on Rte 9 at Mill St.");
        // The messages are expected in the order of the replacements, "St." before "Rte", although
        // "Rte" comes first in the text.
        prompter_->expectMessage("'Street' has replaced 'St.' in the project desription.");
        prompter_->expectMessage("'NY' has replaced 'Rte' in the project desription.");
        QTest::mouseClick(child<QPushButton>("OK"), Qt::LeftButton);
        const Project& p = data().project(2);
        // The description is wrapped into lines as it is stored. The first line has 38 characters,
        // and " Mill" would have made it 43, so the break falls in front of that word.
        QCOMPARE(p.descriptionCount, 2);
        QCOMPARE(p.descriptionLine(1), std::string("Replace the Lakeside bridge on NY 9 at"));
        QCOMPARE(p.descriptionLine(2), std::string("Mill Street"));
    }

    void exitAsksToSaveAndSaves() {
        open();
        chooseDivision(0);
        showTip("1");
        auto* pin = child<QLineEdit>("ListPIN");
        pin->selectAll();
        typeInto(pin, "4123.46");
        QTest::mouseClick(child<QPushButton>("OK"), Qt::LeftButton);
        // Cancel keeps the window open and the changes unsaved, so the next attempt has to ask the
        // same question again.
        prompter_->expectYesNoCancel("Save TIP project data before exiting ?", Answer::Cancel);
        QVERIFY(!window_->close());
        prompter_->expectYesNoCancel("Save TIP project data before exiting ?", Answer::Yes);
        QVERIFY(window_->close());
        std::string north = tip::test::readFile(tmp_->path() / "data" / "north.dat");
        // The commas around the value show that the new PIN is the whole field right after the
        // number.
        QVERIFY(north.find("N1,4123.46,") != std::string::npos);
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "state.def"), std::string("0\r\n"));
    }

    // (Before the fatal-error test, whose exit request would end the next dialog at once.)
    // However late the data set arrives and however small the window is made, the
    // grid shows every amount, fund source and type whole.
    void theGridShowsItsTextsWhole_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("data set at start, bold fonts") << "bold";
        QTest::newRow("data set picked after the window is shown") << "first start";
        QTest::newRow("window made small") << "small";
    }
    void theGridShowsItsTextsWhole() {
        QFETCH(QString, how);
        tmp_ = tip::gui::test::scratchCopyOf("basic");
        fs::path data = tmp_->path() / "data";
        // A longer type name is added to the fixture, so that the type box has a wide text to make
        // room for. It must be in the file before the window starts.
        tip::test::writeFile(data / "projtype.dat",
                             tip::test::readFile(data / "projtype.dat") + " 1Resurface  1\r\n");
        if (how == "bold") {
            tip::test::writeFile(data / "font.lst", "\"Bold\",\"Bold\",\"Bold\"\r\n");
            tip::test::writeFile(data / "write.def", " 1 \r\n");
        }
        if (how == "first start") {
            openWithoutDriveDef();
        } else {
            prompter_ = std::make_unique<tip::gui::test::ScriptedPrompter>();
            window_ = tip::gui::test::windowOn(*tmp_, *prompter_);
            QVERIFY(tip::gui::test::startShown(*window_));
        }
        // The size is reduced after the window is shown, so the grid must hold its widths against
        // a shrinking window too.
        if (how == "small") window_->resize(200, 150);
        chooseDivision(0);
        showTip("1");  // N1: STP 1.5 and .25, LOCAL .375
        // Pending layout changes have to take effect before the widths are measured.
        QCoreApplication::processEvents();
        for (int column = 0; column < 7; ++column) {
            auto* amount = child<QLineEdit>(qPrintable(QString("ListDol1_%1").arg(column)));
            // The helper measures the font and the box, so the sample need not be what the cell
            // shows; its nine characters stand for a wide amount.
            QVERIFY2(showsWhole(amount, "12345.678"), qPrintable(amount->objectName()));
        }
        QVERIFY(showsWhole(child<QComboBox>("ListFS_0"), "STATE"));
        QVERIFY(showsWhole(child<QComboBox>("ListFS_1"), "LOCAL"));
        QVERIFY(showsWhole(child<QComboBox>("ListType"), "Resurface"));
    }

    void aFatalDataErrorEndsTheStartWithTheBeeps() {
        tmp_ = tip::gui::test::scratchCopyOf("basic");
        std::string sources = tip::test::readFile(tmp_->path() / "data" / "fundsorc.dat");
        // The text found and its replacement both have 18 characters, so the columns stay in
        // place. The shares become 80 + 20 + 1 = 101 and no longer make 100.
        sources.replace(sources.find(" 80   20    0 STP "), 18, " 80   20    1 STP ");
        tip::test::writeFile(tmp_->path() / "data" / "fundsorc.dat", sources);
        prompter_ = std::make_unique<tip::gui::test::ScriptedPrompter>();
        // The message comes during startUp, so it is expected before that call.
        prompter_->expectMessage(
            "Funding splits don't sum to 100 % for fund source `STP'.  This is a fatal error.  "
            "Correct the problem "
            "with an editor and try again.");
        window_ = tip::gui::test::windowOn(*tmp_, *prompter_);
        QVERIFY(!window_->startUp(nullptr, true));
        QCOMPARE(prompter_->beeps, 200);
        // The failed start leaves the window marked as ended, which is why closing it raises no
        // question.
        QVERIFY(window_->ended());
        QVERIFY(window_->close());  // nothing asked, nothing saved
    }

    void menusLockWhileADivisionOrProjectIsShown() {
        open();
        auto* file = window_->findChild<QMenu*>("mnuFile");
        auto* edit = window_->findChild<QMenu*>("mnuEdit");
        QVERIFY(file && edit);
        chooseDivision(0);
        // The menus lock in two steps: a chosen division turns off File, a shown project turns off
        // Edit too, and Cancel releases both.
        QVERIFY(!file->isEnabled());
        QVERIFY(edit->isEnabled());
        QCOMPARE(window_->state().menuLock(), MenuLock::DivisionChosen);
        showTip("1");
        QVERIFY(!edit->isEnabled());
        QCOMPARE(window_->state().menuLock(), MenuLock::ProjectShown);
        QTest::mouseClick(child<QPushButton>("Cancel"), Qt::LeftButton);
        QVERIFY(file->isEnabled());
        QVERIFY(edit->isEnabled());
        QCOMPARE(child<QComboBox>("ListDiv")->currentIndex(), -1);
        QVERIFY(!child<QPushButton>("OK")->isEnabled());
    }

    void cancelDropsTheEdit() {
        open();
        chooseDivision(0);
        showTip("1");
        auto* pin = child<QLineEdit>("ListPIN");
        pin->selectAll();
        typeInto(pin, "123");
        // Confirmation is on, yet no question is expected: Cancel drops the changed PIN without
        // asking.
        QTest::mouseClick(child<QPushButton>("Cancel"), Qt::LeftButton);
        QCOMPARE(data().project(1).field(field::pin), std::string("4123.45"));
        QVERIFY(!data().anyModified());
    }

    void nextCrossesIntoTheNextDivision() {
        open();
        chooseDivision(0);
        showTip("2");  // slot 3, the last of the first division
        QTest::mouseClick(child<QPushButton>("NextButton"), Qt::LeftButton);
        // Slot 4 is in the second division, so the step also changes the division box. It is the
        // last project, so Next goes off there.
        QCOMPARE(window_->state().currentProject(), 4);
        QCOMPARE(child<QComboBox>("ListDiv")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>("ListTIPNum")->currentText(), QString("R5"));
        QVERIFY(!child<QPushButton>("NextButton")->isEnabled());
        QVERIFY(child<QPushButton>("cmdPrevious")->isEnabled());
        QCOMPARE(tip::test::readFile(tmp_->path() / "data" / "division.def"),
                 std::string(" 1 \r\n"));
    }

    // However the shown project was left, nothing is on the screen to step from: Next
    // and Previous are off, and a press on them or Enter in the empty TIP box does nothing.
    void navigationIsSafeOnceTheProjectIsLeft_data() {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("an unknown TIP number") << "unknown number";
        QTest::newRow("another division") << "division";
        QTest::newRow("OK") << "OK";
        QTest::newRow("Cancel") << "Cancel";
    }
    void navigationIsSafeOnceTheProjectIsLeft() {
        QFETCH(QString, leaveBy);
        open();
        chooseDivision(0);
        showTip("10");  // slot 2: both neighbours exist
        if (leaveBy == "unknown number") {
            prompter_->expectMessage("TIP number N999 doesn't exist.");
            showTip("999");
        } else if (leaveBy == "division") {
            // The project was not changed, so switching the division brings no question even with
            // confirmation on.
            chooseDivision(1);
        } else {
            QTest::mouseClick(child<QPushButton>(qPrintable(leaveBy)), Qt::LeftButton);
        }
        QCOMPARE(window_->state().screenProject(), 0);
        for (const char* name : {"cmdPrevious", "NextButton", "OK"}) {
            auto* button = child<QPushButton>(name);
            QVERIFY2(!button->isEnabled(), name);
            // The click is sent although the button is off, to show that it has no effect.
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Some ways of leaving also turn off the TIP box, and a disabled box cannot take the
        // focus, so Enter is tried only where it can be typed.
        if (child<QComboBox>("ListTIPNum")->isEnabled()) {
            child<QComboBox>("ListTIPNum")->setFocus();
            press(Qt::Key_Return);
        }
        QCOMPARE(window_->state().currentProject(), 0);
        // With no project shown, a step or an OK must neither add a project nor write to the one
        // just left, so slot 2 keeps its PIN and its single funding row.
        QCOMPARE(data().projectCount, 4);
        QCOMPARE(data().project(2).field(field::pin), std::string("538201"));
        QCOMPARE(data().project(2).fundingCount, 1);
    }

    // An edit that cannot be kept (its description refused) stays on the screen when
    // the user steps away from it, instead of being dropped.
    void aStepDoesNotDropAnEditThatCannotBeKept() {
        // With confirmation off, Next tries to keep the edit straight away and so runs into the
        // refusal without a question before it.
        open(" 1 ", " 0 ");
        chooseDivision(0);
        showTip("10");
        auto* description = child<QPlainTextEdit>("ListDes");
        description->setFocus();
        description->selectAll();
        type("DesEnd here");
        prompter_->expectMessage(
            "A description line cannot begin with \"DesEnd\", which ends a description in the "
            "data files.  Please change the line \"DesEnd here\".");
        QTest::mouseClick(child<QPushButton>("NextButton"), Qt::LeftButton);
        QCOMPARE(window_->state().screenProject(), 2);
        QCOMPARE(description->toPlainText(), QString("DesEnd here"));
        // The TIP box must still name the project whose edit is on the screen, not the one the
        // step was heading for.
        QCOMPARE(child<QComboBox>("ListTIPNum")->currentText(), QString("N10"));
        QVERIFY(!data().anyModified());
    }

    // Tab never goes into a description line: Tab and Shift+Tab move the focus on.
    void tabMovesOnFromTheDescription() {
        open();
        chooseDivision(0);
        showTip("10");
        auto* description = child<QPlainTextEdit>("ListDes");
        description->setFocus();
        press(Qt::Key_Tab);
        QVERIFY(focused() != description);
        description->setFocus();
        // Qt delivers Shift+Tab as Key_Backtab, so the test sends that key together with the
        // modifier.
        QTest::keyClick(description, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(focused() != description);
        QCOMPARE(description->toPlainText(), QString("Replace the Lakeside bridge"));
        // The unchanged text alone is not enough: the key must not be counted as an edit either.
        QCOMPARE(window_->state().descriptionChanges(), 0);
    }

    // Enter commits the shown project, as OK does, from any box but the description,
    // where it is a line break.
    void enterActsAsOkOutsideTheDescription() {
        open();
        chooseDivision(0);
        showTip("10");
        auto* description = child<QPlainTextEdit>("ListDes");
        description->setFocus();
        description->moveCursor(QTextCursor::End);
        press(Qt::Key_Return);
        type("Stage two");
        // Enter broke the line and did not commit, so the project is still on the screen.
        QCOMPARE(window_->state().screenProject(), 2);
        auto* pin = child<QLineEdit>("ListPIN");
        pin->setFocus();
        pin->selectAll();
        type("538202");
        press(Qt::Key_Return);
        QTRY_COMPARE(window_->state().screenProject(), 0);
        const Project& p = data().project(2);
        QCOMPARE(p.field(field::pin), std::string("538202"));
        // Just the first 27 characters are compared, the length of the original text, so the check
        // does not depend on where "Stage two" is placed.
        QCOMPARE(p.descriptionLine(1).substr(0, 27), std::string("Replace the Lakeside bridge"));
        QVERIFY(data().division(1).modified);
    }

    // A new amount still needs its phase: Enter right after it goes on to the phase box.
    void enterAfterANewAmountAsksForItsPhaseFirst() {
        open();
        chooseDivision(0);
        showTip("10");
        typeInto(child<QLineEdit>("ListDol1_5"), "4");
        // The first Enter only moves to the phase box and the project stays. The second one, with
        // the phase filled in, commits.
        press(Qt::Key_Return);
        auto* phase = child<QComboBox>("listphase1_5");
        QTRY_COMPARE(focused(), static_cast<QWidget*>(phase));
        QCOMPARE(window_->state().screenProject(), 2);
        type("c");
        press(Qt::Key_Return);
        QTRY_COMPARE(window_->state().screenProject(), 0);
        // Screen column 5 is stored as amount 6 and phase 6.
        QCOMPARE(data().project(2).fundingRow(1).amount(6), Amount::number(4.0f));
        QCOMPARE(data().project(2).fundingRow(1).phase(6), std::string("C"));
    }

    void aTransitTypeGivesTheSecondAirQualityStatus() {
        open();
        chooseDivision(0);
        showTip("1");
        auto* type = child<QComboBox>("ListType");
        type->setFocus();
        type->setCurrentIndex(type->findText("BUS"));
        // Moving the focus away makes the box take its new value. The status is then read from the
        // data set without OK being pressed.
        child<QLineEdit>("ListPIN")->setFocus();
        QCOMPARE(data().project(1).field(field::airQuality), std::string("Non-Exempt"));
    }

    void editAProjectOnlyExplains() {
        open();
        prompter_->expectMessage("You are in edit mode.  Choose a project division.");
        window_->findChild<QAction*>("mnuEditEdit")->trigger();
        chooseDivision(0);
        showTip("1");
        prompter_->expectMessage("You are already editing a project.");
        // The Edit menu is locked while a project is shown, but the action is triggered directly,
        // so its answer in this state can still be checked.
        window_->findChild<QAction*>("mnuEditEdit")->trigger();
    }

    void readOnlyExitNeverAsks() {
        open(" 0 ");
        // Every division is marked as changed, so the missing question comes from read-only mode
        // and not from a lack of changes.
        data().markAllModified();
        QVERIFY(window_->close());
    }
};

TIP_GUI_TEST(MainWindowTest)
#include "main_window_test.moc"
