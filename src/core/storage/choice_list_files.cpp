/*
 * Fills the model's choice lists from the bytes of their files and turns the plan references back
 * into bytes. Readers given a list empty it, then take lines through DataFileLines until atEnd();
 * the amendment reader builds a list of its own. Capacity is checked before an entry is added, so
 * a list filled exactly to its limit is accepted and only one entry more is reported. A refusal
 * part way leaves the entries read so far in the caller's list.
 */
#include "storage/choice_list_files.h"

#include "model/capacities.h"
#include "model/data_error.h"
#include "storage/data_file_lines.h"
#include "text/blanks.h"
#include "text/fixed_columns.h"
#include "text/list_items.h"
#include "text/numbers.h"

namespace tip {

namespace limit {
// The extern declarations in the header give these const pointers external linkage; without that
// header seen first, each would be local to this file.
const char* const functionalClasses = "Functional Class entries in fc.lst";
const char* const planReferences = "Plan Reference entries in planref.lst";
const char* const eapEntries = "Environmental Action Plan entries in eap.lst";
const char* const airQualityStatuses = "Air Quality Status entries in airqual.lst";
const char* const countyPrefixes = "county prefixes in cr.lst";
const char* const amendments = "amendments in amend.lst";
const char* const tableCaptions = "table captions in tables.lst";
const char* const printerNames = "printer names in printers.lst";
}  // namespace limit

namespace {

void appendEntry(ChoiceList& list, std::string_view entry, Trim trim, std::string_view limitWhat) {
    // Must come before append(), which is then never asked to go past the capacity.
    if (list.isFull()) reportLimit(limitWhat);
    list.append(std::string(trim == Trim::Yes ? trimBlanks(entry) : entry));
}

// The two items of a code-and-text line; anything else is a fault of the file.
std::pair<std::string, std::string> pairOfItems(std::string_view line, std::string_view path,
                                                int lineNumber, std::string_view what) {
    // The items are views, so the pair returned holds copies that do not depend on the file's
    // bytes.
    std::vector<std::string_view> items = splitListItems(line);
    // An unquoted comma in the text also lands here: A,Main St, Elm St splits into three items and
    // is refused.
    if (items.size() != 2) {
        reportBadFile(path, lineNumber,
                      std::string("each line must hold ") + std::string(what) +
                          " as two items separated by a comma (put a text that holds commas in "
                          "double quotes), but this one holds " +
                          std::to_string(items.size()));
    }
    return {std::string(items[0]), std::string(items[1])};
}

}  // namespace

void readLineList(ChoiceList& list, std::string_view bytes, std::string_view path, Trim trim,
                  std::string_view limitWhat) {
    list.clear();
    DataFileLines lines(bytes, path);
    // Blank lines are not skipped: each one goes to appendEntry and takes a place in the list.
    while (!lines.atEnd())
        appendEntry(list, lines.next(), trim, limitWhat);
}

void readItemList(ChoiceList& list, std::string_view bytes, std::string_view path, Trim trim,
                  std::string_view limitWhat) {
    list.clear();
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        // One line can add several entries, so the limit is checked for each item rather than for
        // each line.
        ListItemReader items(lines.next());
        while (!items.atEnd())
            appendEntry(list, items.next(), trim, limitWhat);
    }
}

void readMunicipalities(std::vector<Municipality>& list, std::string_view bytes,
                        std::string_view path) {
    list.clear();
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (static_cast<int>(list.size()) == MaxMunicipalities) {
            reportLimit(listName(list::municipality));
        }
        // "12 Newtown" gives the number 12 and, once the blank in column 3 is trimmed, the name
        // "Newtown".
        list.push_back(Municipality{leadingInteger(columns(line, 1, 2)),
                                    std::string(trimBlanks(columnsFrom(line, 3)))});
    }
}

void readFunctionalClasses(std::vector<FunctionalClass>& list, std::string_view bytes,
                           std::string_view path) {
    list.clear();
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        // Skipped before the capacity check, so blank lines after the last entry of a full list do
        // not raise the limit report.
        if (isAllBlank(line)) continue;
        if (static_cast<int>(list.size()) == MaxFunctionalClasses) {
            reportLimit(limit::functionalClasses);
        }
        // lineNumber() is asked after next(), so a refusal names the line just taken.
        auto [code, description] = pairOfItems(line, path, lines.lineNumber(),
                                               "a functional class code and its description");
        list.push_back(FunctionalClass{std::move(code), std::move(description)});
    }
}

std::vector<Amendment> readAmendments(std::string_view bytes, std::string_view path) {
    std::vector<Amendment> list;
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (isAllBlank(line)) continue;
        if (static_cast<int>(list.size()) == MaxAmendments) reportLimit(limit::amendments);
        auto [tipNumber, text] =
            pairOfItems(line, path, lines.lineNumber(), "a TIP number and its amendment text");
        list.push_back(Amendment{std::move(tipNumber), std::move(text)});
    }
    return list;
}

std::vector<Amendment> readAmendmentFile(const std::filesystem::path& dataDirectory) {
    auto path = resolveDataPath(dataDirectory, "amend.lst");
    auto bytes = readWholeFile(path);
    // The temporary from path.string() lives until the whole expression is done, so the view
    // readAmendments gets of it stays valid.
    return bytes ? readAmendments(*bytes, path.string()) : std::vector<Amendment>{};
}

std::string planReferencesFileBytes(const ChoiceList& planReferences) {
    std::string bytes;
    // The last entry gets its line end too, and an empty entry keeps a line: "A", "", "B" become
    // "A\r\n\r\nB\r\n".
    for (const std::string& entry : planReferences.entries())
        bytes += entry + "\r\n";
    return bytes;
}

WriteStatus writePlanReferences(const DataSet& data, const std::filesystem::path& dataDirectory) {
    return replaceFile(resolveDataPath(dataDirectory, "planref.lst"),
                       planReferencesFileBytes(data.planReferences));
}

}  // namespace tip
