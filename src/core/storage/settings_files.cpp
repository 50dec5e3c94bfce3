/*
 * Converts each settings file between its bytes and a value, and finds, reads and replaces the
 * files on disk. The conversions work on bytes alone; thin functions around them build the path
 * with resolveDataPath and pass it to readWholeFile or replaceFile. A missing, empty or short file
 * gives nothing or a default value, so a caller can start without it. What a writer puts in a line
 * must read back through its reader, so the two change together.
 */
#include "storage/settings_files.h"

#include <cmath>

#include "text/blanks.h"
#include "text/line_reader.h"
#include "text/list_items.h"
#include "text/number_format.h"
#include "text/numbers.h"
#include "text/print_zones.h"

namespace tip {
namespace fs = std::filesystem;

// A missing file and one that names no directory both come back as nothing, so the caller cannot
// tell them apart.
std::optional<std::string> readDriveDef(const fs::path& programDirectory) {
    auto bytes = readWholeFile(resolveDataPath(programDirectory, "drive.def"));
    if (!bytes) return std::nullopt;
    return driveDefDirectory(*bytes);
}

std::optional<std::string> driveDefDirectory(std::string_view bytes) {
    LineReader lines(bytes);
    // LineReader::next needs a line to take, so an empty buffer is turned away first.
    if (lines.atEnd()) return std::nullopt;
    ListItemReader items(lines.next());
    std::string directory(items.next());
    // A first item can be empty although the line is not, as in a line that begins with a comma.
    if (directory.empty()) return std::nullopt;
    return directory;
}

std::string driveDefBytes(const std::string& dataDirectory) {
    // Reading the first item ends it at a comma and drops the blanks around it, so a
    // path holding a comma or beginning or ending with a blank is quoted to read whole.
    bool quote = dataDirectory.find(',') != std::string::npos ||
                 trimBlanks(dataDirectory).size() != dataDirectory.size();
    // A path C:\A,B is written in quotes, since read bare it would end at C:\A. C:\My Data stays
    // bare, because a blank inside an item is kept.
    std::string line = quote ? "\"" + dataDirectory + "\"" : dataDirectory;
    return line + "\r\n";
}

WriteStatus writeDriveDef(const fs::path& programDirectory, const std::string& dataDirectory) {
    return replaceFile(resolveDataPath(programDirectory, "drive.def"),
                       driveDefBytes(dataDirectory));
}

// Looks at the first line only. A line of blanks splits into no items at all, which is why the
// list is tested before its first item is used.
int readSettingInteger(std::string_view bytes) {
    LineReader lines(bytes);
    if (lines.atEnd()) return 0;
    std::vector<std::string_view> items = splitNumberItems(lines.next());
    return items.empty() ? 0 : leadingInteger(items[0]);
}

// Gathers the numbers by position, whatever line they stand on, and then gives each position its
// meaning. The order must stay that of defaultsFileBytes.
PrintSettings readDefaults(std::string_view bytes) {
    // Positions the file does not reach keep this 0, so a short or empty file still gives six
    // values.
    int values[6] = {};
    LineReader lines(bytes);
    int n = 0;
    while (!lines.atEnd() && n < 6) {
        for (std::string_view item : splitNumberItems(lines.next())) {
            // The loop above tests n only between lines. Without this second test a line of eight
            // items would write past the array; here the last two are dropped.
            if (n < 6) values[n++] = leadingInteger(item);
        }
    }
    PrintSettings settings;
    settings.showDate = static_cast<DateShown>(values[0]);
    settings.showTime = static_cast<TimeShown>(values[1]);
    settings.exitWhenDone = static_cast<AfterPrinting>(values[2]);
    settings.decimalPlaces = static_cast<DecimalPlaces>(values[3]);
    // The file holds 1 for individual pages; no other number chooses them.
    settings.individualPages = values[4] == 1;
    // The last item is the start-page mode, 0 or 1, unless a listing has run since
    // Printer Setup set it: then it is the last page that listing formatted.
    int start = values[5];
    // With 12 in the sixth place, lastPageFormatted becomes 12 and startPageMode keeps the default
    // of PrintSettings; with 1, only startPageMode is set.
    if (start == 0 || start == 1) {
        settings.startPageMode = static_cast<PageStart>(start);
    } else {
        settings.lastPageFormatted = start;
    }
    return settings;
}

std::string defaultsFileBytes(const PrintSettings& s) {
    ZoneLine line;
    // The braced list needs one type throughout, hence the casts and the 1 or 0 for the flag. A
    // kept last page of 12 is written sixth and hides the start-page mode, which the file then
    // does not hold.
    for (int value : {static_cast<int>(s.showDate), static_cast<int>(s.showTime),
                      static_cast<int>(s.exitWhenDone), static_cast<int>(s.decimalPlaces),
                      s.individualPages ? 1 : 0,
                      s.lastPageFormatted.value_or(static_cast<int>(s.startPageMode))}) {
        line.add(asNumber(value));
    }
    return line.text() + "\r\n";
}

WriteStatus writeDefaults(const PrintSettings& settings, const fs::path& dataDirectory) {
    return writeSettingFile(dataDirectory, "defaults.def", defaultsFileBytes(settings));
}

FontStyles readFontStyles(std::string_view bytes) {
    FontStyles styles;
    LineReader lines(bytes);
    while (!lines.atEnd()) {
        std::vector<std::string_view> items = splitListItems(lines.next());
        // A line of fewer than three items is passed over and leaves the styles found so far. A
        // longer one counts, its further items ignored.
        if (items.size() < 3) continue;
        // Replaces all three styles at once, so styles of two lines never mix. The items are views
        // into `bytes` and are copied into strings to outlive it.
        styles = FontStyles{std::string(items[0]), std::string(items[1]), std::string(items[2])};
    }
    return styles;
}

// Uses std::to_string because this file holds the bare digits, where asNumber would add blanks.
std::string stateDefBytes(WindowState state) {
    return std::to_string(static_cast<int>(state)) + "\r\n";
}
std::string writeDefBytes(WriteMode writeMode) {
    return asNumber(static_cast<int>(writeMode)) + "\r\n";
}
std::string confirmDefBytes(ConfirmEdits confirmEdits) {
    return asNumber(static_cast<int>(confirmEdits)) + "\r\n";
}
std::string divisionDefBytes(int position) {
    return asNumber(position) + "\r\n";
}
// No choice is written as PrintFileChoice, so it gives the same line as choosing the print file.
std::string printerDefBytes(std::optional<int> printerChoice) {
    return asNumber(printerChoice.value_or(PrintFileChoice)) + "\r\n";
}

std::optional<WindowPosition> readPositionDef(std::string_view bytes) {
    LineReader lines(bytes);
    if (lines.atEnd()) return std::nullopt;
    std::vector<std::string_view> items = splitNumberItems(lines.next());
    // Items after the second are ignored; a single number is not enough for a position.
    if (items.size() < 2) return std::nullopt;
    auto top = parseAmount(items[0]);
    auto left = parseAmount(items[1]);
    if (!top || !left) return std::nullopt;
    // An edge beyond the screen's top or left would hide the title bar.
    auto edge = [](float value) { return value < 0 ? 0 : static_cast<int>(std::lround(value)); };
    // Values of -20 and 1440.6 become top 0 and left 1441: the negative one is raised to 0, the
    // other rounded to the nearest whole unit.
    return WindowPosition{edge(*top), edge(*left)};
}

std::optional<WindowPosition> readWindowPosition(const fs::path& dataDirectory) {
    auto bytes = readWholeFile(resolveDataPath(dataDirectory, "position.def"));
    if (!bytes) return std::nullopt;
    return readPositionDef(*bytes);
}

std::string positionDefBytes(const WindowPosition& position) {
    return std::to_string(position.top) + "," + std::to_string(position.left) + "\r\n";
}

int readLastDivisionPosition(const fs::path& dataDirectory, int divisionCount) {
    auto bytes = readWholeFile(resolveDataPath(dataDirectory, "division.def"));
    int position = bytes ? readSettingInteger(*bytes) : 0;
    // The upper bound is applied before the lower one. With 3 divisions a stored 7 gives 2 and a
    // stored -1 gives 0; with no divisions the position first drops to -1 and the last line brings
    // it back to 0.
    if (position > divisionCount - 1) position = divisionCount - 1;
    return position < 0 ? 0 : position;
}

// The one way into the data directory for the setting writers here; the outcome of replaceFile
// goes back to the caller unchanged.
WriteStatus writeSettingFile(const fs::path& dataDirectory, std::string_view name,
                             std::string_view bytes) {
    return replaceFile(resolveDataPath(dataDirectory, name), bytes);
}

}  // namespace tip
