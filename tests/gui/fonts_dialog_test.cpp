// The Fonts dialog: the styles it shows, what OK and Cancel do to them, and that it
// brings itself back to the front when another window takes the activation.
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "presentation/fonts_dialog.h"
#include "support/gui_test_main.h"

using tip::gui::FontsDialog;

namespace {

// A missing box aborts the run with its name, so the result is never null and callers use it
// without a check.
QComboBox* box(const QDialog& dialog, const char* name) {
    auto* combo = dialog.findChild<QComboBox*>(name);
    if (!combo) qFatal("no box %s", name);
    return combo;
}

// Counts the activations of the window it watches.
class ActivationCounter : public QObject {
  public:
    int count = 0;
    // The event is counted and then passed to the base class, which does not filter it out, so the
    // watched window still reacts as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) ++count;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// The dialog works on the FontStyles object handed to it, so each test declares that object before
// the dialog and reads it again after the click. The dialog is destroyed first and never outlives
// its styles.
class FontsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheCurrentStyles_data() {
        QTest::addColumn<QString>("fundSource");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all regular")
            << QString("Regular") << QString("Regular") << QString("Regular")
            << QStringList{"Regular", "Regular", "Regular"};
        QTest::newRow("mixed") << QString("Bold") << QString("Regular") << QString("Bold")
                               << QStringList{"Bold", "Regular", "Bold"};
        // The match is exact, including case: "bold", an empty text and a style that is not
        // offered all fall back to Regular.
        QTest::newRow("other texts show as Regular")
            << QString("bold") << QString("") << QString("Italic")
            << QStringList{"Regular", "Regular", "Regular"};
    }
    void showsTheCurrentStyles() {
        QFETCH(QString, fundSource);
        QFETCH(QString, amount);
        QFETCH(QString, phase);
        QFETCH(QStringList, shown);
        tip::FontStyles styles{fundSource.toStdString(), amount.toStdString(), phase.toStdString()};
        FontsDialog dialog(styles);
        QCOMPARE(dialog.objectName(), QString("frmFonts"));
        QCOMPARE(dialog.windowTitle(), QString("Fonts"));
        // The boxes offer two fixed entries and take no typing, so the user cannot enter another
        // style.
        for (const char* name : {"cboFundSource", "cboAmount", "cboPhase"}) {
            QComboBox* combo = box(dialog, name);
            QVERIFY(!combo->isEditable());
            QCOMPARE(combo->count(), 2);
            QCOMPARE(combo->itemText(0), QString("Regular"));
            QCOMPARE(combo->itemText(1), QString("Bold"));
        }
        // The extra parentheses keep the commas of the braced list from being read as separators
        // of macro arguments.
        QCOMPARE((QStringList{box(dialog, "cboFundSource")->currentText(),
                              box(dialog, "cboAmount")->currentText(),
                              box(dialog, "cboPhase")->currentText()}),
                 shown);
    }

    void okTakesTheShownStylesThenReportsThem() {
        // "Italic" is not offered, so the phase box shows Regular. The test leaves that box alone
        // to see which text OK stores.
        tip::FontStyles styles{"Regular", "Bold", "Italic"};
        FontsDialog dialog(styles);
        box(dialog, "cboFundSource")->setCurrentText("Bold");
        box(dialog, "cboAmount")->setCurrentText("Regular");

        // The main window applies the styles when told, so they must be in place then.
        std::string amountWhenApplied;
        std::string phaseWhenApplied;
        int appliedCount = 0;
        // The handler copies two styles at the moment of the signal. Checking them only after the
        // click could not tell whether they were stored before or after applied was emitted.
        QObject::connect(&dialog, &FontsDialog::applied, [&] {
            ++appliedCount;
            amountWhenApplied = styles.amountStyle;
            phaseWhenApplied = styles.phaseStyle;
        });
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.findChild<QPushButton*>("OK")->click();

        QCOMPARE(appliedCount, 1);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(styles.fundSourceStyle, std::string("Bold"));
        QCOMPARE(styles.amountStyle, std::string("Regular"));
        // OK writes what the box shows, so the old "Italic" becomes "Regular" although nobody
        // touched the box.
        QCOMPARE(styles.phaseStyle, std::string("Regular"));
        QCOMPARE(amountWhenApplied, std::string("Regular"));
        QCOMPARE(phaseWhenApplied, std::string("Regular"));
    }

    void cancelChangesNothing() {
        tip::FontStyles styles{"Regular", "Bold", "Italic"};
        FontsDialog dialog(styles);
        // Both spies are connected before the click, since a spy records only signals emitted
        // after it was created.
        QSignalSpy applied(&dialog, &FontsDialog::applied);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        box(dialog, "cboFundSource")->setCurrentText("Bold");
        box(dialog, "cboAmount")->setCurrentText("Regular");
        box(dialog, "cboPhase")->setCurrentText("Bold");
        dialog.findChild<QPushButton*>("CancelButton")->click();

        QCOMPARE(rejected.count(), 1);
        QCOMPARE(applied.count(), 0);
        QCOMPARE(styles.fundSourceStyle, std::string("Regular"));
        QCOMPARE(styles.amountStyle, std::string("Bold"));
        // On Cancel the unlisted "Italic" survives, although its box had shown Regular and was
        // then set to Bold.
        QCOMPARE(styles.phaseStyle, std::string("Italic"));
    }

    void comesBackToTheFrontWhileOpen() {
        tip::FontStyles styles;
        QWidget other;
        other.setWindowTitle("other");
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        ActivationCounter otherActivations;
        // The filter is declared after the window it watches and so is destroyed first; Qt then
        // drops it from the window by itself.
        other.installEventFilter(&otherActivations);

        FontsDialog dialog(styles);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        // The other window may have been activated before, so only a rise above this count proves
        // that it got the activation now.
        int before = otherActivations.count;
        other.activateWindow();
        // The other window did get the activation, and the dialog took it back.
        QTRY_VERIFY(otherActivations.count > before);
        // Both checks are needed: this one alone would also pass if the activation had never left
        // the dialog.
        QTRY_VERIFY(dialog.isActiveWindow());

        // Once closed it leaves the other window in front.
        dialog.findChild<QPushButton*>("CancelButton")->click();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The wait runs the event loop for 50 ms, so that a late attempt by the closed dialog to
        // come forward would show up in the last check.
        QTest::qWait(50);
        QVERIFY(other.isActiveWindow());
    }
};

TIP_GUI_TEST(FontsDialogTest)
#include "fonts_dialog_test.moc"
