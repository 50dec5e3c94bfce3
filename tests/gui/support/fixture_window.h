// Starting the main window as the GUI tests do: on a scratch copy of a fixture data
// set, with every message going to the prompter the test scripts.
#pragma once

#include <QApplication>
#include <QtTest>
#include <memory>

#include "editing/main_window.h"
#include "support/test_support.h"

namespace tip::gui::test {

// A scratch folder holding a copy of the named fixture as data/; the program's own
// files (settings, the print file) go to program/ beside it.
inline std::unique_ptr<tip::test::TempDir> scratchCopyOf(const char* fixture) {
    auto tmp = std::make_unique<tip::test::TempDir>();
    tip::test::copyFixture(fixture, tmp->path() / "data");
    return tmp;
}

// A main window on the scratch folder's data set, not yet started; without
// `printers`, no printer is installed.
inline std::unique_ptr<MainWindow> windowOn(const tip::test::TempDir& tmp, Prompter& prompter,
                                            std::shared_ptr<PrinterSystem> printers = nullptr) {
    Environment environment =
        tip::test::environmentFor(tmp.path() / "data", tmp.path() / "program");
    environment.printers = std::move(printers);
    return std::make_unique<MainWindow>(environment, prompter);
}

// Starts the window and shows it, made active so that typed keys reach it; false
// when start-up stops.
inline bool startShown(MainWindow& window) {
    if (!window.startUp(nullptr, true)) return false;
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace tip::gui::test
