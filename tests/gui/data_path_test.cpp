// The data directory through the main window: a directory that does not load keeps
// the shown data set, its unsaved changes and drive.def; a drive.def naming such a
// directory leads to the Set Data Path dialog; one writer at a time, with read-only
// offered; Write Enable reads again what another program saved meanwhile.
#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "gui/support/dialog_script.h"
#include "gui/support/fixture_window.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "storage/data_set_lock.h"
#include "support/gui_test_main.h"
#include "support/test_support.h"

using namespace tip;
using namespace tip::gui;
namespace fs = std::filesystem;

namespace {

// A dialog step: Set Data Path chooses `directory` and presses OK.
std::function<void(QWidget*)> chooseDirectory(const fs::path& directory) {
    // The path is converted here and captured by value, because the step runs after this function
    // has returned and a captured reference to `directory` could dangle.
    QString chosen = QString::fromStdString(directory.string());
    return [chosen](QWidget* dialog) {
        auto* tree = dialog->findChild<QTreeView*>("Dir1");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        tree->setCurrentIndex(model->index(chosen));
        dialog->findChild<QPushButton*>("OKButton")->click();
    };
}

// Changes only the mode of the session and leaves the choice of default as the dialog shows it.
std::function<void(QWidget*)> enableWrite() {
    return [](QWidget* dialog) {
        dialog->findChild<QRadioButton*>("optStatusWrite")->setChecked(true);
        dialog->findChild<QPushButton*>("OK")->click();
    };
}

// The complete text, since prompts are matched against whole messages. years.prg is the file
// reported for a directory that lacks the data files, even if it holds a write.def.
QString missingYearsMessage(const fs::path& directory) {
    return QString::fromStdString("The data file '" + (directory / "years.prg").string() +
                                  "' cannot be loaded: it does not exist.  Correct the problem "
                                  "with an editor and try again.");
}

}  // namespace

// Each test calls prepare() and then starts the window itself, so that it can first write
// drive.def, leave a journal or take the lock as another program would.
class DataPathTest : public tip::gui::test::FixtureWindowTest {
    Q_OBJECT

  private:
    fs::path data() const { return tmp_->path() / "data"; }
    // prepare() makes the directory but not this file, so a test can tell from its existence
    // whether the program wrote it.
    fs::path driveDef() const { return tmp_->path() / "program" / "drive.def"; }

    // `writeMode` is the text for write.def, " 1 " or " 0 ". The program directory is created here
    // because some tests write into it before the window starts.
    void prepare(const char* writeMode) {
        prepareWindow(nullptr, [this, writeMode] {
            fs::create_directories(tmp_->path() / "program");
            tip::test::writeFile(data() / "write.def", std::string(writeMode) + "\r\n");
        });
    }
    void trigger(const char* name) {
        QAction* action = window_->findChild<QAction*>(name);
        // The null check comes first, so a missing action fails with its name instead of crashing
        // in isEnabled().
        QVERIFY2(action && action->isEnabled(), name);
        action->trigger();
    }
    // Plays the part of another program: it names the same data directory but a different second
    // path, so a refused lock comes from sharing the data.
    Environment environmentOf(const fs::path& directory) const {
        return tip::test::environmentFor(directory, tmp_->path() / "elsewhere");
    }

  private slots:
    void cleanup() { closeWindow(); }

    void aDirectoryThatDoesNotLoadKeepsTheDataSetAndItsChanges() {
        prepare(" 1 ");
        QVERIFY(tip::gui::test::startShown(*window_));
        // Written after startup, so that the check below can show that a failed change of path
        // leaves the file's content alone.
        tip::test::writeFile(driveDef(), data().string() + "\r\n");
        window_->data().project(1).field(field::pin) = "999";
        // The field is set directly, past the window's editing, so the division must be marked by
        // hand; the mark is what raises the question about saving.
        window_->data().markModified(1);
        fs::path empty = tmp_->path() / "empty";
        fs::create_directories(empty);
        dialogs_->then(chooseDirectory(empty));
        // No means the changes need not be written, yet they must survive here: the old data may
        // be given up only once the new directory has loaded.
        prompter_->expectYesNoCancel("Save TIP project data before changing the data path ?",
                                     Answer::No);
        prompter_->expectMessage(missingYearsMessage(empty) + "\n\nThe data path stays '" +
                                 QString::fromStdString(data().string()) + "'.");
        trigger("mnuFileData");
        QVERIFY(!window_->ended());
        QCOMPARE(window_->environment().dataDirectory, data());
        QCOMPARE(window_->data().project(1).field(field::pin), std::string("999"));
        QVERIFY(window_->data().division(1).modified);
        QCOMPARE(tip::test::readFile(driveDef()), data().string() + "\r\n");
        QCOMPARE(window_->windowTitle(), QString("TIP (Write-Enabled)"));
        // The data set is still held: another writer is refused.
        QVERIFY(!lockDataSet(environmentOf(data())).ok());
    }

