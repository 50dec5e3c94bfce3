/*
 * Turns the bytes of the reference files into the tables of a DataSet, and writes the year
 * headings back. The fund source, phase and project-type readers empty their table, then take the
 * file line by line and stop at the first line that breaks a rule, so a failed read leaves the
 * table partly filled. They treat blank lines differently, because in some tables an entry is
 * known by its position. The report headings are read more leniently, with a missing file giving
 * none.
 */
#include "storage/reference_files.h"

#include "model/data_error.h"
#include "storage/data_file_lines.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/fixed_columns.h"
#include "text/line_reader.h"
#include "text/list_items.h"
#include "text/numbers.h"

namespace tip {

// A const at namespace scope is local to its source file unless declared extern first. The
// declaration in the included header is what lets other files link to this message.
const char* const NewYearHeadingsMessage =
    "In order for the new year headings to take effect, you must exit the program and reenter.";

namespace {

// The views point into the file's bytes, which loadDataSet passes as a temporary that ends with
// the call, so whatever a table keeps must be copied.
std::string text(std::string_view view) {
    return std::string(view);
}

std::string fundingSplitsMessage(std::string_view code) {
    std::string message = "Funding splits don't sum to 100 % for fund source `";
    message += code;
    message += "'.  This is a fatal error.  Correct the problem with an editor and try again.";
    return message;
}

// Blank lines that end a file are left over from editing, not entries.
bool isTrailingBlank(std::string_view line, const DataFileLines& rest) {
    // `rest` must already stand past `line`. With the lines "A", "" and "B" the blank is not
    // trailing; with "A", "" and "" the first blank is, and the reader stops there.
    return isAllBlank(line) && rest.restIsBlank();
}

}  // namespace

void readFundSources(DataSet& data, std::string_view bytes, std::string_view path) {
    data.fundSources.clear();
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (isTrailingBlank(line, lines)) break;
        // Funding rows name fund sources by position, so a blank line cannot be skipped.
        if (isAllBlank(line)) {
            reportBadFile(path, lines.lineNumber(),
                          "a blank line stands where a fund source belongs");
        }
        // Tested before an entry is added and after the trailing-blank test, so a file with
        // exactly MaxFundSources entries loads even when blank lines follow; one more entry is
        // refused.
        if (static_cast<int>(data.fundSources.size()) == MaxFundSources) {
            reportLimit(listName(list::fundSource));
        }
        FundSource source;
        // Column numbers count from 1 and include both ends: 5 to 12 is a code of eight
        // characters.
        source.group = leadingInteger(columns(line, 1, 2));
        source.code = text(columnsTrimmed(line, 5, 12));
        source.availableFunds = text(columnsTrimmed(line, 13, 19));
        source.yearAvailable = {text(columnsTrimmed(line, 21, 26)),
                                text(columnsTrimmed(line, 28, 33)),
                                text(columnsTrimmed(line, 35, 40))};
        source.tableRow = leadingInteger(columns(line, 42, 43));
        source.shares = {leadingInteger(columns(line, 46, 48)),
                         leadingInteger(columns(line, 51, 53)),
                         leadingInteger(columns(line, 56, 58))};
        source.transmittalCode = text(columns(line, 60, 63));
        source.description = text(columnsFrom(line, 65));
        // Only the sum is tested: 80, 10 and 10 pass, while 33, 33 and 33 make 99 and end the
        // load.
        if (source.shares[0] + source.shares[1] + source.shares[2] != 100) {
            throw DataError(fundingSplitsMessage(source.code), Beeps::Follow);
        }
        data.fundSources.push_back(std::move(source));
    }
}

void readPhases(DataSet& data, std::string_view bytes, std::string_view path) {
    data.phases.clear();
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        // A blank line carries no phase; positions in this table mean nothing.
        if (isAllBlank(line)) continue;
        if (static_cast<int>(data.phases.size()) == MaxPhases) {
            reportLimit(listName(list::fundingPhases));
        }
        std::vector<std::string_view> items = splitListItems(line);
        // The indexes 0 to 4 below rest on this check; a line with more than five items is refused
        // as well.
        if (items.size() != 5) {
            reportBadFile(path, lines.lineNumber(),
                          "a phase needs five items (code, listing name, transmittal code, totals "
                          "code, totals label) but the line holds " +
                              std::to_string(items.size()));
        }
        data.phases.push_back(
            Phase{text(items[0]), text(items[1]), text(items[2]), text(items[3]), text(items[4])});
    }
}

