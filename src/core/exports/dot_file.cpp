#include "exports/dot_file.h"

#include "storage/file_access.h"
#include "text/blanks.h"
#include "text/line_reader.h"
#include "text/list_items.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {
namespace {

constexpr std::string_view SubmittingAgency = "KESL";

DotFile fault(DotFileFault kind, std::string message) {
    DotFile file;
    file.fault = kind;
    file.message = std::move(message);
    return file;
}

DotFile malformed(std::string_view fileName, int lineNumber, std::string_view problem) {
    std::string message = "The DOT file '";
    message += fileName;
    message += "' cannot be checked: line " + std::to_string(lineNumber) + " ";
    message += problem;
    message += ".  Nothing was compared.";
    return fault(DotFileFault::Malformed, std::move(message));
}

}  // namespace

std::string wrongAgencyMessage(const DotRecord& record) {
    return "Fatal Error: There's a data error for PIN " + record.pin + " on the " +
           asNumber(record.amount) + "line in the DOT file.";
}

DotFile readDotFile(std::string_view bytes, std::string_view fileName) {
    DotFile file;
    LineReader lines(bytes);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        // The DOT file's faults are told by value, as the check's dialog shows them.
        if (line.size() > MaxLineLength) {
            return malformed(fileName, lines.lineNumber(),
                             "is longer than " + std::to_string(MaxLineLength) +
                                 " characters, longer than any line of the program's files");
        }
        if (isAllBlank(line)) continue;
        if (file.records.size() == static_cast<std::size_t>(MaxDotRecords))
            return fault(DotFileFault::TooManyLines, std::string(TooManyDotLinesMessage));

        std::vector<std::string_view> items = splitListItems(line);
        // Fewer fields leave the amount or the agency unknown, and more mean that the
        // fields stand elsewhere than the layout says (an unquoted comma in a
        // description): comparing them would compare the wrong facts.
        if (items.size() != static_cast<std::size_t>(DotFieldCount)) {
            return malformed(fileName, lines.lineNumber(),
                             "holds " + std::to_string(items.size()) + " fields where " +
                                 std::to_string(DotFieldCount) + " are expected");
        }
        DotRecord record;
        record.pin = items[0];
        record.description = items[1];
        record.phase = items[2];
        record.fundSource = items[3];
        // An empty amount reads as 0, the value a missing number has; such an entry
        // matches no funded cell and is listed with the extra entries.
        std::string_view amount = items[6];
        if (!isAllBlank(amount)) {
            auto value = parseAmount(amount);
            if (!value) {
                return malformed(fileName, lines.lineNumber(),
                                 "holds '" + std::string(amount) +
                                     "' where the amount (field 7) must be a number");
            }
            record.amount = *value;
        }
        record.fiscalYear = items[7];
        // The first line may come from anyone; every other entry must be the
        // region's own.
        if (!file.records.empty() && items[9] != SubmittingAgency)
            return fault(DotFileFault::WrongAgency, wrongAgencyMessage(record));
        file.records.push_back(std::move(record));
    }
    return file;
}

DotFile readDotFile(const std::filesystem::path& path) {
    std::string why;
    auto bytes = readWholeFile(path, &why);
    if (!bytes) {
        return fault(DotFileFault::Unreadable,
                     "The DOT file '" + path.string() + "' cannot be read: " + why + ".");
    }
    return readDotFile(*bytes, path.string());
}

}  // namespace tip
