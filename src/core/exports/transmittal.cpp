#include "exports/transmittal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "exports/three_decimals.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {
namespace {

using year_column::Committed;
using year_column::FifthProgramYear;
using year_column::FirstProgramYear;
using year_column::ThirdProgramYear;

// Places a field at its column of the record that starts at `start` in `out`: blanks
// up to it, or, when the fields before ran past it, right after them.
void put(std::string& out, std::size_t start, int column, std::string_view text) {
    std::size_t at = start + static_cast<std::size_t>(column - 1);
    if (out.size() < at) out.resize(at, ' ');
    out += text;
}

// An amount in its seven columns, as formatTransmittalAmount writes it.
void putAmount(std::string& out, std::size_t start, int column, const TransmittalAmount& value) {
    put(out, start, column, "");
    appendTransmittalAmount(out, value);
}

// What every record of one project carries. The fields before the phase and those
// from the agency on are the same in each of its records, so they are laid out once:
// `head` from column 1, `tail` from column 102 (TailColumn).
struct ProjectColumns {
    std::string agency;
    std::string_view division;
    std::string head;
    std::string tail;
};

constexpr int TailColumn = 102;

// The fields from the agency on, each at its column or pushed right.
void putTailFields(std::string& out, std::size_t start, const ProjectColumns& project) {
    put(out, start, TailColumn, project.agency);
    put(out, start, 115, project.division);
    put(out, start, 128, "KESL");
    put(out, start, 137, " 1");
}

// The first `length` characters of fullDescription: the lines after them are not
// joined, as a record shows no more than the start of a description of 21 lines.
std::string descriptionStart(const Project& project, std::size_t length) {
    std::string text;
    for (int i = 1; i <= project.descriptionCount && text.size() < length; ++i) {
        if (i > 1) text += ' ';
        text += trimTrailingBlanks(project.descriptionLine(i));
    }
    if (text.size() > length) text.resize(length);
    return text;
}

// The transmittal code of the first phase with that code; empty when none has it.
std::string_view transmittalCodeOf(const DataSet& data, std::string_view phaseCode) {
    for (const Phase& phase : data.phases) {
        if (phase.code == phaseCode) return phase.transmittalCode;
    }
    return {};
}

ProjectColumns projectColumns(const DataSet& data, const Project& project) {
    ProjectColumns columns;
    columns.agency = trimmed(project.field(field::responsibleAgency));
    columns.division = data.division(project.divisionIndex).name;
    put(columns.head, 0, 1, normalizePin(project.field(field::pin)));
    put(columns.head, 0, 11, descriptionStart(project, 60));
    // The tail as it stands in a record whose fields before the agency end by its
    // column, which is every record whose amounts and year fit their columns.
    std::string laidOut;
    putTailFields(laidOut, 0, columns);
    columns.tail = laidOut.substr(TailColumn - 1);
    return columns;
}

// What the records of a file share: the data set and the fiscal years of the year
// columns, worked out once for the whole file.
class FileColumns {
  public:
    explicit FileColumns(const DataSet& data) : data_(data) {
        for (int c = 1; c <= YearColumnCount; ++c)
            nth(years_, c) = fiscalYear(data, c);
    }
    const DataSet& data() const { return data_; }
    std::string_view year(int column) const { return nth(years_, column); }

  private:
    const DataSet& data_;
    std::array<std::string, YearColumnCount> years_;
};

void appendRecord(std::string& out, const FileColumns& file, const ProjectColumns& project,
                  const FundingRow& row, int column) {
    const FundSource& source = file.data().fundSource(row.fundSourceIndex);
    TransmittalSplit split = splitByFederalShare(row.amount(column).value(), source.shares[0]);
    std::size_t start = out.size();
    put(out, start, 1, project.head);
    put(out, start, 71, transmittalCodeOf(file.data(), row.phase(column)));
    out += trimBlanks(source.transmittalCode);
    putAmount(out, start, 77, split.federal);
    putAmount(out, start, 84, split.nonFederal);
    putAmount(out, start, 91, split.total);
    put(out, start, 98, file.year(column));
    if (out.size() - start < TailColumn)
        put(out, start, TailColumn, project.tail);
    else
        putTailFields(out, start, project);
}

// The project slots in the order of DataSet::forEachByDivision. The divisions are
// read in one pass over the projects and kept side by side, as the projects are
// large and a pass over them for each division would fetch each one again.
std::vector<int> slotsByDivision(const DataSet& data) {
    std::vector<int> divisions;  // by listing position
    divisions.reserve(static_cast<std::size_t>(data.projectCount));
    for (int k = 1; k <= data.projectCount; ++k)
        divisions.push_back(data.project(data.orderAt(k)).divisionIndex);
    std::vector<int> slots;
    slots.reserve(divisions.size());
    for (int d = 1; d <= data.divisionCount(); ++d) {
        for (int k = 1; k <= data.projectCount; ++k) {
            if (nth(divisions, k) == d) slots.push_back(data.orderAt(k));
        }
    }
    return slots;
}

// forEachFundedCell, with the visit called directly: a file has tens of thousands.
template <typename Visit>
void visitFundedCells(const DataSet& data, int first, int last, Visit&& visit) {
    for (int p : slotsByDivision(data)) {
        const Project& project = data.project(p);
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            // Only rows with a federal share go to the DOT.
            if (row.fundSourceIndex == 0 || !data.fundSource(row.fundSourceIndex).isFederal())
                continue;
            for (int c = first; c <= last; ++c) {
                if (row.amount(c).value() > 0) visit(p, r, c);
            }
        }
    }
}

// The records of one file: those of the funded cells in columns first..last, each
// line ended by CR LF.
struct RecordFile {
    int first = 0;
    int last = 0;
    std::string records;
};

