// The small settings files: drive.def beside the program, and state.def,
// write.def, confirm.def, defaults.def, division.def, printer.def and font.lst in
// the data directory. Readers take the file's bytes; writers produce the exact line
// each file holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/settings.h"
#include "storage/file_access.h"

namespace tip {

// drive.def: the data directory named by its first item, nothing when the file is
// missing or empty.
std::optional<std::string> readDriveDef(const std::filesystem::path& programDirectory);
// The data directory that the bytes of drive.def name.
std::optional<std::string> driveDefDirectory(std::string_view bytes);
// The line of drive.def naming `dataDirectory`, so that driveDefDirectory gives it back:
// in double quotes when it holds a comma or begins or ends with a blank. A path that
// needs the quotes and holds a double quote cannot be kept.
std::string driveDefBytes(const std::string& dataDirectory);
WriteStatus writeDriveDef(const std::filesystem::path& programDirectory,
                          const std::string& dataDirectory);

// printer.def's number for the print file.
constexpr int PrintFileChoice = -1;

// The first item of a one-line settings file as an integer (0 when it has none).
int readSettingInteger(std::string_view bytes);

// defaults.def: the six print options as list items, each as the number it holds (what
// does not begin with a number reads as 0); individual pages only for 1. The sixth is
// the start-page mode when it holds 0 or 1, else the last page formatted.
PrintSettings readDefaults(std::string_view bytes);
// The line of defaults.def: each option as a number, each in its own print zone, the
// last page formatted (when kept) in the place of the start-page mode.
std::string defaultsFileBytes(const PrintSettings& settings);
WriteStatus writeDefaults(const PrintSettings& settings,
                          const std::filesystem::path& dataDirectory);

// font.lst: lines of three styles (fund source, amount, phase); the last line wins.
FontStyles readFontStyles(std::string_view bytes);

// The one-line settings files, each in its own written form.
std::string stateDefBytes(WindowState state);                   // "2" or "0", no blanks
std::string writeDefBytes(WriteMode writeMode);                 // " 1 "
std::string confirmDefBytes(ConfirmEdits confirmEdits);         // " 1 "
std::string divisionDefBytes(int position);                     // " 3 ", "-1 "
std::string printerDefBytes(std::optional<int> printerChoice);  // " 2 ", "-1 "

// position.def: the main window's top and left edges in 1/1440 inch.
struct WindowPosition {
    int top = 0;
    int left = 0;
    bool operator==(const WindowPosition&) const = default;
};
// The position that the bytes of position.def hold ("top,left"), a negative value
// read as 0; nothing when the line does not hold two numbers.
std::optional<WindowPosition> readPositionDef(std::string_view bytes);
// position.def in `dataDirectory`; nothing when it is missing or unreadable.
std::optional<WindowPosition> readWindowPosition(const std::filesystem::path& dataDirectory);
// The line of position.def: "top,left".
std::string positionDefBytes(const WindowPosition& position);

// division.def: the 0-based position of the division chosen last, brought into
// 0..divisionCount-1 (0 when the file is missing).
int readLastDivisionPosition(const std::filesystem::path& dataDirectory, int divisionCount);

WriteStatus writeSettingFile(const std::filesystem::path& dataDirectory, std::string_view name,
                             std::string_view bytes);

}  // namespace tip
