// The Set Data Path dialog: its texts at start-up and later, the directory it opens
// on, and how it treats a directory that cannot be read.
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "app/set_data_path_dialog.h"
#include "support/gui_test_main.h"
#include "support/scripted_prompter.h"
#include "support/test_support.h"

using tip::gui::SetDataPathDialog;
using tip::gui::test::ScriptedPrompter;

namespace {

// The wording, double space included, is handed to the prompter as the message it should receive
// when a directory cannot be read.
const QString Unavailable = "The drive chosen is unavailable.  Please choose another.";

// Separators are left as they stand, so comparing the result with the model's filePath() relies on
// both spelling a path with forward slashes.
QString qt(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Searches the whole tree of descendants for an object of type T with this object name. A miss
// ends the program through qFatal, so callers use the pointer without a check. QVERIFY would not
// do here, because on failure it returns without a value and this function has to return one.
template <typename T>
T* child(const QWidget& parent, const char* name) {
    auto* found = parent.findChild<T*>(name);
    if (!found) qFatal("no child %s", name);
    return found;
}

// The tree has to show the file system model directly: with a proxy in between, the cast would
// give null, and indexes taken from the model could not be passed to the tree.
QFileSystemModel* modelOf(const QWidget& dialog) {
    return qobject_cast<QFileSystemModel*>(child<QTreeView>(dialog, "Dir1")->model());
}

}  // namespace

// QTest runs the private slots as separate tests, apart from the _data slot, which supplies rows.
// The tests that need a dialog build their own prompter and dialog, so what one test picks is not
// seen by the next. The prompter is declared before the dialog and is therefore destroyed after
// it.
class SetDataPathDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void startingUpAsksForADirectoryAndCannotBeCancelled() {
        ScriptedPrompter prompter;
        SetDataPathDialog dialog("/opt/tip/drive.def", "", tip::gui::DataPathRequest::FirstStart,
                                 prompter);
        QCOMPARE(dialog.objectName(), QString("frmPath"));
        QCOMPARE(dialog.windowTitle(), QString("Set Data Path"));
        QVERIFY(!child<QPushButton>(dialog, "Cancel")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "HelpButton")->isEnabled());
        auto* message = child<QLabel>(dialog, "StartMessage");
        // isHidden() is used because the dialog has not been shown: isVisible() would be false for
        // every child at this point, whatever the dialog had set.
        QVERIFY(!message->isHidden());
        QCOMPARE(message->text(),
                 QString("The main data directory is unknown.  Please specify one now.  The "
                         "main data directory is the directory with the Listings, User, Program "
                         "and Help directories.  These directories hold all the TIP data."));
        // Nothing is chosen yet, so there is nothing to confirm.
        QVERIFY(!child<QPushButton>(dialog, "OKButton")->isEnabled());
        QVERIFY(dialog.selectedDirectory().isEmpty());

