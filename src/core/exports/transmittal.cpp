#include "exports/transmittal.h"

#include <cmath>

#include "text/blanks.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {
namespace {

constexpr int FirstProgramYear = 2;
constexpr int ThirdProgramYear = 4;
constexpr int Committed = 1;
constexpr int FifthProgramYear = 6;

// The record's fields and the column each starts at.
struct Field {
    int column;
    std::string text;
};

std::string layOut(const std::vector<Field>& fields) {
    std::string line;
    for (const Field& field : fields) {
        std::size_t start = static_cast<std::size_t>(field.column - 1);
        if (line.size() < start) line.resize(start, ' ');
        line += field.text;
    }
    return line;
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
    return std::string(trimBlanks(asNumber(static_cast<float>(year))));
}

std::string formatTransmittalAmount(float value) {
    float magnitude = std::fabs(value);
    if (magnitude == 0) return "    0  ";
    std::string text = formatMask(value, "###0.000");
    if (magnitude < 10) return "  " + text;
    if (magnitude < 100) return " " + text;
    return text;
}

std::string transmittalRecord(const DataSet& data, int p, int row, int column) {
    const Project& project = data.project(p);
    const FundingRow& funding = project.fundingRow(row);
    const FundSource& source = data.fundSource(funding.fundSourceIndex);
    float amount = funding.amount(column).value();
    float federal = static_cast<float>(source.shares[0]) * amount / 100.0f;
    return layOut({
        {1, normalizePin(project.field(field::pin))},
        {11, fullDescription(project).substr(0, 60)},
        {71, phaseTransmittalCode(data, funding.phase(column)) +
                 std::string(trimBlanks(source.transmittalCode))},
        {77, formatTransmittalAmount(federal)},
        {84, formatTransmittalAmount(amount - federal)},
        {91, formatTransmittalAmount(amount)},
        {98, fiscalYear(data, column)},
        {102, trimmed(project.field(field::responsibleAgency))},
        {115, data.division(project.divisionIndex).name},
        {128, "KESL"},
        {137, " 1"},
    });
}

std::string transmittalRecords(const DataSet& data, int first, int last) {
    std::string records;
    for (int d = 1; d <= data.divisionCount(); ++d) {
        for (int k = 1; k <= data.projectCount; ++k) {
            int p = data.orderAt(k);
            const Project& project = data.project(p);
            if (project.divisionIndex != d) continue;
            for (int r = 1; r <= project.fundingCount; ++r) {
                const FundingRow& row = project.fundingRow(r);
                // Only rows with a federal share go to the DOT.
                if (row.fundSourceIndex == 0 || !data.fundSource(row.fundSourceIndex).isFederal())
                    continue;
                for (int c = first; c <= last; ++c) {
                    if (row.amount(c).value() > 0)
                        records += transmittalRecord(data, p, r, c) + "\r\n";
                }
            }
        }
    }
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
