#include "storage/division_reader.h"

#include <optional>
#include <unordered_map>

#include "model/data_error.h"
#include "model/tidy_funding.h"
#include "storage/data_file_lines.h"
#include "storage/file_access.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/list_items.h"
#include "text/numbers.h"
#include "text/visible_text.h"

namespace tip {
namespace fs = std::filesystem;

std::string descriptionLimitWhat(std::string_view tipNumber) {
    return "project description lines in `" + std::string(trimBlanks(tipNumber)) + "'";
}

std::string fundingRowLimitWhat(std::string_view tipNumber) {
    return "fund source lines in project `" + std::string(trimBlanks(tipNumber)) + "'";
}

bool endsDescription(std::string_view line) {
    return line.starts_with("DesEnd");
}

bool endsBlock(std::string_view line) {
    return trimBlanks(line) == "End";
}

namespace {

bool climbsOutOfDirectory(std::string_view name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::vector<DivisionListEntry> readDivisionList(std::string_view bytes, std::string_view path) {
    std::vector<DivisionListEntry> entries;
    DataFileLines lines(bytes, path);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (isAllBlank(line)) continue;
        if (static_cast<int>(entries.size()) == MaxDivisions) reportLimit("project divisions");
        std::vector<std::string_view> items = splitListItems(line);
        if (items.size() != 2 || items[1].empty()) {
            reportBadFile(path, lines.lineNumber(),
                          "each line must hold a division's number and its file name, separated "
                          "by a comma");
        }
        // The data set's files are its own: a name that climbs out of the data
        // directory would let a data set read, and its saves replace, files anywhere.
        if (climbsOutOfDirectory(items[1])) {
            reportBadFile(path, lines.lineNumber(),
                          "the file name '" + std::string(items[1]) +
                              "' must name a file in the data directory, without '..'");
        }
        entries.push_back(DivisionListEntry{leadingInteger(items[0]), std::string(items[1])});
    }
    return entries;
}

void readDivisionHeader(Division& division, std::string_view line, std::string_view path) {
    if (line.empty() || line[0] < '0' || line[0] > '2') {
        reportBadFile(path, 1, "the header line must begin with the division's kind, 0, 1 or 2");
    }
    // Column 2 is no part of any value: anything there would be dropped.
    if (line.size() < 2 || line[1] != ' ')
        reportBadFile(path, 1, "the header line must have a blank in column 2, after the kind");
    // The TIP prefix runs from column 3 to the first blank found from column 4 on; the
    // header tag runs to the next blank; the name is the rest, as it stands.
    std::size_t first = line.find(' ', 3);
    std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) {
        reportBadFile(path, 1,
                      "the header line must hold the kind, the TIP prefix, the header tag and the "
                      "division's name, separated by blanks");
    }
    division.kind = line[0] - '0';
    division.tipPrefix = std::string(trimBlanks(line.substr(2, first - 2)));
    division.headerTag = std::string(trimBlanks(line.substr(first + 1, second - first - 1)));
    // Written back, an empty prefix would move the header tag into its place.
    if (division.tipPrefix.empty())
        reportBadFile(path, 1, "the header line's TIP prefix (from column 3) must not be empty");
    division.name = std::string(line.substr(second + 1));
    division.projectCount = 0;
}

namespace {

// Fund-source codes to table positions; a code that stands twice maps to its later entry.
class FundSourceLookup {
  public:
    explicit FundSourceLookup(const DataSet& data) {
        for (int i = 1; i <= static_cast<int>(data.fundSources.size()); ++i) {
            positions_[trimBlanks(data.fundSource(i).code)] = i;
        }
    }
    int position(std::string_view code) const {
        auto it = positions_.find(code);
        return it == positions_.end() ? 0 : it->second;
    }

  private:
    std::unordered_map<std::string_view, int> positions_;
};

std::string invalidFundSourceMessage(std::string_view code, std::string_view tipNumber) {
    std::string text = "The fund source (";
    text += code;
    text += ") for project ";
    text += tipNumber;
    text += " is invalid.  Please fix it with an editor and notify your system administrator.";
    return text;
}

Amount amountFromItem(std::string_view item) {
    if (item.empty()) return Amount::empty();
    if (auto number = parseAmount(item)) return Amount::number(*number);
    return Amount::text(std::string(item));
}

// A value the division file can hold as read: the writer puts fields and funding
// items unquoted between commas, so a value with a comma (read from a quoted item)
// would come back as two. Only a quoted item can hold a comma.
bool writableItem(const ListItemReader& items, std::string_view value) {
    return !items.lastQuoted() || value.find(',') == std::string_view::npos;
}

// Reads the project blocks of one division file. In the checking mode nothing is
// stored in the data set: each block is read into a scratch slot and handed on.
class BlockReader {
  public:
    BlockReader(const DataSet& tables, const FundSourceLookup& fundSources, std::string_view bytes,
                std::string_view path, int kind)
        : tables_(tables),
          fundSources_(fundSources),
          lines_(bytes, path),
          path_(path),
          kind_(kind) {}

