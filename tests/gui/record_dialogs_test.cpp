// The Edit menu's record dialogs driven from the main window on the basic fixture:
// adding, renumbering, deleting, moving and editing by PIN.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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

using tip::gui::test::child;
using tip::gui::test::DialogScript;
using tip::gui::test::pick;

// Drives the record dialogs as a user would and checks that the stored projects, their sorted
// order and the window's state agree afterwards. A test queues its dialog steps in dialogs_ and
// the expected messages in prompter_, and then triggers the menu action. The steps run while that
// action is still under way, so they must be queued first. The checks after the trigger read the
// outcome from data(), window_->state() and the window's own boxes. A project's index in data() is
// not its place in the sorted order, so tests reach a project by index and compare the order
// through tips().
class RecordDialogsTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    DataSet& data() { return window_->data(); }
    void trigger(const char* name) { child<QAction>(window_.get(), name)->trigger(); }
    // Walks the sorted positions from 1 and lets orderAt turn each into a project index, so the
    // result shows the order and not the storage. Each number is followed by a space, the last one
    // too, which is why the expected strings end in a blank.
    std::string tips() {
        std::string all;
        for (int k = 1; k <= data().projectCount; ++k)
            all += data().project(data().orderAt(k)).tipNumber() + " ";
        return all;
    }

    QWidget* focused() { return QApplication::focusWidget(); }

    // Shows a project of the chosen division by typing its number part and Enter.
    void showTip(const QString& number) {
        auto* box = child<QComboBox>(window_.get(), "ListTIPNum");
        box->setFocus();
        // Selecting the old text makes the typed digits replace it. With North County chosen, "10"
        // and Enter bring up N10.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
    }

  private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void addingNeedsADivisionAndAFreeNumber() {
        // With no division chosen the action ends in this message, so no dialog step is queued for
        // the first trigger.
        prompter_->expectMessage("First choose a project division.");
        trigger("mnuEditAdd");
        pick(child<QComboBox>(window_.get(), "ListDiv"), "Regional Programs");
        dialogs_->then([](QWidget* dialog) {
            auto* number = child<QLineEdit>(dialog, "NewNum");
            QCOMPARE(number->text(), QString("6"));
            number->clear();
            // The two keys lead to two messages: x is rejected as it is typed, and the 5 that
            // remains is refused on the click because R5 exists. The messages are expected below
            // in that order.
            QTest::keyClicks(number, "5x");
            child<QPushButton>(dialog, "ChangeNumber")->click();
        });
        prompter_->expectMessage("That was an illegal keystroke.  Only digits are accepted.");
        prompter_->expectMessage("That TIP number is already being used.  Try again.");
        dialogs_->then([](QWidget* dialog) {
            // The box is not cleared here, yet the project becomes R3. The refused 5 must
            // therefore give way to the new digit, or the number would come out as 53 or 35.
            QTest::keyClicks(child<QLineEdit>(dialog, "NewNum"), "3");
            QTest::keyClick(child<QLineEdit>(dialog, "NewNum"), Qt::Key_Return);
        });
        trigger("mnuEditAdd");
        QCOMPARE(data().projectCount, 5);
        // The new project is stored at index 5, behind the four of the fixture, although its
        // number sorts it fourth, between N10 and R5.
        QCOMPARE(data().project(5).tipNumber(), std::string("R3"));
        QCOMPARE(tips(), std::string("N1 N2 N10 R3 R5 "));  // adding sorts
        QCOMPARE(window_->state().currentProject(), 5);
        // The project already counts in the data while its addition still waits for OK. The PIN
        // set below reaches the record through that click.
        QVERIFY(window_->state().addAwaitingCommit());
        QCOMPARE(data().project(5).field(field::municipality), std::string("Capital City"));
        QCOMPARE(data().project(5).field(field::jurisdiction), std::string("County Road"));
        child<QLineEdit>(window_.get(), "ListPIN")->setText("4000.01");
        child<QPushButton>(window_.get(), "OK")->click();
        QCOMPARE(data().project(5).field(field::pin), std::string("4000.01"));
        QVERIFY(data().division(2).modified);
    }

    // The three dialogs work on the same data one after another, so each expected order builds on
    // the step before: N1 becomes N46, N10 goes, and N2 becomes R6.
    void changeDeleteAndMoveFromTheirDialogs() {
        dialogs_->then([](QWidget* dialog) {
            pick(child<QComboBox>(dialog, "ListDiv"), "North County");
            pick(child<QComboBox>(dialog, "ListTIPNum"), "N1");
            auto* number = child<QLineEdit>(dialog, "NewNum");
            // The number offered is not one past the highest: N1, N2 and N10 give 3. A failed
            // comparison here returns from this step alone and skips the clicks after it.
            QCOMPARE(number->text(), QString("3"));
            number->setText("46");
            child<QPushButton>(dialog, "ChangeNumber")->click();
            child<QPushButton>(dialog, "ExitButton")->click();
        });
        trigger("mnuChangeTIPNum");
        QCOMPARE(data().project(1).tipNumber(), std::string("N46"));
        QVERIFY(!window_->state().running().changingNumber);

        dialogs_->then([](QWidget* dialog) {
            pick(child<QComboBox>(dialog, "ListDiv"), "North County");
            pick(child<QComboBox>(dialog, "ListTIPNum"), "N10");
            child<QPushButton>(dialog, "DeleteProject")->click();
            QVERIFY(!child<QPushButton>(dialog, "DeleteProject")->isEnabled());
            child<QPushButton>(dialog, "ExitButton")->click();
        });
        trigger("mnuEditDel");
        QCOMPARE(data().projectCount, 3);
        QCOMPARE(tips(), std::string("N2 N46 R5 "));

        dialogs_->then([](QWidget* dialog) {
            pick(child<QComboBox>(dialog, "ListDiv"), "North County");
            pick(child<QComboBox>(dialog, "ListTIPNum"), "N2");
            pick(child<QComboBox>(dialog, "ListNewDiv"), "Regional Programs");
            QCOMPARE(child<QLineEdit>(dialog, "ListNewNum")->text(), QString("6"));
            child<QPushButton>(dialog, "MoveProject")->click();
        });
        trigger("mnuEditMove");
        QCOMPARE(tips(), std::string("N46 R5 R6 "));
        // Moving a project changes the division it leaves as well as the one it joins, so both
        // must be marked.
        QVERIFY(data().division(1).modified);
        QVERIFY(data().division(2).modified);
    }

    void editByPinShowsTheProject() {
        dialogs_->then([](QWidget* dialog) {
            QTest::keyClicks(child<QLineEdit>(dialog, "PIN"), "999");
            child<QPushButton>(dialog, "EditProject")->click();
        });
        prompter_->expectMessage("That PIN is not found.");
        dialogs_->then([](QWidget* dialog) {
            auto* pin = child<QLineEdit>(dialog, "PIN");
            // Replaces the 999 that was not found. The second step belongs to the same trigger, so
            // a failed search must let the user try again.
            pin->setText("538201");
            child<QPushButton>(dialog, "EditProject")->click();
        });
        trigger("mnuEditPIN");
        QCOMPARE(window_->state().currentProject(), 2);
        QCOMPARE(child<QComboBox>(window_.get(), "ListDiv")->currentText(),
                 QString("North County"));
        QCOMPARE(child<QLineEdit>(window_.get(), "ListPIN")->text(), QString("538201"));
        QVERIFY(window_->state().running().editing);
    }

    // After OK the screen is empty; the project the PIN finds is shown as it is stored,
    // and no question about "the current project" touches it.
    void editByPinAfterOkShowsTheProjectUntouched() {
        pick(child<QComboBox>(window_.get(), "ListDiv"), "North County");
        showTip("10");
        QTest::mouseClick(child<QPushButton>(window_.get(), "OK"), Qt::LeftButton);
        // This has to be a copy. The OK further down writes the project again, and a reference
        // would then compare the record with itself.
        const Project before = data().project(1);
        dialogs_->then([this](QWidget* dialog) {
            QTest::keyClicks(child<QLineEdit>(dialog, "PIN"), "4123.45");
            // Enter goes to whatever holds the focus, as it would for a user, so the PIN box must
            // have kept it while the digits were typed.
            QTest::keyClick(focused(), Qt::Key_Return);
        });
        trigger("mnuEditPIN");
        QCOMPARE(window_->state().currentProject(), 1);
        QCOMPARE(child<QComboBox>(window_.get(), "ListTIPNum")->currentText(), QString("N1"));
        QCOMPARE(child<QLineEdit>(window_.get(), "ListPIN")->text(), QString("4123.45"));
        QCOMPARE(child<QLineEdit>(window_.get(), "ListDol1_0")->text(), QString("1.5"));
        // N1 comes first in the order, so there is a project after it and none before.
        QVERIFY(child<QPushButton>(window_.get(), "NextButton")->isEnabled());
        QVERIFY(!child<QPushButton>(window_.get(), "cmdPrevious")->isEnabled());
        QCOMPARE(data().project(1).descriptionLine(1), before.descriptionLine(1));
        QCOMPARE(data().project(1).fundingCount, 2);
        // OK keeps the project's own values, read back from the screen.
        QTest::mouseClick(child<QPushButton>(window_.get(), "OK"), Qt::LeftButton);
        const Project& after = data().project(1);
        QCOMPARE(after.field(field::pin), before.field(field::pin));
        QVERIFY(after.descriptionLine(1).starts_with("Widen County Road 12"));
        QCOMPARE(after.fundingCount, 2);
        // 1.5 and 0.375 have exact binary values, so the trip through the screen's text can be
        // compared for equality without rounding.
        QCOMPARE(after.fundingRow(1).amount(1), Amount::number(1.5f));
        QCOMPARE(after.fundingRow(2).amount(1), Amount::number(0.375f));
    }

    // The message boxes of the description's correction take the activation from the
    // window; OK still ends the addition, as focus is put into the TIP number box.
    void okAfterADescriptionCorrectionEndsTheAddition() {
        pick(child<QComboBox>(window_.get(), "ListDiv"), "Regional Programs");
        dialogs_->then([](QWidget* dialog) {
            QTest::keyClick(child<QLineEdit>(dialog, "NewNum"), Qt::Key_Return);
        });
        trigger("mnuEditAdd");
        QCOMPARE(data().projectCount, 5);
        auto* description = child<QPlainTextEdit>(window_.get(), "ListDes");
        description->setFocus();
        QTest::keyClicks(description, "Resurface Main St");
        QWidget messageBox;
        messageBox.show();
        // The scripted prompter opens no real box, so this hook takes the activation away from the
        // main window at the moment the message would be shown.
        prompter_->whileShown = [&messageBox] { QApplication::setActiveWindow(&messageBox); };
        prompter_->expectMessage("'Street' has replaced 'St' in the project desription.");
        QTest::mouseClick(child<QPushButton>(window_.get(), "OK"), Qt::LeftButton);
        // The hook refers to a local widget and the same prompter answers the question on closing,
        // so it is removed once OK is done.
        prompter_->whileShown = nullptr;
        QCOMPARE(data().project(5).descriptionLine(1), std::string("Resurface Main Street"));
        QVERIFY(!window_->state().running().adding);
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "ExitButton")->click(); });
        // Opening another record dialog right away shows that the addition no longer stands in the
        // way.
        trigger("mnuChangeTIPNum");
        prompter_->expectYesNoCancel("Save TIP project data before exiting ?", Answer::No);
        QVERIFY(window_->close());
    }

    // The new number is typed whole in its box, and Enter moves the project.
    void moveTakesTheNumberTypedAndEnter() {
        dialogs_->then([this](QWidget* dialog) {
            pick(child<QComboBox>(dialog, "ListDiv"), "North County");
            pick(child<QComboBox>(dialog, "ListTIPNum"), "N2");
            pick(child<QComboBox>(dialog, "ListNewDiv"), "Regional Programs");
            auto* number = child<QLineEdit>(dialog, "ListNewNum");
            QCOMPARE(focused(), static_cast<QWidget*>(number));
            // For this division the dialog offers 6, so the first digit must replace the offered
            // text; otherwise the box would read 612 or 126. The focus is compared again
            // afterwards because a jump after the first digit would lose the second.
            QTest::keyClicks(focused(), "12");
            QCOMPARE(focused(), static_cast<QWidget*>(number));
            QCOMPARE(number->text(), QString("12"));
            QTest::keyClick(focused(), Qt::Key_Return);
        });
        trigger("mnuEditMove");
        // The moved project keeps index 3; its number and its division change.
        QCOMPARE(data().project(3).tipNumber(), std::string("R12"));
        QCOMPARE(data().project(3).divisionIndex, 2);
    }

    void editByPinExitLeavesNothingEdited() {
        dialogs_->then([](QWidget* dialog) { child<QPushButton>(dialog, "ExitButton")->click(); });
        trigger("mnuEditPIN");
        // Leaving by the exit button must clear both the editing state and the pending PIN search,
        // or the window would go on as if a project had been found.
        QVERIFY(!window_->state().running().editing);
        QVERIFY(!window_->state().pinLookup());
    }
};

TIP_GUI_TEST(RecordDialogsTest)
#include "record_dialogs_test.moc"