    void cancellingTheSaveQuestionKeepsEverything() {
        prepare(" 1 ");
        QVERIFY(tip::gui::test::startShown(*window_));
        // The mark alone is enough to raise the question; no field has to differ.
        window_->data().markModified(2);
        fs::path other = tmp_->path() / "other";
        // A complete copy that would load, so only the Cancel answer can be what stops the change
        // of path.
        tip::test::copyFixture("basic", other);
        dialogs_->then(chooseDirectory(other));
        prompter_->expectYesNoCancel("Save TIP project data before changing the data path ?",
                                     Answer::Cancel);
        trigger("mnuFileData");
        QCOMPARE(window_->environment().dataDirectory, data());
        QVERIFY(window_->data().division(2).modified);
        QVERIFY(!fs::exists(driveDef()));
    }

    void aDriveDefThatDoesNotLoadLeadsToTheDialog() {
        prepare(" 1 ");
        fs::path gone = tmp_->path() / "gone";
        // The directory exists but has no years.prg, so the failure comes from the missing data
        // file and not from a missing directory.
        fs::create_directories(gone);
        tip::test::writeFile(gone / "write.def", " 1 \r\n");  // its write mode counts for nothing
        tip::test::writeFile(driveDef(), gone.string() + "\r\n");
        prompter_->expectMessage(missingYearsMessage(gone));
        // Startup succeeds without a data set: it tells the problem, leaves the data directory
        // empty and keeps the program running so that the user can choose another.
        QVERIFY(window_->startUp(nullptr, false));
        QVERIFY(!window_->ended());
        QVERIFY(window_->environment().dataDirectory.empty());
        window_->show();
        // A second wrong choice is told and the dialog comes back.
        dialogs_->then(chooseDirectory(gone));
        // One step for each time the dialog appears: the first choice fails again with its
        // message, the second loads and ends the asking.
        dialogs_->then(chooseDirectory(data()));
        prompter_->expectMessage(missingYearsMessage(gone));
        window_->askForDataDirectory();
        QCOMPARE(window_->environment().dataDirectory, data());
        QCOMPARE(window_->data().projectCount, 4);
        // Only the choice that loaded reaches drive.def, where it replaces the path that failed.
        QCOMPARE(tip::test::readFile(driveDef()), data().string() + "\r\n");
        // Read-only as at a first start, and so holding nothing.
        QVERIFY(!window_->data().settings.isWriteEnabled());
        // The mode is read-only although write.def in this directory says " 1 ": the default is
        // not applied to a directory chosen this way.
        QCOMPARE(window_->windowTitle(), QString("TIP (Read-Only)"));
        QVERIFY(lockDataSet(environmentOf(data())).ok());
    }

    void aDataSetHeldElsewhereCanBeOpenedReadOnly() {
        prepare(" 1 ");
        // Kept in a named variable until the test ends, because the refusals below need the data
        // set to stay held.
        LockAttempt other = lockDataSet(environmentOf(data()));
        QVERIFY(other.ok());
        // A second attempt fails and gives the refusal text. Taking it from there keeps the
        // expected prompts equal to the real wording.
        std::string refusal = lockDataSet(environmentOf(data())).refusal;
        prompter_->expectYesNo(
            QString::fromStdString(refusal) + "\n\nDo you want to open the data set read-only?",
            Answer::Yes);
        QVERIFY(tip::gui::test::startShown(*window_));
        QCOMPARE(window_->windowTitle(), QString("TIP (Read-Only)"));
        // Opening read-only applies to this session alone; the stored default stays at
        // write-enabled.
        QCOMPARE(tip::test::readFile(data() / "write.def"), std::string(" 1 \r\n"));
        // Write Enable is refused while the other program holds it.
        dialogs_->then(enableWrite());
        // Here the refusal comes as a plain message without the read-only question, since the
        // window is in that mode already.
        prompter_->expectMessage(QString::fromStdString(refusal));
        trigger("mnuFileWrite");
        QCOMPARE(window_->windowTitle(), QString("TIP (Read-Only)"));
    }