void readProjectTypes(DataSet& data, std::string_view bytes, std::string_view path) {
    data.projectTypes.clear();
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        // Only blank lines at the end are dropped. One between entries is stored as a type of its
        // own, so the types after it keep their positions.
        if (isTrailingBlank(line, lines)) break;
        if (static_cast<int>(data.projectTypes.size()) == MaxProjectTypes) {
            reportLimit(listName(list::projectType));
        }
        ProjectType type;
        type.category = leadingInteger(columns(line, 1, 2));
        type.code = text(columnsTrimmed(line, 3, 12));
        type.groupNumber = leadingInteger(columns(line, 13, 14));
        type.groupText = {text(columnsTrimmed(line, 16, 25)), text(columnsTrimmed(line, 26, 35))};
        type.airQualityDefault = leadingInteger(columns(line, 36, 36));
        data.projectTypes.push_back(std::move(type));
    }
}

void readPlanProjectTypes(DataSet& data, std::string_view bytes, std::string_view path) {
    data.planProjectTypes = {};
    data.planProjectTypeCount = 0;
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (isTrailingBlank(line, lines)) break;
        if (data.planProjectTypeCount == MaxProjectTypes) {
            reportBadFile(path, lines.lineNumber(),
                          "the plan project-type table holds " + std::to_string(MaxProjectTypes) +
                              " types at most");
        }
        int number = leadingInteger(columns(line, 1, 2));
        // The number picks the slot in a table of fixed size, so it must be checked before nth
        // uses it.
        if (number < 1 || number > MaxProjectTypes) {
            reportBadFile(path, lines.lineNumber(),
                          "a plan project-type number must lie between 1 and " +
                              std::to_string(MaxProjectTypes));
        }
        // The slot follows the number on the line, not the order of the lines: type 3 goes to the
        // third slot even when it comes first in the file.
        nth(data.planProjectTypes, number) =
            PlanProjectType{number, text(columnsTrimmed(line, 4, 24))};
        // Counts the lines stored, not the highest number: a file with only types 1 and 3 gives 2,
        // so the count is no bound for going through the slots.
        ++data.planProjectTypeCount;
    }
}

void readYearHeadings(DataSet& data, std::string_view bytes, std::string_view path) {
    DataFileLines lines(bytes, path);
    for (int k = 1; k <= YearHeadingCount; ++k) {
        // A file of five lines fails at k = 6 and is reported as holding 5. The line number is 0
        // because the fault lies in no single line. A blank line counts as a heading.
        if (lines.atEnd()) {
            reportBadFile(
                path, 0,
                "it holds " + std::to_string(k - 1) + " lines; seven year headings are needed");
        }
        nth(data.yearHeadings, k) = text(lines.next());
    }
}

std::string yearColumnHeading(const DataSet& data, int column) {
    const std::string& line = data.yearHeading(column);
    if (column < YearColumnCount) return line;
    // A seventh line of "1998" gives "Post '98". The size test keeps size() - 2 from wrapping
    // around on a line of one character or none, which is then used whole.
    return "Post '" + (line.size() >= 2 ? line.substr(line.size() - 2) : line);
}

std::vector<std::string> readHeadings(std::string_view bytes) {
    std::vector<std::string> headings;
    LineReader lines(bytes);
    while (!lines.atEnd() && static_cast<int>(headings.size()) < MaxHeadingLines) {
        // The file is read as a report starts, which has no way to refuse it: a line
        // longer than any of the program's files is taken only as far as that bound,
        // so that it cannot fill every page of the report.
        headings.push_back(text(lines.next().substr(0, MaxLineLength)));
    }
    return headings;
}

std::vector<std::string> readHeadingFile(const std::filesystem::path& dataDirectory) {
    auto bytes = readWholeFile(resolveDataPath(dataDirectory, "heading.prg"));
    return bytes ? readHeadings(*bytes) : std::vector<std::string>{};
}

std::string yearHeadingsFileBytes(const DataSet& data) {
    std::string bytes;
    // The headings go out as stored, so the seventh is written as its full line and not in the
    // "Post '" form that the screens show. The last line ends in CR LF like the others.
    for (const std::string& line : data.yearHeadings)
        bytes += line + "\r\n";
    return bytes;
}

WriteStatus writeYearHeadings(const DataSet& data, const std::filesystem::path& dataDirectory) {
    return replaceFile(resolveDataPath(dataDirectory, "years.prg"), yearHeadingsFileBytes(data));
}

}  // namespace tip
