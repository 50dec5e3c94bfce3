// The editor's responsiveness on the capacity-size data set, on the offscreen
// platform: start-up to a ready main window, showing a project, and one key press in
// the description box. The goals: showing a project at most 1 ms, a key press at most
// 0.1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "app/prompter.h"
#include "capacity_data.h"
#include "main/main_window.h"

namespace fs = std::filesystem;
using namespace tip;

namespace {

// Answers nothing and shows nothing: a message during a benchmark is a fault of the set-up.
class SilentPrompter : public gui::Prompter {
  public:
    void message(const QString& text) override {
        ++messages;
        last = text;
    }
    QString last;
    gui::Answer askYesNo(const QString&) override { return gui::Answer::No; }
    gui::Answer askYesNoCancel(const QString&) override { return gui::Answer::No; }
    std::optional<QString> askText(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askSaveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> askDirectory(const QString&, const QString&) override {
        return std::nullopt;
    }
    void beep() override {}
    int messages = 0;
};

void failOnMessages(benchmark::State& state, const SilentPrompter& prompter) {
    if (prompter.messages)
        state.SkipWithError(("a message was shown: " + prompter.last.toStdString()).c_str());
}

Environment capacityEnvironment() {
    static const bench::TemporaryDirectory temporary = [] {
        bench::TemporaryDirectory made("tip-editor-bench");
        bench::writeCapacityDataSet(made.path / "data", TIP_DEMO_DIR);
        fs::create_directories(made.path / "program");
        return made;
    }();
    const fs::path& directory = temporary.path;
    Environment environment;
    environment.dataDirectory = directory / "data";
    environment.programDirectory = directory / "program";
    return environment;
}

std::unique_ptr<gui::MainWindow> startedWindow(SilentPrompter& prompter) {
    auto window = std::make_unique<gui::MainWindow>(capacityEnvironment(), prompter);
    if (!window->startUp(nullptr, true)) std::abort();
    window->show();
    QApplication::processEvents();
    return window;
}

void BM_StartUpToReadyWindow(benchmark::State& state) {
    SilentPrompter prompter;
    for (auto _ : state) {
        auto window = startedWindow(prompter);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    failOnMessages(state, prompter);
}
BENCHMARK(BM_StartUpToReadyWindow)->Unit(benchmark::kMillisecond);

// Chooses the first division as the user does; returns its TIP number box.
QComboBox* chooseFirstDivision(gui::MainWindow& window) {
    auto* divisions = window.findChild<QComboBox*>("ListDiv");
    divisions->setCurrentIndex(0);
    emit divisions->activated(0);
    return window.findChild<QComboBox*>("ListTIPNum");
}

void BM_ShowProject(benchmark::State& state) {
    SilentPrompter prompter;
    auto window = startedWindow(prompter);
    QComboBox* numbers = chooseFirstDivision(*window);
    int entry = 0;
    for (auto _ : state) {
        // Picking the next entry leaves the shown project (unchanged) and shows it.
        entry = (entry + 1) % numbers->count();
        numbers->setCurrentIndex(entry);
        emit numbers->activated(entry);
    }
    failOnMessages(state, prompter);
}
BENCHMARK(BM_ShowProject)->Unit(benchmark::kMillisecond);

void BM_DescriptionKeyPress(benchmark::State& state) {
    SilentPrompter prompter;
    auto window = startedWindow(prompter);
    QComboBox* numbers = chooseFirstDivision(*window);
    numbers->setCurrentIndex(0);
    emit numbers->activated(0);
    auto* description = window->findChild<QPlainTextEdit*>("ListDes");
    // Seventeen lines of running text: each key re-wraps all of it and still fits.
    QString text;
    for (int i = 0; i < 80; ++i)
        text += "road ";
    for (int i = 0; i < 40; ++i)
        text += "wider ";
    description->setPlainText(text);
    description->setFocus();
    description->moveCursor(QTextCursor::End);
    int typed = 0;
    for (auto _ : state) {
        QTest::keyClick(description, Qt::Key_A);
        if (++typed == 30) {
            state.PauseTiming();
            description->setPlainText(text);
            description->moveCursor(QTextCursor::End);
            typed = 0;
            state.ResumeTiming();
        }
    }
    failOnMessages(state, prompter);
}
BENCHMARK(BM_DescriptionKeyPress)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
