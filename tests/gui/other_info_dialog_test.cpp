// The Other Project Information and Meridian Project Types dialogs, on the basic
// fixture: what they show, what OK confirms, and the share rules.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "editing/meridian_dialog.h"
#include "editing/other_info_dialog.h"
#include "editing/screen_edit.h"
#include "gui/support/dialog_script.h"
#include "gui/support/scripted_prompter.h"
#include "storage/load_data_set.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;

// Drives both dialogs through their named child widgets and checks the widgets, the confirmed
// buffer and the data set behind them. Before each test, init() loads a new data set from a
// private copy of the fixture, and a test that needs more funding rows changes the project before
// it opens a dialog. Messages go through a scripted prompter: a test queues the expected text
// first, then performs the action that raises it, and cleanup() checks the script afterwards.
// OtherInfoDialog is opened through open(), which sets the session's row count first, while
// MeridianDialog is built directly on the data set.
class OtherInfoDialogTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<tip::test::TempDir> tmp_;
    std::unique_ptr<DataSet> data_;
    std::unique_ptr<tip::gui::test::ScriptedPrompter> prompter_;
    EditSession session_;  // its count of funding rows in use is the dialog's

    // With the default arguments the buffer is empty and the dialog shows the project's own
    // fields; passing true and a confirmed buffer reopens it on earlier edits.
    std::unique_ptr<OtherInfoDialog> open(int p, bool otherEdited = false,
                                          const ScreenEdit& buffer = {}) {
        // The count is read from the project at this moment, so fillEightRows() has to run before
        // open(). session_ is not renewed by init(), and this call replaces the count an earlier
        // test left.
        session_.screenFilled(data_->project(p).fundingCount);
        return std::make_unique<OtherInfoDialog>(*data_, p, buffer, otherEdited, false, session_,
                                                 *prompter_);
    }
    template <typename T>
    static T* child(QWidget* dialog, const char* name) {
        return tip::gui::test::child<T>(dialog, name);
    }

    // Rows 3 to 8 filled beside the two the fixture's project has: the ninth is next.
    static void fillEightRows(Project& p) {
        // Each row gets a source, an amount and a one-letter phase, so none of them is an amount
        // without a phase. The amount equals the row number: row 3 holds 3, row 8 holds 8.
        for (int r = 3; r <= 8; ++r) {
            p.fundingRow(r).fundSourceIndex = 3;
            p.fundingRow(r).amount(1) = Amount::number(static_cast<float>(r));
            p.fundingRow(r).phase(1).assign(1, 'C');
        }
        p.fundingCount = 8;
    }

  private slots:
    void init() {
        tmp_ = std::make_unique<tip::test::TempDir>();
        // The copy must exist before loadDataSet() reads it.
        tip::test::copyFixture("basic", tmp_->path() / "data");
        data_ = std::make_unique<DataSet>();
        loadDataSet(*data_,
                    tip::test::environmentFor(tmp_->path() / "data", tmp_->path() / "program"));
        prompter_ = std::make_unique<tip::gui::test::ScriptedPrompter>();
    }
    // Qt Test runs this after each test function, so a mismatch with the script fails the test
    // that caused it.
    void cleanup() { QVERIFY2(prompter_->verify(), qPrintable(prompter_->problems())); }

    void showsTheProjectsOtherFields() {
        auto dialog = open(1);
        QCOMPARE(dialog->windowTitle(), QString("Other Project Information"));
        QCOMPARE(child<QLabel>(dialog.get(), "LabelTitle")->text(), QString("Project Number: N1"));
        QCOMPARE(child<QComboBox>(dialog.get(), "ListJur")->currentText(), QString("County Road"));
        QCOMPARE(child<QLineEdit>(dialog.get(), "ListLet")->text(), QString("06/2027"));
        auto* municipalities = child<QComboBox>(dialog.get(), "ListMun");
        QCOMPARE(municipalities->count(), 2);  // Northtown and Lakeside, not Capital City
        QCOMPARE(municipalities->findText("Capital City"), -1);
        // Two funding rows: the extra grid stays disabled.
        QVERIFY(!child<QWidget>(dialog.get(), "OtherFunding")->isEnabled());
    }

    void withEightRowsTheNinthOpens() {
        fillEightRows(data_->project(1));
        auto dialog = open(1);
        QVERIFY(child<QWidget>(dialog.get(), "OtherFunding")->isEnabled());
        QVERIFY(child<QComboBox>(dialog.get(), "ListFS_0")->isEnabled());
        // ListFS_0 is row 9, open but with nothing chosen yet; ListFS_1 is row 10 and stays closed
        // while row 9 is unused.
        QCOMPARE(child<QComboBox>(dialog.get(), "ListFS_0")->currentIndex(), -1);
        QVERIFY(!child<QComboBox>(dialog.get(), "ListFS_1")->isEnabled());
    }

    // OK keeps no amount of rows 9 and 10 without its phase.
    void okRefusesAnAmountWithoutAPhase() {
        fillEightRows(data_->project(1));
        auto dialog = open(1);
        dialog->QDialog::show();
        // A widget reports hasFocus() only in the active window, so the focus steps and the last
        // check depend on this activation.
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* source = child<QComboBox>(dialog.get(), "ListFS_0");
        source->setFocus();
        source->setCurrentIndex(source->findText("CMAQ"));
        // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so
        // the test emits it by hand.
        emit source->activated(source->currentIndex());
        auto* amount = child<QLineEdit>(dialog.get(), "Listdol9_2");
        amount->setFocus();  // the row is in use once its fund source is left
        QTest::keyClicks(amount, "5");
        prompter_->expectMessage(
            "The amount 5 of CMAQ in 2028-29 (funding row 9, shown with Other) has no phase.  "
            "Please choose its phase, or remove the amount.");
        QTest::mouseClick(child<QPushButton>(dialog.get(), "OK"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(!data_->division(1).modified);
        // Polls instead of checking once, since the focus may reach the phase box only after
        // further events are processed.
        QTRY_VERIFY(child<QComboBox>(dialog.get(), "ListPhase9_2")->hasFocus());
    }

    void okConfirmsTheBoxesAndMarksTheDivision() {
        auto dialog = open(1);
        child<QLineEdit>(dialog.get(), "ListLength")->setText("3.1");
        child<QPushButton>(dialog.get(), "OK")->click();
        const ScreenEdit& confirmed = dialog->confirmed();
        QCOMPARE(confirmed.otherField(field::length), std::string("3.1"));
        QCOMPARE(confirmed.otherField(field::municipality), std::string("Northtown"));
        QCOMPARE(confirmed.otherField(field::planType1), std::string("1.00"));
        QVERIFY(data_->division(1).modified);
        // OK puts 3.1 in the buffer alone while the project keeps 2.5, so the reopened dialog
        // below can only get 3.1 from the buffer.
        QCOMPARE(data_->project(1).field(field::length), std::string("2.5"));  // not yet committed

        // Opened again with the confirmed buffer, the dialog shows it.
        auto again = open(1, true, confirmed);
        QCOMPARE(child<QLineEdit>(again.get(), "ListLength")->text(), QString("3.1"));
    }

    void sharesFillTheNextSlotAndMustTotalOneHundred() {
        MeridianDialog dialog(*data_, 1, *prompter_);
        auto* first = child<QComboBox>(&dialog, "cmbPCT_0");
        auto* second = child<QComboBox>(&dialog, "cmbPCT_1");
        QCOMPARE(first->currentText(), QString("100"));  // "1.00" is type 1 at 100 %
        QVERIFY(!second->isEnabled());
        first->setCurrentText("60");
        QVERIFY(second->isEnabled());
        // The second slot receives what is left of the total: 100 - 60 = 40.
        QCOMPARE(second->currentText(), QString("40"));
        QCOMPARE(child<QLabel>(&dialog, "lblTotal")->text(), QString("Total =  100%"));
        child<QComboBox>(&dialog, "cmbMDType_1")->setCurrentIndex(2);
        child<QPushButton>(&dialog, "cmdOK")->click();
        // Unlike the other dialog, this one writes to the project on OK. The stored text is the
        // type, padded to two characters, then the share in hundredths: type 1 at 60 % gives "
        // 1.60", and list index 2, which is type 3, at 40 % gives " 3.40".
        QCOMPARE(data_->project(1).field(field::planType1), std::string(" 1.60"));
        QCOMPARE(data_->project(1).field(field::planType1 + 1), std::string(" 3.40"));
        QVERIFY(data_->division(1).modified);
    }

    void aWrongTotalIsRefused() {
        MeridianDialog dialog(*data_, 1, *prompter_);
        auto* first = child<QComboBox>(&dialog, "cmbPCT_0");
        // Two messages come at different moments: this one as soon as the share becomes 110, the
        // next only when OK is clicked. The stored "1.00" must survive both.
        prompter_->expectMessage("Warning: Your total is over 100%.");
        first->setCurrentText("110");
        prompter_->expectMessage("You cannot exit this screen until your total is 100%.");
        child<QPushButton>(&dialog, "cmdOK")->click();
        QCOMPARE(data_->project(1).field(field::planType1), std::string("1.00"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included below, after the
// full definition.
TIP_GUI_TEST(OtherInfoDialogTest)
#include "other_info_dialog_test.moc"
