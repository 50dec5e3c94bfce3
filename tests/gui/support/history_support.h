// The history of saves in the GUI tests: the window keeps it as the program does (in
// tiphist.db of its data directory), and a scratch data set gets a save recorded
// before the window starts.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>

#include "main/main_window.h"
#include "platform/sqlite_revision_store.h"
#include "storage/load_data_set.h"
#include "storage/save_data.h"
#include "support/test_support.h"

namespace tip::gui::test {

// Alt+`key` in `dialog`, which presses its button `button` (a mnemonic presses it a
// moment later); the dialog is made active first, as the window system makes a dialog
// it opens, since a mnemonic reaches only the active window.
inline void pressAlt(QWidget* dialog, Qt::Key key, const char* button) {
    QApplication::setActiveWindow(dialog);
    QSignalSpy pressed(dialog->findChild<QPushButton*>(button), &QPushButton::clicked);
    QTest::keyClick(dialog, key, Qt::AltModifier);
    QTRY_COMPARE(pressed.count(), 1);
}

// Escape in `dialog` when it is still open, so that a step that went wrong ends it.
inline void escapeIfOpen(QWidget* dialog) {
    if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
}

// The window, not yet started, keeps the history of its saves as the program does.
inline void keepHistory(MainWindow& window) {
    window.workspace().environment.history = sqliteRevisionStores();
    window.workspace().environment.programName = "tip";
}

// The basic fixture's copy in `root`/data loaded as tip-batch loads it, N1 (slot 1)
// changed by `change`, and saved: its history then holds the state before that save
// and the save.
inline void saveN1(const std::filesystem::path& root, const std::function<void(Project&)>& change) {
    Environment environment = tip::test::environmentFor(root / "data", root / "program");
    environment.history = sqliteRevisionStores();
    environment.programName = "tip-batch";
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    data->settings.writeMode = WriteMode::WriteEnabled;
    change(data->project(1));
    data->markModified(data->project(1).divisionIndex);
    SaveResult saved = saveData(*data, environment, "test save");
    if (!saved.ok() || !saved.historyProblem.empty())
        qFatal("the fixture's save failed: %s %s",
               saved.errors.empty() ? "" : saved.errors[0].c_str(), saved.historyProblem.c_str());
}

inline void saveN1Pin(const std::filesystem::path& root, const std::string& pin) {
    saveN1(root, [&pin](Project& n1) { n1.field(field::pin) = pin; });
}

}  // namespace tip::gui::test
