// How a front end's start-up options become its environment: which directory is the
// program's, and a clock that stands still when told the time.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/environment.h"

namespace tip {
namespace {

TEST(Environment, TheProgramDirectoryIsTheOptionsThenTheVariablesThenTheExecutables) {
    struct Case {
        std::optional<std::filesystem::path> option;
        std::optional<std::filesystem::path> variable;
        std::filesystem::path programDirectory;
    };
    for (const Case& c : std::vector<Case>{
             {"/opt/given", "/opt/variable", "/opt/given"},
             {std::nullopt, "/opt/variable", "/opt/variable"},
             {std::nullopt, std::nullopt, "/opt/tip/bin"},
             {"", "/opt/variable", ""},  // the GUI takes an empty --program-dir as given
         }) {
        EnvironmentOptions options;
        options.programDirectory = c.option;
        options.programDirectoryVariable = c.variable;
        options.executableDirectory = "/opt/tip/bin";
        Environment environment = makeEnvironment(options);
        EXPECT_EQ(environment.programDirectory, c.programDirectory)
            << c.option.value_or("(none)") << " " << c.variable.value_or("(none)");
        EXPECT_EQ(environment.currentDirectory, std::filesystem::current_path());
        EXPECT_TRUE(environment.dataDirectory.empty());
        EXPECT_FALSE(environment.clock);
    }
    // This test program's own directory holds it.
    EXPECT_TRUE(std::filesystem::exists(executableDirectory("unused") / "core_tests"));
}

TEST(Environment, AGivenTimeAndDataDirectoryAreKept) {
    EnvironmentOptions options;
    options.dataDirectory = "/srv/tip/data";
    options.now = DateTime{2026, 3, 4, 9, 5};
    Environment environment = makeEnvironment(options);
    EXPECT_EQ(environment.dataDirectory, "/srv/tip/data");
    DateTime now = environment.now();
    EXPECT_EQ(std::vector<int>({now.year, now.month, now.day, now.hour, now.minute}),
              std::vector<int>({2026, 3, 4, 9, 5}));
}

}  // namespace
}  // namespace tip