// Fills each file with its records in one pass over the funded cells, so that the
// projects, which are large, are read once for several files.
void fillRecordFiles(const DataSet& data, std::span<RecordFile> files) {
    FileColumns file(data);
    int first = YearColumnCount;
    int last = 1;
    for (RecordFile& out : files) {
        first = std::min(first, out.first);
        last = std::max(last, out.last);
        // A record is 140 bytes with its line end when its values fit their columns.
        out.records.reserve(static_cast<std::size_t>(data.projectCount) * MaxFundingRows *
                            static_cast<std::size_t>(out.last - out.first + 1) * 140);
    }
    int shared = 0;  // the project whose columns `columns` holds
    ProjectColumns columns;
    visitFundedCells(data, first, last, [&](int p, int r, int c) {
        const Project& project = data.project(p);
        if (shared != p) {
            columns = projectColumns(data, project);
            shared = p;
        }
        for (RecordFile& out : files) {
            if (c < out.first || c > out.last) continue;
            appendRecord(out.records, file, columns, project.fundingRow(r), c);
            out.records += "\r\n";
        }
    });
}

}  // namespace

std::string normalizePin(std::string_view pin) {
    std::string key;
    for (char c : pin) {
        if (c != ' ' && c != '.') key += c;
    }
    return key;
}

std::string fullDescription(const Project& project) {
    std::string text;
    for (int i = 1; i <= project.descriptionCount; ++i) {
        if (i > 1) text += ' ';
        text += trimTrailingBlanks(project.descriptionLine(i));
    }
    return text;
}

std::string phaseTransmittalCode(const DataSet& data, std::string_view phaseCode) {
    return std::string(transmittalCodeOf(data, phaseCode));
}

std::string fiscalYear(const DataSet& data, int column) {
    double year = leadingNumber(trimBlanks(data.yearHeading(column))) + 1;
    return std::string(trimBlanks(asNumber(toSingle(year))));
}

TransmittalSplit splitByFederalShare(float amount, int federalShare) {
    // In hundred-thousandths: the share is a whole percent and the amount a whole
    // number of thousandths, so share × amount is exact and so is its remainder; a
    // 100 % share leaves a non-federal amount of exactly 0.
    double thousandths = AmountSum::thousandthsOf(amount);
    double federal = static_cast<double>(federalShare) * thousandths;
    double total = 100.0 * thousandths;
    return {{federal}, {total - federal}, {total}};
}

void appendTransmittalAmount(std::string& out, const TransmittalAmount& value) {
    if (value.hundredThousandths == 0) {
        out += "    0  ";
        return;
    }
    // Rounded half away from zero to thousandths, as the mask rounds. The blanks are
    // counted on the rounded figure, so that 99.9996 (printed 100.000) keeps the
    // record's columns.
    double thousandths = std::round(value.hundredThousandths / 100.0);
    double magnitude = std::fabs(thousandths);
    if (magnitude < 1e15) {
        // The rounded figure is a whole number of thousandths, written as it stands;
        // it is below 10 or 100 exactly when its thousandths are below 10 000 or 100 000.
        out.append(magnitude < 10000 ? 2 : magnitude < 100000 ? 1 : 0, ' ');
        appendThousandths(out, static_cast<std::int64_t>(thousandths));
    } else {
        appendThreeDecimals(out, value.hundredThousandths / 100000.0);
    }
}

std::string formatTransmittalAmount(float value) {
    std::string text;
    appendTransmittalAmount(text, {100.0 * AmountSum::thousandthsOf(value)});
    return text;
}

std::string transmittalRecord(const DataSet& data, int p, int row, int column) {
    const Project& project = data.project(p);
    std::string record;
    appendRecord(record, FileColumns(data), projectColumns(data, project), project.fundingRow(row),
                 column);
    return record;
}

void forEachFundedCell(const DataSet& data, int first, int last,
                       const std::function<void(int p, int row, int column)>& visit) {
    visitFundedCells(data, first, last, visit);
}

std::string transmittalRecords(const DataSet& data, int first, int last) {
    RecordFile file{first, last, {}};
    fillRecordFiles(data, {&file, 1});
    return std::move(file.records);
}

WriteStatus writeTransmittalFile(const DataSet& data, const std::filesystem::path& path, int first,
                                 int last) {
    return replaceReportFile(path, transmittalRecords(data, first, last));
}

CommandOutcome electronicTransmittal(const DataSet& data, const Environment& environment) {
    auto transmit = environment.programDirectory / "transmit.txt";
    auto committed = environment.programDirectory / "transcom.txt";
    std::array<RecordFile, 2> files{
        {{FirstProgramYear, ThirdProgramYear, {}}, {Committed, Committed, {}}}};
    fillRecordFiles(data, files);
    WriteStatus status = replaceReportFile(transmit, files[0].records);
    if (status.ok()) status = replaceReportFile(committed, files[1].records);
    if (!status.ok()) return stoppedBy<CommandOutcome>(status.error);
    return told("The data is in the file " + committed.string() +
                ".  It needs to be read as a tab delimitted text file, saved as an Excel 4 "
                "spreadsheet and then transmitted to DOT.");
}

CommandOutcome compareWithRegion(const DataSet& data, const Environment& environment) {
    auto compare = environment.programDirectory / "compare.txt";
    WriteStatus status = writeTransmittalFile(data, compare, Committed, FifthProgramYear);
    if (!status.ok()) return stoppedBy<CommandOutcome>(status.error);
    return told("The data is in the file " + compare.string() +
                ".  It needs to be imported as a tab delimitted text file, into Access, saved as "
                "such, and then transmitted to the Region.");
}

}  // namespace tip
