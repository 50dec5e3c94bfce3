// Tools > Versions through the main window: marking the saved state as a version by
// the keys, what it asks when changes are not saved, writing a version out as a data
// directory that loads as the state it names, and the refusals (read-only mode, a
// directory that is not empty). Also the amendment report against a version.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "exports/data_set_diff.h"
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

const char* const VersionNamePrompt =
    "Name of the version (for example \"2027-2030 TIP as adopted 14 Oct 2026\"):";
const char* const ReadOnlyMarkRefusal =
    "A version is marked in write-enabled mode only: only the program that holds the data set "
    "for writing writes its history.";
const char* const UnsavedChangesQuestion =
    "The data set has changes that are not saved yet. A version names the saved state, "
    "without them.\n\nSave the changes first? (No marks the saved state without them.)";

}  // namespace

class VersionsWindowTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    std::filesystem::path data() const { return tmp_->path() / "data"; }

    // A window on the basic fixture whose history holds one save (N1's PIN made 5000).
    void open(const std::string& writeMode = " 1 ") {
        prepareWindow(nullptr, [this, writeMode] {
            tip::gui::test::saveN1Pin(tmp_->path(), "5000");
            tip::test::writeFile(data() / "write.def", writeMode + "\r\n");
        });
        tip::gui::test::keepHistory(*window_);
        QVERIFY(tip::gui::test::startShown(*window_));
    }

    void openVersions() {
        QAction* action = child<QAction>(window_.get(), "mnuToolsVersions");
        action->trigger();
    }

    // The step that marks a version by the keys, named `name` in the input box.
    void markByKeys(const QString& name) {
        prompter_->expectInput(VersionNamePrompt, name);
        dialogs_->then([](QWidget* dialog) {
            tip::gui::test::pressAlt(dialog, Qt::Key_M, "cmdMark");
            tip::gui::test::escapeIfOpen(dialog);
        });
    }

    // The projects of `directory` as loaded, in slot order.
    static std::vector<Project> projectsOf(const std::filesystem::path& directory,
                                           const Environment& like) {
        Environment environment = like;
        environment.dataDirectory = directory;
        auto loaded = std::make_unique<DataSet>();
        loadDataSet(*loaded, environment);
        return {loaded->projects.begin(), loaded->projects.begin() + loaded->projectCount};
    }

  private slots:
    void cleanup() { closeWindow(); }

    // Alt+M asks the name and marks the saved state: the list shows it at once.
    void markNamesTheSavedState() {
        open();
        std::optional<long long> last = lastRevision(window_->environment());
        QVERIFY(last);
        prompter_->expectInput(VersionNamePrompt, QString("Adopted 14 Oct 2026"));
        QStringList shown;
        dialogs_->then([&shown](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("frmVersions"));
            tip::gui::test::pressAlt(dialog, Qt::Key_M, "cmdMark");
            QTreeWidgetItem* item = child<QTreeWidget>(dialog, "lstVersions")->topLevelItem(0);
            if (item) shown << item->text(0) << item->text(1);
            tip::gui::test::escapeIfOpen(dialog);
        });
        openVersions();
        QVERIFY(dialogs_->done());
        QCOMPARE(shown, (QStringList{"Adopted 14 Oct 2026", QString::number(*last)}));
        std::vector<VersionInfo> versions = listVersions(window_->environment());
        QCOMPARE(versions.size(), std::size_t(1));
        QCOMPARE(versions[0].revision, *last);
    }

    // Unsaved changes are never part of a version: No marks the saved state and keeps
    // the changes unsaved; Yes saves them first, and the version names that save.
    void unsavedChangesAreToldBeforeMarking() {
        open();
        long long saved = *lastRevision(window_->environment());
        window_->data().project(1).field(field::pin) = "6000";
        window_->data().markModified(1);
        prompter_->expectYesNoCancel(UnsavedChangesQuestion, Answer::No);
        markByKeys("Without the change");
        openVersions();
        QVERIFY(dialogs_->done());
        QCOMPARE(listVersions(window_->environment()).back().revision, saved);
        QVERIFY(window_->data().anyModified());

        prompter_->expectYesNoCancel(UnsavedChangesQuestion, Answer::Yes);
        markByKeys("With the change");
        openVersions();
        QVERIFY(dialogs_->done());
        QVERIFY(!window_->data().anyModified());
        QCOMPARE(listVersions(window_->environment()).back().revision, saved + 1);

        // Cancel leaves both alone.
        window_->data().markModified(1);
        prompter_->expectYesNoCancel(UnsavedChangesQuestion, Answer::Cancel);
        dialogs_->then([](QWidget* dialog) {
            tip::gui::test::pressAlt(dialog, Qt::Key_M, "cmdMark");
            tip::gui::test::escapeIfOpen(dialog);
        });
        openVersions();
        QVERIFY(dialogs_->done());
        QCOMPARE(listVersions(window_->environment()).size(), std::size_t(2));
    }

    void readOnlyMarksNothing() {
        open(" 0 ");
        prompter_->expectMessage(ReadOnlyMarkRefusal);
        dialogs_->then([](QWidget* dialog) {
            tip::gui::test::pressAlt(dialog, Qt::Key_M, "cmdMark");
            tip::gui::test::escapeIfOpen(dialog);
        });
        openVersions();
        QVERIFY(dialogs_->done());
        QVERIFY(listVersions(window_->environment()).empty());
    }

    // Write Out makes a data directory that loads as the state the version names; a
    // directory that holds anything is refused with the reason, and left as it was.
    void writeOutMakesALoadableDataDirectory() {
        open();
        std::vector<Project> savedProjects = projectsOf(data(), window_->environment());
        markByKeys("Adopted");
        openVersions();
        QVERIFY(dialogs_->done());
        // Edited since, unsaved: the version still writes out the saved state.
        window_->data().project(1).field(field::pin) = "6000";
        window_->data().markModified(1);

        QString target = QString::fromStdString((tmp_->path() / "adopted").string());
        prompter_->expectDirectory("Write Out Version Adopted (an empty directory)", target);
        prompter_->expectMessage("Version Adopted was written out to " + target + ".");
        QString full = QString::fromStdString((tmp_->path() / "full").string());
        std::filesystem::create_directories(tmp_->path() / "full");
        tip::test::writeFile(tmp_->path() / "full" / "keep.txt", "mine\r\n");
        prompter_->expectDirectory("Write Out Version Adopted (an empty directory)", full);
        prompter_->expectMessage("The directory '" + full +
                                 "' is not empty: a revision is written out only into a new or "
                                 "an empty directory.");
        dialogs_->then([](QWidget* dialog) {
            tip::gui::test::pressAlt(dialog, Qt::Key_W, "cmdWriteOut");
            tip::gui::test::pressAlt(dialog, Qt::Key_W, "cmdWriteOut");
            tip::gui::test::escapeIfOpen(dialog);
        });
        openVersions();
        QVERIFY(dialogs_->done());
        QVERIFY(projectsOf(tmp_->path() / "adopted", window_->environment()) == savedProjects);
        QCOMPARE(tip::test::readFile(tmp_->path() / "full" / "keep.txt"), std::string("mine\r\n"));
        QVERIFY(!std::filesystem::exists(tmp_->path() / "full" / "north.dat"));
    }

    // The amendment report against a version: chosen in its dialog, named in the window
    // with the classes' totals.
    void compareWithAVersion() {
        open();
        markByKeys("Adopted");
        openVersions();
        QVERIFY(dialogs_->done());
        long long adopted = *lastRevision(window_->environment());
        window_->data().project(1).field(field::pin) = "7000";
        window_->data().markModified(1);
        QString compared, classes, report;
        dialogs_->then([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("frmCompareRevision"));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("cboVersion"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        dialogs_->then([&compared, &classes, &report](QWidget* dialog) {
            compared = child<QLabel>(dialog, "lblCompared")->text();
            classes = child<QLabel>(dialog, "lblClasses")->text();
            report = child<QPlainTextEdit>(dialog, "txtReport")->toPlainText();
            tip::gui::test::escapeIfOpen(dialog);
        });
        child<QAction>(window_.get(), "mnuToolsCompareRevision")->trigger();
        QVERIFY(dialogs_->done());
        QCOMPARE(compared, "The data set as edited, compared with version Adopted (revision " +
                               QString::number(adopted) + ")");
        // A PIN changed alone meets no rule: an administrative modification that moves
        // no money.
        QCOMPARE(classes, QString("Amendment: 0 projects, net change 0.000;   Administrative "
                                  "modification: 1 project, net change 0.000"));
        QVERIFY(report.contains("5000"));
        QVERIFY(report.contains("7000"));
    }
};

TIP_GUI_TEST(VersionsWindowTest)
#include "versions_window_test.moc"
