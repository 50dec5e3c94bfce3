// Starting the main window as the GUI tests do: on a scratch copy of a fixture data
// set, with every message going to the prompter the test scripts.
#pragma once

#include <QApplication>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/support/dialog_script.h"
#include "gui/support/scripted_prompter.h"
#include "main/main_window.h"
#include "platform/pdf_writer.h"
#include "support/test_support.h"

namespace tip::gui::test {

// A scratch folder holding a copy of the named fixture as data/; the program's own
// files (settings, the print file) go to program/ beside it.
inline std::unique_ptr<tip::test::TempDir> scratchCopyOf(const char* fixture) {
    auto tmp = std::make_unique<tip::test::TempDir>();
    tip::test::copyFixture(fixture, tmp->path() / "data");
    return tmp;
}

// A main window on the scratch folder's data set, not yet started, with the program's
// renderer of PDF files; without `printers`, no printer is installed.
inline std::unique_ptr<MainWindow> windowOn(const tip::test::TempDir& tmp, Prompter& prompter,
                                            std::shared_ptr<PrinterSystem> printers = nullptr) {
    Environment environment =
        tip::test::environmentFor(tmp.path() / "data", tmp.path() / "program");
    environment.printers = std::move(printers);
    environment.renderer = std::make_shared<PdfRenderer>();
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

// The base of the GUI test programs that run each test on a fresh main window over the
// basic fixture: the scratch folder, the scripted prompter, the window and the dialog
// script. A test opens the window (openWindow, or prepareWindow to start it itself) and
// its cleanup() calls closeWindow().
class FixtureWindowTest : public QObject {
  protected:
    // Copies the fixture, lets `prepare` change its files, and makes the window, not yet
    // started, with the dialog script watching.
    void prepareWindow(std::shared_ptr<PrinterSystem> printers = nullptr,
                       const std::function<void()>& prepare = {}) {
        tmp_ = scratchCopyOf("basic");
        if (prepare) prepare();
        prompter_ = std::make_unique<ScriptedPrompter>();
        dialogs_ = std::make_unique<DialogScript>();
        window_ = windowOn(*tmp_, *prompter_, std::move(printers));
        dialogs_->start();
    }

    // prepareWindow, then starts the window shown; false when start-up stops.
    bool openWindow(std::shared_ptr<PrinterSystem> printers = nullptr,
                    const std::function<void()>& prepare = {}) {
        prepareWindow(std::move(printers), prepare);
        return startShown(*window_);
    }

    // Closes the window, then fails the test when an expected message or dialog step
    // did not come or something unexpected did. Does nothing when no window was made.
    void closeWindow() {
        bool shownAsExpected = !prompter_ || prompter_->verify();
        QString problems = prompter_ ? prompter_->problems() : QString();
        bool stepsDone = !dialogs_ || dialogs_->done();
        if (window_) window_->hide();
        window_.reset();
        prompter_.reset();
        dialogs_.reset();
        QVERIFY2(shownAsExpected, qPrintable(problems));
        QVERIFY(stepsDone);
    }

    // The print file as the jobs of the test left it.
    std::string printFile() const {
        return tip::test::readFile(tmp_->path() / "program" / "tip.out");
    }

    // The full path of `name` in the program's directory, where the print file and the
    // tests' PDF files go.
    QString outputPath(const char* name) const {
        return QString::fromStdString((tmp_->path() / "program" / name).string());
    }
    // The message that ends a print into `name`: the print file, or a PDF file.
    void expectPrintedTo(const char* name = "tip.out") {
        QString kind = QString(name).endsWith(".pdf") ? "PDF file" : "print file";
        prompter_->expectMessage("The printout was written to the " + kind + " '" +
                                 outputPath(name) + "'.");
    }
    // The question before a print replaces `name`, which exists, answered with `answer`.
    void expectReplacing(const char* name, Answer answer) {
        prompter_->expectYesNo(
            "The file '" + outputPath(name) + "' already exists.  Do you want to replace it?",
            answer);
    }

    std::unique_ptr<tip::test::TempDir> tmp_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DialogScript> dialogs_;
};

}  // namespace tip::gui::test
