// The Write Enable dialog: the modes it shows and reports.
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/write_enable_dialog.h"
#include "support/gui_test_main.h"

using tip::gui::WriteEnableDialog;

// Builds the dialog directly, without a main window and without showing it, and reads it through
// its radio buttons, found by object name, and through choice(). One test runs over a table of
// modes; the others click buttons in code and check what is reported or signalled. Each test makes
// its own dialogs on the stack, so nothing carries over from one test to the next.
class WriteEnableDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test finds this by the _data suffix and runs showsTheGivenModes once for each row; the
    // column names and types must match the QFETCH lines there. The two mixed rows would catch the
    // two modes being swapped.
    void showsTheGivenModes_data() {
        QTest::addColumn<int>("writeMode");
        QTest::addColumn<int>("defaultWriteMode");
        QTest::newRow("read-only, default read-only") << 0 << 0;
        QTest::newRow("read-only, default write-enabled") << 0 << 1;
        QTest::newRow("write-enabled, default read-only") << 1 << 0;
        QTest::newRow("write-enabled, default write-enabled") << 1 << 1;
    }
    void showsTheGivenModes() {
        QFETCH(int, writeMode);
        QFETCH(int, defaultWriteMode);
        WriteEnableDialog dialog(tip::WriteMode{writeMode}, tip::WriteMode{defaultWriteMode});
        QCOMPARE(dialog.objectName(), QString("frmEnable"));
        QCOMPARE(dialog.windowTitle(), QString("Write Enable"));
        QCOMPARE(option(dialog, "optStatusWrite")->isChecked(), writeMode == 1);
        QCOMPARE(option(dialog, "optStatusReadOnly")->isChecked(), writeMode == 0);
        QCOMPARE(option(dialog, "optDefaultWrite")->isChecked(), defaultWriteMode == 1);
        QCOMPARE(option(dialog, "optDefaultReadOnly")->isChecked(), defaultWriteMode == 0);
        // Nothing has been clicked yet, so choice() must give back the constructor's modes: the
        // row 0, 1 expects read-only now and write-enabled as the default.
        QCOMPARE(static_cast<int>(dialog.choice().writeMode), writeMode);
        QCOMPARE(static_cast<int>(dialog.choice().defaultWriteMode), defaultWriteMode);
    }

    // The two frames are chosen independently of each other.
    void reportsTheChoicesOfEachFrame() {
        // The pair of modes goes 0/0, 1/0, 1/1, 0/1 over the three clicks. Were the four buttons
        // one exclusive group, the second click would uncheck optStatusWrite.
        WriteEnableDialog dialog(tip::WriteMode::ReadOnly, tip::WriteMode::ReadOnly);
        option(dialog, "optStatusWrite")->click();
        QCOMPARE(static_cast<int>(dialog.choice().writeMode), 1);
        QCOMPARE(static_cast<int>(dialog.choice().defaultWriteMode), 0);
        QVERIFY(option(dialog, "optDefaultReadOnly")->isChecked());

        option(dialog, "optDefaultWrite")->click();
        QCOMPARE(static_cast<int>(dialog.choice().defaultWriteMode), 1);
        QCOMPARE(static_cast<int>(dialog.choice().writeMode), 1);

        option(dialog, "optStatusReadOnly")->click();
        QCOMPARE(static_cast<int>(dialog.choice().writeMode), 0);
        QCOMPARE(static_cast<int>(dialog.choice().defaultWriteMode), 1);
    }

    // A mode that is neither 0 nor 1 checks no option and is reported unchanged, so
    // that OK without a choice changes nothing.
    void anOddModeChecksNeitherOption() {
        // Two different odd values, so that a mix-up of the two modes would show.
        WriteEnableDialog dialog(tip::WriteMode{5}, tip::WriteMode{3});
        QVERIFY(!option(dialog, "optStatusWrite")->isChecked());
        QVERIFY(!option(dialog, "optStatusReadOnly")->isChecked());
        QCOMPARE(static_cast<int>(dialog.choice().writeMode), 5);
        QCOMPARE(static_cast<int>(dialog.choice().defaultWriteMode), 3);
    }

    void okAcceptsAndCancelRejects() {
        WriteEnableDialog first(tip::WriteMode::ReadOnly, tip::WriteMode::ReadOnly);
        // The spy must exist before the click, since it counts only signals sent after it is made;
        // click() sends them at once, without an event loop.
        QSignalSpy accepted(&first, &QDialog::accepted);
        first.findChild<QPushButton*>("OK")->click();
        QCOMPARE(accepted.count(), 1);

        WriteEnableDialog second(tip::WriteMode::ReadOnly, tip::WriteMode::ReadOnly);
        QSignalSpy rejected(&second, &QDialog::rejected);
        second.findChild<QPushButton*>("Cancel")->click();
        QCOMPARE(rejected.count(), 1);
    }

  private:
    // findChild gives null for an unknown name; stopping the program here names the missing option
    // instead of crashing at its use.
    static QRadioButton* option(const QDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QRadioButton*>(name);
        if (!button) qFatal("no option %s", name);
        return button;
    }
};

TIP_GUI_TEST(WriteEnableDialogTest)
#include "write_enable_dialog_test.moc"