        // Escape is Cancel's key and is disabled with it.
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        // QDialog rejects on Escape by default, so a count of zero shows that this dialog holds
        // the key back while Cancel is disabled.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(rejected.count(), 0);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems()));
    }

    // At start-up the tree opens at the directory the program was started in, without
    // picking it; Enter on it picks it and confirms.
    void startingUpItOpensAtTheCurrentDirectory() {
        tip::test::TempDir root;
        std::filesystem::create_directory(root / "data");
        QString started = QDir::currentPath();
        // The current directory belongs to the whole process. It is changed just for the
        // constructor and put back before the first check, because a failing check returns at once
        // and would leave later tests running in the temporary directory.
        QDir::setCurrent(qt(root / "data"));
        ScriptedPrompter prompter;
        SetDataPathDialog dialog("/opt/tip/drive.def", "", tip::gui::DataPathRequest::FirstStart,
                                 prompter);
        QDir::setCurrent(started);
        auto* tree = child<QTreeView>(dialog, "Dir1");
        QModelIndex current = tree->currentIndex();
        QCOMPARE(modelOf(dialog)->filePath(current), qt(root / "data"));
        // Climbs from the parent to the invalid index above the root. For /tmp/x/data it checks x,
        // tmp and /, since one collapsed ancestor would keep the current row out of sight. The row
        // itself need not be expanded.
        for (QModelIndex above = current.parent(); above.isValid(); above = above.parent())
            QVERIFY(tree->isExpanded(above));
        QVERIFY(!child<QPushButton>(dialog, "OKButton")->isEnabled());
        QVERIFY(dialog.selectedDirectory().isEmpty());

        dialog.show();
        // QFileSystemModel fills its rows from a background thread, so the row can still move
        // after show(). QTRY_VERIFY lets events run and tries again until the row lies inside the
        // viewport.
        QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(current)));
        tree->setFocus();
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QTest::keyClick(tree, Qt::Key_Return);
        // Exactly one signal is expected: the same key press must not confirm once through the
        // tree and again through the dialog.
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.selectedDirectory(), qt(root / "data"));
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems()));
    }

    void laterItOpensOnTheDataDirectory() {
        tip::test::TempDir root;
        std::filesystem::create_directory(root / "data");
        ScriptedPrompter prompter;
        // With a known directory the choice is already made, unlike at start-up, where the tree
        // merely stands on a directory and selectedDirectory() is empty.
        SetDataPathDialog dialog("/opt/tip/drive.def", qt(root / "data"),
                                 tip::gui::DataPathRequest::Change, prompter);

        QVERIFY(child<QLabel>(dialog, "StartMessage")->isHidden());
        QCOMPARE(child<QLabel>(dialog, "DefaultPath")->text(),
                 QString("The file with the path is '/opt/tip/drive.def'."));
        QVERIFY(child<QPushButton>(dialog, "Cancel")->isEnabled());
        QVERIFY(child<QPushButton>(dialog, "HelpButton")->isEnabled());
        auto* tree = child<QTreeView>(dialog, "Dir1");
        QCOMPARE(modelOf(dialog)->filePath(tree->currentIndex()), qt(root / "data"));
        QCOMPARE(dialog.selectedDirectory(), qt(root / "data"));

        QSignalSpy accepted(&dialog, &QDialog::accepted);
        auto* ok = child<QPushButton>(dialog, "OKButton");
        // click() does nothing on a disabled button, so this check tells a disabled OK from one
        // that fails to accept.
        QVERIFY(ok->isEnabled());
        ok->click();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.selectedDirectory(), qt(root / "data"));
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems()));
    }

    // The data directory is empty here as at start-up, yet Cancel works. It is the request, Change
    // or FirstStart, that decides whether the dialog can be cancelled, not the missing path.
    void cancelRejects() {
        ScriptedPrompter prompter;
        SetDataPathDialog dialog("/opt/tip/drive.def", "", tip::gui::DataPathRequest::Change,
                                 prompter);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        child<QPushButton>(dialog, "Cancel")->click();
        QCOMPARE(rejected.count(), 1);
    }

    void anUnreadableDirectoryIsRefusedUntilAReadableOneIsChosen() {
        tip::test::TempDir root;
        std::filesystem::create_directory(root / "data");
        std::filesystem::create_directory(root / "gone");
        ScriptedPrompter prompter;
        prompter.expectMessage(Unavailable);
        SetDataPathDialog dialog("/opt/tip/drive.def", qt(root / "data"),
                                 tip::gui::DataPathRequest::Change, prompter);
        auto* tree = child<QTreeView>(dialog, "Dir1");
        auto* ok = child<QPushButton>(dialog, "OKButton");
        QFileSystemModel* model = modelOf(dialog);

        // The directory disappears between being listed and being chosen.
        QModelIndex gone = model->index(qt(root / "gone"));
        QVERIFY(gone.isValid());
        std::filesystem::remove(root / "gone");
        // The change of the current index is handled within this call, so the message and the
        // state of OK can be checked straight after it.
        tree->setCurrentIndex(gone);
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems()));
        QVERIFY(!ok->isEnabled());
        // The data directory was passed in as the choice before. A refusal clears that choice
        // instead of falling back to it.
        QVERIFY(dialog.selectedDirectory().isEmpty());

        tree->setCurrentIndex(model->index(qt(root / "data")));
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.selectedDirectory(), qt(root / "data"));
        QVERIFY2(prompter.verify(), qPrintable(prompter.problems()));
    }

    // QTest calls this first and then runs readableDirectoryCheck once for each row. The column
    // names and types must match the QFETCH lines there.
    void readableDirectoryCheck_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a directory") << QString("dir") << true;
        QTest::newRow("a plain file") << QString("file") << false;
        QTest::newRow("nothing there") << QString("missing") << false;
        QTest::newRow("no path") << QString() << false;
    }
    void readableDirectoryCheck() {
        QFETCH(QString, name);
        QFETCH(bool, readable);
        tip::test::TempDir root;
        std::filesystem::create_directory(root / "dir");
        tip::test::writeFile(root / "file", "x");
        // The empty name needs its own case: root / "" is the temporary directory itself, which is
        // readable, and the row is meant to pass no path at all.
        QString path = name.isEmpty() ? QString() : qt(root / name.toStdString());
        QCOMPARE(SetDataPathDialog::isReadableDirectory(path), readable);
    }
};

TIP_GUI_TEST(SetDataPathDialogTest)
#include "set_data_path_dialog_test.moc"