    DataFileLines& lines() { return lines_; }

    // True while another project block follows; blank lines that end the file are
    // not a block.
    bool anotherBlock() const { return !lines_.restIsBlank(); }

    // Reads one block into `project`. In the loading mode an invalid functional
    // class is emptied and reported through `removedClass`; in the checking mode the
    // fields go to `checkedFields` and only fields 1 and 17 are stored.
    void read(Project& project, std::array<std::string, DivisionFileFieldCount>* checkedFields,
              const std::function<void(std::string)>& removedClass);

  private:
    std::string_view nextLine(std::string_view expected);
    [[noreturn]] void bad(std::string_view problem) const {
        reportBadFile(path_, lines_.lineNumber(), problem);
    }
    void readDescription(Project& project, std::optional<std::string_view> carried, bool checking);
    void readFunding(Project& project);
    bool isFunctionalClass(std::string_view code) const;

    const DataSet& tables_;
    const FundSourceLookup& fundSources_;
    DataFileLines lines_;
    std::string_view path_;
    int kind_;
    int blockStart_ = 0;
};

std::string_view BlockReader::nextLine(std::string_view expected) {
    if (lines_.atEnd()) {
        reportBadFile(path_, 0,
                      "the file ends inside the project block that starts at line " +
                          std::to_string(blockStart_) + " (" + std::string(expected) +
                          " is missing)");
    }
    return lines_.next();
}

bool BlockReader::isFunctionalClass(std::string_view code) const {
    for (const FunctionalClass& fc : tables_.functionalClasses) {
        if (fc.code == code) return true;
    }
    return false;
}

void BlockReader::read(Project& project,
                       std::array<std::string, DivisionFileFieldCount>* checkedFields,
                       const std::function<void(std::string)>& removedClass) {
    bool checking = checkedFields != nullptr;
    blockStart_ = lines_.lineNumber() + 1;
    nextLine("the separator line");  // its content is not data
    std::string_view fieldLine = nextLine("the field line");
    ListItemReader items(fieldLine);
    for (int i = 1; i <= DivisionFileFieldCount; ++i) {
        if (items.atEnd()) {
            bad("a project's field line must hold " + std::to_string(DivisionFileFieldCount) +
                " items separated by commas, but this one holds " + std::to_string(i - 1));
        }
        std::string_view value = trimBlanks(items.next());
        if (!writableItem(items, value)) {
            bad("item " + std::to_string(i) +
                " of the project's field line holds a comma inside quotes, which a project "
                "field cannot hold");
        }
        if (checking) {
            nth(*checkedFields, i) = std::string(value);
            if (i == field::tipNumber) project.field(i) = std::string(value);
        } else {
            project.field(i) = value;
        }
    }
    if (!checking) {
        std::string& fc = project.field(field::functionalClass);
        if (!fc.empty() && !isFunctionalClass(fc)) {
            removedClass(visibleText("Warning: Functional Class for project " +
                                     project.tipNumber() + " '" + fc +
                                     "'  was invalid and removed."));
            fc.clear();
        }
    }
    if (kind_ == 2) {
        if (items.atEnd()) {
            bad("a project's field line in a division of kind 2 must hold 17 items, the last "
                "being the table group");
        }
        std::string_view group = trimBlanks(items.next());
        if (!writableItem(items, group)) {
            bad("item 17 of the project's field line holds a comma inside quotes, which a "
                "project field cannot hold");
        }
        project.field(field::tableGroup) = group;
    }
    // Items past those the division takes are read as the first description line.
    std::optional<std::string_view> carried;
    if (!items.atEnd()) carried = items.rest();
    readDescription(project, carried, checking);
    readFunding(project);
    if (!checking) roundAmounts(project);
}

void BlockReader::readDescription(Project& project, std::optional<std::string_view> carried,
                                  bool checking) {
    int count = 0;
    auto take = [&](std::string_view line) {
        if (endsDescription(line)) return true;
        // The line that closes a block: the description ran past its end, and would
        // swallow the next project's lines with it.
        if (endsBlock(line)) {
            bad("the description of project " + std::string(trimBlanks(project.tipNumber())) +
                " runs into the line \"End\" that closes its block: its line \"DesEnd\" is "
                "missing or damaged");
        }
        if (!checking) {
            // Blank lines past the limit, and a line equal to the one kept before it,
            // are not kept.
            if (count >= MaxDescriptionLines && isAllBlank(line)) return false;
            if (count >= 1 && line == project.descriptionLine(count)) return false;
        }
        if (count == MaxDescriptionLines) reportLimit(descriptionLimitWhat(project.tipNumber()));
        project.descriptionLine(++count) = line;
        return false;
    };
    bool ended = carried && take(*carried);
    while (!ended)
        ended = take(nextLine("the line \"DesEnd\""));
    project.descriptionCount = count;
}

void BlockReader::readFunding(Project& project) {
    int rows = 0;
    for (;;) {
        std::string_view line = nextLine("the line \"End\"");
        ListItemReader items(line);
        if (endsBlock(items.next())) break;
        if (rows == MaxFundingRows) reportLimit(fundingRowLimitWhat(project.tipNumber()));
        FundingRow& row = project.fundingRow(++rows);
        auto nextItem = [&](int position) {
            if (items.atEnd()) {
                bad("a funding line must hold 16 items (a blank first item, the fund source and "
                    "seven amounts with their phases), but this one holds " +
                    std::to_string(position - 1));
            }
            std::string_view item = items.next();
            if (!writableItem(items, item)) {
                bad("item " + std::to_string(position) +
                    " of the funding line holds a comma inside quotes, which a funding line "
                    "cannot hold");
            }
            return item;
        };
        std::string_view code = trimBlanks(nextItem(2));
        int position = fundSources_.position(code);
        if (position == 0 || position > MaxFundSourceIndex) {
            throw DataError(invalidFundSourceMessage(code, project.tipNumber()),
                            Beeps::DoNotFollow);
        }
        row.fundSourceIndex = position;
        // Blanks at either end of a text or a phase come only from quotes; written back
        // unquoted they would be lost.
        auto keepsBlanks = [&](std::string_view text, int item) {
            if (text == trimBlanks(text)) return;
            bad("item " + std::to_string(item) +
                " of the funding line has blanks at its ends inside quotes, which a funding "
                "line cannot hold");
        };
        for (int column = 1; column <= YearColumnCount; ++column) {
            std::string_view amount = nextItem(2 * column + 1);
            // The common amount is read once; any other item is checked against the
            // single range before it is read.
            if (std::optional<float> number = parseShortAmount(amount)) {
                row.amount(column) = Amount::number(*number);
            } else {
                if (!fitsSingle(leadingNumber(amount))) {
                    bad("the amount " + std::string(trimBlanks(amount)) + " of item " +
                        std::to_string(2 * column + 1) +
                        " is beyond the largest amount the program can hold (about 3.4E+38)");
                }
                row.amount(column) = amountFromItem(amount);
            }
            row.phase(column) = nextItem(2 * column + 2);
            keepsBlanks(row.amount(column).textValue(), 2 * column + 1);
            keepsBlanks(row.phase(column), 2 * column + 2);
        }
        if (!items.atEnd()) {
            bad("a funding line must hold 16 items, but this one holds more (a text with a comma "
                "cannot stand in a funding line)");
        }
    }
    project.fundingCount = rows;
}

std::string_view headerLine(std::string_view bytes, std::string_view path) {
    DataFileLines lines(bytes, path);
    if (lines.atEnd()) {
        reportBadFile(path, 0, "the file is empty; it must begin with the division's header line");
    }
    return lines.next();
}

}  // namespace

void readDivisionFile(DataSet& data, int d, std::string_view bytes, std::string_view path,
                      const DivisionReadHooks& hooks) {
    FundSourceLookup fundSources(data);
    Division& division = data.division(d);
    readDivisionHeader(division, headerLine(bytes, path), path);
    BlockReader reader(data, fundSources, bytes, path, division.kind);
    reader.lines().next();
    auto removedClass = [&](std::string message) {
        division.modified = true;
        if (hooks.warning) hooks.warning(std::move(message));
    };
    while (reader.anotherBlock()) {
        if (data.projectCount == MaxProjects) reportLimit("projects");
        int n = ++data.projectCount;
        if (hooks.progressStep && n % 11 == 0) hooks.progressStep();
        Project& project = data.project(n);
        project.divisionIndex = d;
        ++division.projectCount;
        reader.read(project, nullptr, removedClass);
    }
    division.lastProjectIndex = data.projectCount;
}

void readDivisions(DataSet& data, const std::vector<fs::path>& files,
                   const DivisionReadHooks& hooks) {
    data.projectCount = 0;
    std::string bytes;
    for (int d = 1; d <= data.divisionCount(); ++d) {
        if (hooks.progressStep) hooks.progressStep();
        Division& division = data.division(d);
        division.modified = false;
        const fs::path& path = nth(files, d);
        readRequiredFileInto(path, bytes);
        readDivisionFile(data, d, bytes, path.string(), hooks);
    }
    data.resetProjectOrder();
}

void readDivisionsChecking(const DataSet& data, const std::vector<fs::path>& files,
                           const CheckedProjectHandler& handler) {
    FundSourceLookup fundSources(data);
    Project scratch;
    std::array<std::string, DivisionFileFieldCount> fields;
    int projectsRead = 0;
    std::string bytes;
    for (const fs::path& path : files) {
        readRequiredFileInto(path, bytes);
        std::string pathText = path.string();
        Division division;
        readDivisionHeader(division, headerLine(bytes, pathText), pathText);
        BlockReader reader(data, fundSources, bytes, pathText, division.kind);
        reader.lines().next();
        while (reader.anotherBlock()) {
            if (projectsRead == MaxProjects) reportLimit("projects");
            ++projectsRead;
            scratch.clear();
            reader.read(scratch, &fields, {});
            handler(scratch, fields);
        }
    }
}

}  // namespace tip
