// The Qt Test classes of the windows share one program: each class registers itself by
// name with TIP_GUI_TEST in place of QTEST_MAIN, and the program's first argument names
// the class to run (ctest runs each as a test of its own). One program links once, where
// a program a class linked the editor and Qt nineteen times in each build.
#pragma once

#include <QtTest>

#include <functional>

namespace tip::gui::test {

using GuiTestRun = std::function<int(int argc, char** argv)>;

// Adds a class to the program; returns true so that a static can hold the registration.
bool registerGuiTest(const char* name, GuiTestRun run);

}  // namespace tip::gui::test

#define TIP_GUI_TEST(TestClass)                                                   \
    namespace {                                                                   \
    const bool registered##TestClass =                                            \
        ::tip::gui::test::registerGuiTest(#TestClass, [](int argc, char** argv) { \
            TestClass test;                                                       \
            return QTest::qExec(&test, argc, argv);                               \
        });                                                                       \
    }
