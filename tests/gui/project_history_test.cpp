// The history of the shown project through the main window, as a user drives it: Ctrl+H
// opens it over the project on the screen, the keys choose a revision, Restore puts
// that state on the screen as an edit, and OK and Save (or Cancel) decide what becomes
// of it. Also what Restore refuses, and the window over an empty history.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "editing/project_history_window.h"
#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/history_support.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "storage/load_data_set.h"
#include "storage/revision_history.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
using tip::gui::test::child;

namespace {

const char* const RestoreOverChanges =
    "The project on the screen has changes that are neither kept nor dropped yet. Click OK "
    "to keep them or Cancel to drop them, then restore the earlier state.";
const char* const NoProjectShown =
    "Show a project first: History lists the revisions of the project on the screen.";

// N1 of the basic fixture as its file has it, and after the edit the tests save.
const char* const FixturePin = "4123.45";
const char* const SavedPin = "5000";

// The words of a project's description, however its lines are wrapped.
QString words(const Project& project) {
    QStringList lines;
    for (int i = 1; i <= project.descriptionCount; ++i)
        lines << QString::fromLatin1(project.descriptionLine(i));
    return lines.join(' ').simplified();
}

}  // namespace

class ProjectHistoryTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    template <typename T>
    T* find(const char* name) {
        return child<T>(window_.get(), name);
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    std::string northFile() { return tip::test::readFile(tmp_->path() / "data" / "north.dat"); }

    // A window with the program's history on the basic fixture in `writeMode`, after
    // `prepare` made its history.
    void open(const std::string& writeMode = " 1 ", const std::function<void()>& prepare = {}) {
        prepareWindow(nullptr, [this, writeMode, prepare] {
            if (prepare) prepare();
            tip::test::writeFile(tmp_->path() / "data" / "write.def", writeMode + "\r\n");
            // Edits are kept by OK without a question.
            tip::test::writeFile(tmp_->path() / "data" / "confirm.def", " 0 \r\n");
        });
        tip::gui::test::keepHistory(*window_);
        QVERIFY(tip::gui::test::startShown(*window_));
    }

    void showTip(const QString& number) {
        auto* divisions = find<QComboBox>("ListDiv");
        divisions->setCurrentIndex(0);
        emit divisions->activated(0);
        auto* box = find<QComboBox>("ListTIPNum");
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The PIN of the project on the screen replaced by typing `pin`.
    void typePin(const QString& pin) {
        auto* box = find<QLineEdit>("ListPIN");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, pin);
    }

    // The division files and the history as they are on disk (division.def, the
    // division last chosen, is the window's to remember).
    std::string dataOfRecord() {
        std::string all;
        for (const char* name : {"north.dat", "region.dat", "tiphist.db"})
            all += tip::test::readFile(tmp_->path() / "data" / name);
        return all;
    }

    void save() {
        QAction* action = find<QAction>("mnuFileSave");
        QVERIFY(action->isEnabled());
        action->trigger();
        // The busy notice took the activation; the window system gives it back.
        QApplication::setActiveWindow(window_.get());
    }

    // N1 saved once with SavedPin in place of the fixture's: the history then holds the
    // state before that save and the save.
    void saveN1WithNewPin() {
        showTip("1");
        typePin(SavedPin);
        QTest::mouseClick(find<QPushButton>("OK"), Qt::LeftButton);
        save();
        QVERIFY(northFile().find(std::string("N1,") + SavedPin + ",") != std::string::npos);
    }

    void openHistoryByKeys() { QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier); }

  private slots:
    void cleanup() { closeWindow(); }

    // Restore, OK and Save bring back the fixture's PIN; the history records that save too.
    void restoreIsAnEditTheUserKeepsAndSaves() {
        open();
        saveN1WithNewPin();
        showTip("1");
        QString stateOfFirst;
        dialogs_->then([&stateOfFirst](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("frmHistory"));
            auto* list = child<QTreeWidget>(dialog, "lstRevisions");
            QCOMPARE(list->topLevelItemCount(), 2);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
            // The newest is chosen; Up goes to the state before the first save.
            QCOMPARE(list->currentItem()->text(0), QString("2"));
            QTest::keyClick(list, Qt::Key_Up);
            QCOMPARE(list->currentItem()->text(0), QString("1"));
            stateOfFirst = child<QPlainTextEdit>(dialog, "txtState")->toPlainText();
            QTest::keyClick(list, Qt::Key_Return);  // Restore is the default button
            tip::gui::test::escapeIfOpen(dialog);
        });
        openHistoryByKeys();
        QVERIFY(dialogs_->done());
        QVERIFY(stateOfFirst.contains(QString("PIN: ") + FixturePin));
        QVERIFY(stateOfFirst.contains("Widen County Road 12 from Main Street to Lake Road,"));
        // On the screen, not yet in the data set: the user sees it and may change it.
        QCOMPARE(find<QLineEdit>("ListPIN")->text(), QString(FixturePin));
        // The focus waits in the PIN box for the window to be active again.
        QCOMPARE(window_->focusWidget(), static_cast<QWidget*>(find<QLineEdit>("ListPIN")));
        QApplication::setActiveWindow(window_.get());
        QCOMPARE(window_->data().project(1).field(field::pin), std::string(SavedPin));
        QVERIFY(!window_->data().anyModified());
        QTest::mouseClick(find<QPushButton>("OK"), Qt::LeftButton);
        QCOMPARE(window_->data().project(1).field(field::pin), std::string(FixturePin));
        save();
        QVERIFY(northFile().find(std::string("N1,") + FixturePin + ",") != std::string::npos);
        std::vector<RevisionInfo> revisions = listRevisions(window_->environment());
        QCOMPARE(revisions.size(), std::size_t(3));
        QCOMPARE(revisions.back().command, std::string("Save Data"));
    }

    // Every part of the project comes back through the screen: the fields the Other
    // dialog holds, the description and the funding too.
    void everyFieldTheDescriptionAndFundingComeBack() {
        open(" 1 ", [this] {
            tip::gui::test::saveN1(tmp_->path(), [](Project& n1) {
                n1.field(field::lettingDate) = "09/2029";
                n1.field(field::planType1 + 1) = "7";
                n1.descriptionLine(1) = "Rebuild County Road 12";
                n1.descriptionCount = 1;
                n1.fundingRow(1).amount(2) = Amount::number(9.5f);
                n1.fundingCount = 1;
            });
        });
        Environment original = window_->environment();
        original.dataDirectory = tip::test::fixturePath("basic");
        auto fixture = std::make_unique<DataSet>();
        loadDataSet(*fixture, original);
        const Project& wanted = fixture->project(1);
        QCOMPARE(window_->data().project(1).field(field::lettingDate), std::string("09/2029"));

        showTip("1");
        dialogs_->then([](QWidget* dialog) {
            auto* list = child<QTreeWidget>(dialog, "lstRevisions");
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Return);
            tip::gui::test::escapeIfOpen(dialog);
        });
        openHistoryByKeys();
        QVERIFY(dialogs_->done());
        QTest::mouseClick(find<QPushButton>("OK"), Qt::LeftButton);
        const Project& kept = window_->data().project(1);
        QVERIFY(kept.fields == wanted.fields);
        // OK stores the description wrapped to its width, as it stores any typed text.
        QCOMPARE(words(kept), words(wanted));
        QCOMPARE(kept.fundingCount, wanted.fundingCount);
        for (int r = 1; r <= wanted.fundingCount; ++r) {
            for (int c = 1; c <= YearColumnCount; ++c) {
                QCOMPARE(kept.fundingRow(r).amount(c).value(),
                         wanted.fundingRow(r).amount(c).value());
                QCOMPARE(kept.fundingRow(r).phase(c), wanted.fundingRow(r).phase(c));
            }
        }
    }

    // Cancel after Restore drops it: the data set and its files stay as they were.
    void cancelAfterRestoreKeepsTheDataSet() {
        open();
        saveN1WithNewPin();
        std::string before = dataOfRecord();
        showTip("1");
        dialogs_->then([](QWidget* dialog) {
            auto* list = child<QTreeWidget>(dialog, "lstRevisions");
            QTest::keyClick(list, Qt::Key_Home);
            tip::gui::test::pressAlt(dialog, Qt::Key_R, "cmdRestore");
            tip::gui::test::escapeIfOpen(dialog);
        });
        openHistoryByKeys();
        QVERIFY(dialogs_->done());
        QCOMPARE(find<QLineEdit>("ListPIN")->text(), QString(FixturePin));
        QTest::mouseClick(find<QPushButton>("Cancel"), Qt::LeftButton);
        QCOMPARE(window_->data().project(1).field(field::pin), std::string(SavedPin));
        QVERIFY(!window_->data().anyModified());
        QCOMPARE(dataOfRecord(), before);
    }

    // Changes typed on the screen are never overwritten: Restore says why it waits,
    // and the window stays open for Close.
    void restoreWaitsForTheChangesOnTheScreen() {
        open();
        saveN1WithNewPin();
        showTip("1");
        typePin("6000");
        prompter_->expectMessage(RestoreOverChanges);
        dialogs_->then([](QWidget* dialog) {
            auto* list = child<QTreeWidget>(dialog, "lstRevisions");
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            tip::gui::test::escapeIfOpen(dialog);
        });
        openHistoryByKeys();
        QVERIFY(dialogs_->done());
        QCOMPARE(find<QLineEdit>("ListPIN")->text(), QString("6000"));
    }

    // Without a project on the screen there is nothing to show the history of.
    void historyNeedsAShownProject() {
        open();
        prompter_->expectMessage(NoProjectShown);
        openHistoryByKeys();
    }

    // A data set without history says so, and a read-only editor reads the history
    // but restores nothing.
    void emptyHistoryAndReadOnlyMode() {
        open();
        showTip("1");
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(child<QTreeWidget>(dialog, "lstRevisions")->topLevelItemCount(), 0);
            QVERIFY(child<QLabel>(dialog, "lblNote")
                        ->text()
                        .startsWith("This data set has no history yet"));
            QVERIFY(!child<QPushButton>(dialog, "cmdRestore")->isEnabled());
            tip::gui::test::escapeIfOpen(dialog);
        });
        openHistoryByKeys();
        QVERIFY(dialogs_->done());
        closeWindow();

        open(" 0 ", [this] { tip::gui::test::saveN1Pin(tmp_->path(), SavedPin); });
        showTip("1");
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(child<QTreeWidget>(dialog, "lstRevisions")->topLevelItemCount(), 2);
            QVERIFY(child<QLabel>(dialog, "lblNote")->text().startsWith("Read-only"));
            QVERIFY(!child<QPushButton>(dialog, "cmdRestore")->isEnabled());
            tip::gui::test::escapeIfOpen(dialog);
        });
        openHistoryByKeys();
        QVERIFY(dialogs_->done());
    }
};

TIP_GUI_TEST(ProjectHistoryTest)
#include "project_history_test.moc"
