#include "exports/transmittal.h"

#include <cmath>
#include <vector>

#include "text/blanks.h"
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

// What every record of one project carries.
struct ProjectColumns {
    std::string pin;
    std::string description;
    std::string agency;
    std::string_view division;
};

ProjectColumns projectColumns(const DataSet& data, const Project& project) {
    return {normalizePin(project.field(field::pin)), fullDescription(project).substr(0, 60),
            trimmed(project.field(field::responsibleAgency)),
            data.division(project.divisionIndex).name};
}

void appendRecord(std::string& out, const DataSet& data, const ProjectColumns& project,
                  const FundingRow& row, int column, std::string_view year) {
    const FundSource& source = data.fundSource(row.fundSourceIndex);
    TransmittalSplit split = splitByFederalShare(row.amount(column).value(), source.shares[0]);
    std::size_t start = out.size();
    put(out, start, 1, project.pin);
    put(out, start, 11, project.description);
    put(out, start, 71, phaseTransmittalCode(data, row.phase(column)));
    out += trimBlanks(source.transmittalCode);
    putAmount(out, start, 77, split.federal);
    putAmount(out, start, 84, split.nonFederal);
    putAmount(out, start, 91, split.total);
    put(out, start, 98, year);
    put(out, start, 102, project.agency);
    put(out, start, 115, project.division);
    put(out, start, 128, "KESL");
    put(out, start, 137, " 1");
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
    for (const Phase& phase : data.phases) {
        if (phase.code == phaseCode) return phase.transmittalCode;
    }
    return {};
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
    float rounded = toSingle(thousandths / 1000.0);
    float magnitude = std::fabs(rounded);
    out.append(magnitude < 10 ? 2 : magnitude < 100 ? 1 : 0, ' ');
    out += formatMask(rounded, "###0.000");
}

std::string formatTransmittalAmount(float value) {
    std::string text;
    appendTransmittalAmount(text, {100.0 * AmountSum::thousandthsOf(value)});
    return text;
}

std::string transmittalRecord(const DataSet& data, int p, int row, int column) {
    const Project& project = data.project(p);
    std::string record;
    appendRecord(record, data, projectColumns(data, project), project.fundingRow(row), column,
                 fiscalYear(data, column));
    return record;
}

void forEachFundedCell(const DataSet& data, int first, int last,
                       const std::function<void(int p, int row, int column)>& visit) {
    data.forEachByDivision([&](int p) {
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
    });
}

std::string transmittalRecords(const DataSet& data, int first, int last) {
    std::vector<std::string> years;
    for (int c = 1; c <= YearColumnCount; ++c)
        years.push_back(fiscalYear(data, c));
    std::string records;
    // A record is 140 bytes with its line end when its values fit their columns.
    records.reserve(static_cast<std::size_t>(data.projectCount) * MaxFundingRows *
                    static_cast<std::size_t>(last - first + 1) * 140);
    int shared = 0;  // the project whose columns `columns` holds
    ProjectColumns columns;
    forEachFundedCell(data, first, last, [&](int p, int r, int c) {
        const Project& project = data.project(p);
        if (shared != p) {
            columns = projectColumns(data, project);
            shared = p;
        }
        appendRecord(records, data, columns, project.fundingRow(r), c,
                     years[static_cast<std::size_t>(c - 1)]);
        records += "\r\n";
    });
    return records;
}

WriteStatus writeTransmittalFile(const DataSet& data, const std::filesystem::path& path, int first,
                                 int last) {
    return replaceReportFile(path, transmittalRecords(data, first, last));
}

ExportResult electronicTransmittal(const DataSet& data, const Environment& environment) {
    auto transmit = environment.programDirectory / "transmit.txt";
    auto committed = environment.programDirectory / "transcom.txt";
    WriteStatus status = writeTransmittalFile(data, transmit, FirstProgramYear, ThirdProgramYear);
    if (status.ok()) status = writeTransmittalFile(data, committed, Committed, Committed);
    if (!status.ok()) return {{}, status.error};
    return {"The data is in the file " + committed.string() +
                ".  It needs to be read as a tab delimitted text file, saved as an Excel 4 "
                "spreadsheet and then transmitted to DOT.",
            {}};
}

ExportResult compareWithRegion(const DataSet& data, const Environment& environment) {
    auto compare = environment.programDirectory / "compare.txt";
    WriteStatus status = writeTransmittalFile(data, compare, Committed, FifthProgramYear);
    if (!status.ok()) return {{}, status.error};
    return {"The data is in the file " + compare.string() +
                ".  It needs to be imported as a tab delimitted text file, into Access, saved as "
                "such, and then transmitted to the Region.",
            {}};
}

}  // namespace tip