    void writeEnableReadsAgainWhatAnotherProgramSaved() {
        prepare(" 0 ");
        QVERIFY(tip::gui::test::startShown(*window_));
        QCOMPARE(window_->windowTitle(), QString("TIP (Read-Only)"));
        // Another program saves a project while this one only reads.
        std::string north = tip::test::readFile(data() / "north.dat");
        // 14 is the length of "Buy four buses". The new text is just as long, so the file keeps
        // its size and a comparison of sizes alone would miss the change.
        north.replace(north.find("Buy four buses"), 14, "Buy five buses");
        tip::test::writeFile(data() / "north.dat", north);
        dialogs_->then(enableWrite());
        prompter_->expectMessage(
            "The data set was changed by another program after this program read it.  It has "
            "been read again, so that saving does not undo those changes.");
        trigger("mnuFileWrite");
        QCOMPARE(window_->windowTitle(), QString("TIP (Write-Enabled)"));
        // Looks through all projects, so the test does not depend on where the changed one is
        // stored; |= keeps a match once it is found.
        bool readAgain = false;
        for (int p = 1; p <= window_->data().projectCount; ++p)
            readAgain |= window_->data().project(p).descriptionLine(1) == "Buy five buses";
        QVERIFY(readAgain);
        // Enabling writing also takes the lock, so another writer is now refused.
        QVERIFY(!lockDataSet(environmentOf(data())).ok());
    }

    void aSaveStoppedPartWayIsCompletedAndTold() {
        prepare(" 1 ");
        std::string north = tip::test::readFile(data() / "north.dat");
        north.replace(north.find("Buy four buses"), 14, "Buy five buses");
        // The state a stopped save leaves: the new content waits in a temporary file, north.dat is
        // still the old one, and the journal below names both.
        tip::test::writeFile(data() / "north.dat.tmp-a1b2c3", north);
        tip::test::writeFile(data() / "tipsave.jnl",
                             tip::test::crlf({"TIP save journal", "forward", "file: north.dat",
                                              "new: north.dat.tmp-a1b2c3", "old: ", "end"}));
        prompter_->expectMessage(
            "A save of the data set that was stopped part-way has been "
            "completed; the data set is as that save left it (1 file).");
        // The window starts write-enabled, so startup may finish the save: north.dat takes the new
        // content and the journal goes away.
        QVERIFY(tip::gui::test::startShown(*window_));
        QCOMPARE(tip::test::readFile(data() / "north.dat"), north);
        QVERIFY(!fs::exists(data() / "tipsave.jnl"));
    }

    void aReadOnlyEditorReadsAStoppedSaveAndFinishesItAtWriteEnable() {
        prepare(" 0 ");
        std::string north = tip::test::readFile(data() / "north.dat");
        // Two versions are kept: `north` is what stays on disk while the window is read-only,
        // `changed` is what the finished save must leave.
        std::string changed = north;
        changed.replace(changed.find("Buy four buses"), 14, "Buy five buses");
        tip::test::writeFile(data() / "north.dat.tmp-a1b2c3", changed);
        std::string journal = (data() / "tipsave.jnl").string();
        tip::test::writeFile(journal,
                             tip::test::crlf({"TIP save journal", "forward", "file: north.dat",
                                              "new: north.dat.tmp-a1b2c3", "old: ", "end"}));
        prompter_->expectMessage(QString::fromStdString(
            "A save of the data set was stopped part-way (1 file, '" + journal +
            "').  It is read as it stands once completed; the files are left as they are "
            "until a program that may change the data set opens it."));
        QVERIFY(tip::gui::test::startShown(*window_));
        // Read-only startup must not touch the files, yet the loop below finds the new text in
        // memory: the load reads through the journal to the temporary file.
        QCOMPARE(tip::test::readFile(data() / "north.dat"), north);
        QVERIFY(fs::exists(journal));
        bool readThrough = false;
        for (int p = 1; p <= window_->data().projectCount; ++p)
            readThrough |= window_->data().project(p).descriptionLine(1) == "Buy five buses";
        QVERIFY(readThrough);

        dialogs_->then(enableWrite());
        // Write Enable finishes the save first. The program saw the new content already, and this
        // is the one message expected, not the one about changes by another program.
        prompter_->expectMessage(
            "A save of the data set that was stopped part-way has been "
            "completed; the data set is as that save left it (1 file).");
        trigger("mnuFileWrite");
        QCOMPARE(window_->windowTitle(), QString("TIP (Write-Enabled)"));
        QCOMPARE(tip::test::readFile(data() / "north.dat"), changed);
        QVERIFY(!fs::exists(journal));
    }

    // Last: the program's end stops the event loop the next test would start.
    void decliningReadOnlyEndsTheProgram() {
        // Qt Test runs private slots in the order of their declaration, so a new test belongs
        // above this one.
        prepare(" 1 ");
        LockAttempt other = lockDataSet(environmentOf(data()));
        QVERIFY(other.ok());
        prompter_->expectYesNo(QString::fromStdString(lockDataSet(environmentOf(data())).refusal) +
                                   "\n\nDo you want to open the data set read-only?",
                               Answer::No);
        // Declining makes startUp() return false and ends the program with code 0, as a normal
        // exit and not a failure.
        QVERIFY(!window_->startUp(nullptr, true));
        QVERIFY(window_->ended());
        QCOMPARE(window_->exitCode(), 0);
    }
};

TIP_GUI_TEST(DataPathTest)
#include "data_path_test.moc"
