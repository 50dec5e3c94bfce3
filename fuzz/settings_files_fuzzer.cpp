// The settings files from outside bytes: the one-number files (state.def, write.def,
// confirm.def, division.def, printer.def), defaults.def, font.lst and drive.def, each
// reader taking the same input. What a reader takes, its writer writes back so that
// it reads the same.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "storage/settings_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);

    int value = 0;
    loads([&] { value = readSettingInteger(input); });
    // Each file's writer takes the number as its setting's type.
    struct OneNumberFile {
        const char* name;
        std::function<std::string(int)> bytes;
    };
    for (const OneNumberFile& file : {
             OneNumberFile{"state.def", [](int v) { return stateDefBytes(WindowState{v}); }},
             OneNumberFile{"write.def", [](int v) { return writeDefBytes(WriteMode{v}); }},
             OneNumberFile{"confirm.def", [](int v) { return confirmDefBytes(ConfirmEdits{v}); }},
             OneNumberFile{"division.def", divisionDefBytes},
             OneNumberFile{"printer.def",
                           [](int v) {
                               return printerDefBytes(v == PrintFileChoice ? std::nullopt
                                                                           : std::optional<int>(v));
                           }},
         }) {
        std::string written = file.bytes(value);
        int again = 0;
        if (!loads([&] { again = readSettingInteger(written); }))
            fail(std::string(file.name) + " as written does not load again");
        expectSame(std::string("the number of ") + file.name, value, again);
    }

    PrintSettings print;
    loads([&] { print = readDefaults(input); });
    std::string defaults = defaultsFileBytes(print);
    PrintSettings printAgain;
    if (!loads([&] { printAgain = readDefaults(defaults); }))
        fail("defaults.def as written does not load again");
    // Each option as the number it holds, and what the sixth holds: the start-page
    // mode or the last page formatted.
    auto numbers = [](const PrintSettings& s) {
        return std::vector<int>{
            static_cast<int>(s.showDate),      static_cast<int>(s.showTime),
            static_cast<int>(s.exitWhenDone),  static_cast<int>(s.decimalPlaces),
            static_cast<int>(s.startPageMode), s.lastPageFormatted.value_or(0),
            s.lastPageFormatted ? 1 : 0};
    };
    std::vector<int> options = numbers(print);
    std::vector<int> optionsAgain = numbers(printAgain);
    for (std::size_t i = 0; i < options.size(); ++i) {
        expectSame("print option " + std::to_string(i + 1) + " of defaults.def", options[i],
                   optionsAgain[i]);
    }
    expectSame("the individual pages of defaults.def", print.individualPages,
               printAgain.individualPages);

    loads([&] { readFontStyles(input); });

    std::optional<std::string> directory;
    loads([&] { directory = driveDefDirectory(input); });
    if (!directory) return 0;
    std::string drive = driveDefBytes(*directory);
    std::optional<std::string> directoryAgain;
    if (!loads([&] { directoryAgain = driveDefDirectory(drive); }) || !directoryAgain)
        fail("drive.def as written names no data directory: " + escaped(drive));
    expectSame("the data directory of drive.def", *directory, *directoryAgain);
    return 0;
}
