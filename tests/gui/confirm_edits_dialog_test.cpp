// The Confirm Edits dialog: a click changes the setting at once, OK writes confirm.def
// into the data directory, and a failed write is shown but does not hold the dialog.
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "presentation/confirm_edits_dialog.h"
#include "storage/settings_files.h"
#include "support/gui_test_main.h"
#include "support/scripted_prompter.h"
#include "support/test_support.h"

using tip::gui::ConfirmEditsDialog;
using tip::gui::test::ScriptedPrompter;

namespace {

// Drives the dialog through its buttons and checks three things after each step: the Settings
// object it was given, the bytes of confirm.def, and whether the dialog was accepted. Each test
// makes its own temporary directory, settings and prompter, and sets up the signal spy and any
// expected message before clicking. The lookups find buttons by object name and abort the run if
// one is missing, so callers use the result without a null check.
QRadioButton* option(const QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QRadioButton*>(name);
    if (!button) qFatal("no option %s", name);
    return button;
}

QPushButton* okButton(const QDialog& dialog) {
    auto* button = dialog.findChild<QPushButton*>("OK");
    if (!button) qFatal("no OK button");
    return button;
}

}  // namespace

class ConfirmEditsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void opensOnTheSettingWithoutChangingIt_data() {
        QTest::addColumn<int>("confirmEdits");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("no");
        QTest::newRow("asking") << 1 << true << false;
        QTest::newRow("not asking") << 0 << false << true;
        // A value that is neither yes nor no checks neither option, and the dialog must leave it
        // as 4 instead of turning it into one of the two.
        QTest::newRow("odd value") << 4 << false << false;
    }
    void opensOnTheSettingWithoutChangingIt() {
        QFETCH(int, confirmEdits);
        QFETCH(bool, yes);
        QFETCH(bool, no);
        tip::test::TempDir data;
        ScriptedPrompter prompter;
        tip::Settings settings;
        settings.confirmEdits = tip::ConfirmEdits{confirmEdits};
        ConfirmEditsDialog dialog(settings, data.path(), prompter);
        QCOMPARE(dialog.objectName(), QString("frmConfirm"));
        QCOMPARE(dialog.windowTitle(), QString("Confirm Edits"));
        QCOMPARE(option(dialog, "optYes")->isChecked(), yes);
        QCOMPARE(option(dialog, "optNo")->isChecked(), no);
        QCOMPARE(static_cast<int>(settings.confirmEdits), confirmEdits);
        QVERIFY(!dialog.findChild<QPushButton*>("Cancel"));
        // Merely opening the dialog must not create the file.
        QVERIFY(!std::filesystem::exists(data / "confirm.def"));
    }

    void aChoiceTakesEffectAtOnceAndOkWritesIt_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("after");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("No") << 1 << QString("optNo") << 0 << QByteArray(" 0 \r\n");
        QTest::newRow("Yes") << 0 << QString("optYes") << 1 << QByteArray(" 1 \r\n");
        // Clicking the option already checked changes nothing in the settings, yet OK still writes
        // the file.
        QTest::newRow("Yes, already chosen")
            << 1 << QString("optYes") << 1 << QByteArray(" 1 \r\n");
    }
    void aChoiceTakesEffectAtOnceAndOkWritesIt() {
        QFETCH(int, before);
        QFETCH(QString, clicked);
        QFETCH(int, after);
        QFETCH(QByteArray, written);
        tip::test::TempDir data;
        // Neither option writes a 7, so finding it after the click proves that the file was not
        // touched before OK.
        tip::test::writeFile(data / "confirm.def", " 7 \r\n");
        ScriptedPrompter prompter;
        tip::Settings settings;
        settings.confirmEdits = tip::ConfirmEdits{before};
        ConfirmEditsDialog dialog(settings, data.path(), prompter);
        // The spy records only signals sent after it is made, so it has to exist before OK is
        // clicked.
        QSignalSpy accepted(&dialog, &QDialog::accepted);

        option(dialog, qPrintable(clicked))->click();
        QCOMPARE(static_cast<int>(settings.confirmEdits), after);
        QCOMPARE(tip::test::readFile(data / "confirm.def"), std::string(" 7 \r\n"));

        okButton(dialog)->click();
        QCOMPARE(QByteArray::fromStdString(tip::test::readFile(data / "confirm.def")), written);
        QCOMPARE(accepted.count(), 1);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems()));
    }

    void aFailedWriteIsShownAndTheDialogStillCloses() {
        tip::test::TempDir parent;
        // This directory is never created, which is what makes the write fail.
        std::filesystem::path missing = parent / "gone";
        // The core words the failure; the dialog must show exactly that text.
        tip::WriteStatus expected = tip::writeSettingFile(
            missing, "confirm.def", tip::confirmDefBytes(tip::ConfirmEdits::No));
        QVERIFY(!expected.ok());
        // Had the trial write created the directory, the dialog's own write would succeed and no
        // message would appear.
        QVERIFY(!std::filesystem::exists(missing));

        ScriptedPrompter prompter;
        prompter.expectMessage(QString::fromStdString(expected.error));
        tip::Settings settings;
        settings.confirmEdits = tip::ConfirmEdits::Yes;
        ConfirmEditsDialog dialog(settings, missing, prompter);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        option(dialog, "optNo")->click();
        okButton(dialog)->click();

        QVERIFY2(prompter.verify(), qPrintable(prompter.problems()));
        QCOMPARE(accepted.count(), 1);
        // The choice stays in the settings although it never reached the disk; a failed write does
        // not roll it back.
        QCOMPARE(settings.confirmEdits, tip::ConfirmEdits::No);
    }
};

TIP_GUI_TEST(ConfirmEditsDialogTest)
#include "confirm_edits_dialog_test.moc"
