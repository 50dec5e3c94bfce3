#include "support/gui_test_main.h"

#include <QApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tip::gui::test {

namespace {

std::map<std::string, GuiTestRun>& registry() {
    static std::map<std::string, GuiTestRun> classes;
    return classes;
}

}  // namespace

bool registerGuiTest(const char* name, GuiTestRun run) {
    registry().emplace(name, std::move(run));
    return true;
}

}  // namespace tip::gui::test

// gui_tests CLASS [QT TEST OPTIONS...]: runs the test class CLASS, as its own program
// built with QTEST_MAIN would.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const auto& classes = tip::gui::test::registry();
    auto found = argc >= 2 ? classes.find(argv[1]) : classes.end();
    if (found == classes.end()) {
        std::fprintf(stderr, "usage: %s CLASS [OPTIONS]; the classes:\n", argv[0]);
        for (const auto& [name, run] : classes)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The class's name leaves the arguments, so that Qt Test sees its own options only.
    std::vector<char*> arguments{argv[0]};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    return found->second(static_cast<int>(arguments.size()), arguments.data());
}
