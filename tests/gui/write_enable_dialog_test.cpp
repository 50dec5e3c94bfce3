// The Write Enable dialog: the modes it shows and reports, and the rule by which its
// OK changes the write mode and the default write mode.
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "app/write_enable_dialog.h"

using tip::gui::WriteEnableDialog;

class WriteEnableDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void okRule_data() {
        QTest::addColumn<int>("writeMode");
        QTest::addColumn<int>("defaultWriteMode");
        QTest::addColumn<int>("chosenWriteMode");
        QTest::addColumn<int>("chosenDefault");
        QTest::addColumn<int>("newWriteMode");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("newDefault");
        QTest::addColumn<bool>("defaultChanged");

        QTest::newRow("read-only run made write-enabled")
            << 0 << 0 << 1 << 0 << 1 << true << 0 << false;
        QTest::newRow("write-enabled run made read-only")
            << 1 << 1 << 0 << 1 << 0 << true << 1 << false;
        QTest::newRow("read-only kept") << 0 << 1 << 0 << 1 << 0 << false << 1 << false;
        QTest::newRow("write-enabled kept") << 1 << 0 << 1 << 0 << 1 << false << 0 << false;
        QTest::newRow("default made write-enabled alone")
            << 0 << 0 << 0 << 1 << 0 << false << 1 << true;
        QTest::newRow("default made read-only alone")
            << 1 << 1 << 1 << 0 << 1 << false << 0 << true;
        QTest::newRow("both changed") << 0 << 0 << 1 << 1 << 1 << true << 1 << true;
        QTest::newRow("an odd write mode is not changed to write-enabled")
            << 5 << 0 << 1 << 0 << 5 << false << 0 << false;
        QTest::newRow("an odd write mode is not changed to read-only")
            << 5 << 0 << 0 << 0 << 5 << false << 0 << false;
        QTest::newRow("an odd default takes the choice")
            << 0 << 7 << 0 << 0 << 0 << false << 0 << true;
    }
    void okRule() {
        QFETCH(int, writeMode);
        QFETCH(int, defaultWriteMode);
        QFETCH(int, chosenWriteMode);
        QFETCH(int, chosenDefault);
        QFETCH(int, newWriteMode);
        QFETCH(bool, changed);
        QFETCH(int, newDefault);
        QFETCH(bool, defaultChanged);

        tip::Settings settings;
        settings.writeMode = writeMode;
        settings.defaultWriteMode = defaultWriteMode;
        bool reportedDefaultChanged = !defaultChanged;
        QCOMPARE(tip::gui::applyWriteEnableChoice(settings, chosenWriteMode, chosenDefault,
                                                  reportedDefaultChanged),
                 changed);
        QCOMPARE(settings.writeMode, newWriteMode);
        QCOMPARE(settings.defaultWriteMode, newDefault);
        QCOMPARE(reportedDefaultChanged, defaultChanged);
    }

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
        WriteEnableDialog dialog(writeMode, defaultWriteMode);
        QCOMPARE(dialog.objectName(), QString("frmEnable"));
        QCOMPARE(dialog.windowTitle(), QString("Write Enable"));
        QCOMPARE(option(dialog, "optStatusWrite")->isChecked(), writeMode == 1);
        QCOMPARE(option(dialog, "optStatusReadOnly")->isChecked(), writeMode == 0);
        QCOMPARE(option(dialog, "optDefaultWrite")->isChecked(), defaultWriteMode == 1);
        QCOMPARE(option(dialog, "optDefaultReadOnly")->isChecked(), defaultWriteMode == 0);
        QCOMPARE(dialog.chosenWriteMode(), writeMode);
        QCOMPARE(dialog.chosenDefaultWriteMode(), defaultWriteMode);
    }

    // The two frames are chosen independently of each other.
    void reportsTheChoicesOfEachFrame() {
        WriteEnableDialog dialog(0, 0);
        option(dialog, "optStatusWrite")->click();
        QCOMPARE(dialog.chosenWriteMode(), 1);
        QCOMPARE(dialog.chosenDefaultWriteMode(), 0);
        QVERIFY(option(dialog, "optDefaultReadOnly")->isChecked());

        option(dialog, "optDefaultWrite")->click();
        QCOMPARE(dialog.chosenDefaultWriteMode(), 1);
        QCOMPARE(dialog.chosenWriteMode(), 1);

        option(dialog, "optStatusReadOnly")->click();
        QCOMPARE(dialog.chosenWriteMode(), 0);
        QCOMPARE(dialog.chosenDefaultWriteMode(), 1);
    }

    // A mode that is neither 0 nor 1 checks no option and is reported unchanged, so
    // that OK without a choice changes nothing.
    void anOddModeChecksNeitherOption() {
        WriteEnableDialog dialog(5, 3);
        QVERIFY(!option(dialog, "optStatusWrite")->isChecked());
        QVERIFY(!option(dialog, "optStatusReadOnly")->isChecked());
        QCOMPARE(dialog.chosenWriteMode(), 5);
        QCOMPARE(dialog.chosenDefaultWriteMode(), 3);
    }

    void okAcceptsAndCancelRejects() {
        WriteEnableDialog first(0, 0);
        QSignalSpy accepted(&first, &QDialog::accepted);
        first.findChild<QPushButton*>("OK")->click();
        QCOMPARE(accepted.count(), 1);

        WriteEnableDialog second(0, 0);
        QSignalSpy rejected(&second, &QDialog::rejected);
        second.findChild<QPushButton*>("Cancel")->click();
        QCOMPARE(rejected.count(), 1);
    }

  private:
    static QRadioButton* option(const QDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QRadioButton*>(name);
        if (!button) qFatal("no option %s", name);
        return button;
    }
};

QTEST_MAIN(WriteEnableDialogTest)
#include "write_enable_dialog_test.moc"
