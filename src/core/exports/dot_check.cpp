/*
 * Matches the DOT's records against the funded cells and turns the outcome into report files and
 * one closing message. checkDotSubmittal reads the DOT file, stops on a fault or an empty list,
 * and hands the records to compareWithDot. The pass over the cells sets the used flag of each
 * record it matches, and a second pass lists the records still unmarked as extra. An empty report
 * text stands for "nothing to report", and both the file writing and the message go by it.
 */
#include "exports/dot_check.h"

#include "exports/transmittal.h"
#include "storage/file_access.h"
#include "storage/report_files.h"
#include "text/blanks.h"
#include "text/number_format.h"
#include "text/print_zones.h"

namespace tip {
namespace {

using year_column::FirstProgramYear;
using year_column::ThirdProgramYear;

constexpr std::size_t DescriptionKeyLength = 25;

// Cuts before it trims, so a blank in place 25 is dropped as well: 24 letters, a blank and more
// text give a key of 24 characters. A shorter text is taken whole.
std::string_view descriptionKey(std::string_view text) {
    return trimTrailingBlanks(text.substr(0, DescriptionKeyLength));
}

// Amounts must be exactly equal, with no tolerance. The record's fund source and phase are
// compared as read, while its fiscal year first loses the blanks around it.
bool sameFacts(const DataSet& data, const FundingRow& row, int column, const DotRecord& record) {
    return record.fundSource == trimBlanks(data.fundSource(row.fundSourceIndex).code) &&
           record.amount == row.amount(column).value() &&
           record.phase == phaseTransmittalCode(data, row.phase(column)) &&
           trimBlanks(record.fiscalYear) == fiscalYear(data, column);
}

std::string projectLine(const Project& project) {
    return project.tipNumber() + ": " + project.descriptionLine(1) + "\r\n";
}

void addReportLine(std::string& report, std::string_view heading, const Project& project) {
    // The heading comes with the first line, so that a report without lines stays empty.
    if (report.empty()) report = std::string(heading) + "\r\n\r\n";
    report += projectLine(project);
}

std::string extraLine(const DotRecord& record) {
    return ZoneLine()
               .add(record.pin)
               .add(record.description)
               .add(record.phase)
               .add(record.fundSource)
               .add(asNumber(record.amount))
               .add(record.fiscalYear)
               .text() +
           "\r\n";
}

}  // namespace

bool sameProject(const Project& project, const DotRecord& record) {
    const std::string& pin = project.field(field::pin);
    if (pin.size() >= 5 && pin[4] == '.') return record.pin == normalizePin(pin);
    std::string description(trimTrailingBlanks(project.descriptionLine(1)));
    description += "  ";
    description += project.descriptionLine(2);
    return descriptionKey(description) == descriptionKey(record.description);
}

DotReports compareWithDot(const DataSet& data, std::vector<DotRecord>& records) {
    DotReports reports;
    int lastWritten = 0;  // the project last written to either report
    forEachFundedCell(data, FirstProgramYear, ThirdProgramYear, [&](int p, int r, int c) {
        const Project& project = data.project(p);
        bool identified = false;
        bool matched = false;
        for (DotRecord& record : records) {
            // A used record is passed over even for its own project, so each record answers for
            // one cell at most. Two equal cells need two equal records; if the project has just
            // one, its second cell identifies nothing and counts as missing.
            if (record.used || !sameProject(project, record)) continue;
            identified = true;
            if (sameFacts(data, project.fundingRow(r), c, record)) {
                record.used = true;
                matched = true;
                break;
            }
        }
        // Both reports share lastWritten, so successive unmatched cells of one project give a
        // single line, in the report that the first of them chose.
        if (matched || p == lastWritten) return;
        if (!identified)
            addReportLine(reports.missing, "Projects Missing From DOT Data", project);
        else
            addReportLine(reports.conflicts, "Projects with Conflicts Between DOT and KESL Data",
                          project);
        lastWritten = p;
    });
    for (const DotRecord& record : records) {
        if (!record.used) reports.extra += extraLine(record);
    }
    return reports;
}

std::string dotResultMessage(const DotReports& reports,
                             const std::filesystem::path& programDirectory) {
    if (!reports.any()) return "The DOT data matched the KESL data.\n\n";
    std::string message = "The results are located in the following files in the directory " +
                          programDirectory.string() + ":";
    if (!reports.missing.empty()) message += "\n\n     Missing.out: Projects Missing in DOT data.";
    if (!reports.conflicts.empty())
        message += "\n\n     Conflicts.out: Projects with discrepencies in the data.";
    if (!reports.extra.empty())
        message += "\n\n     Extra.out: Projects showing in DOT data, but not the TIP.";
    return message + "\n\n";
}

DotCheckResult checkDotSubmittal(const DataSet& data, const Environment& environment,
                                 const std::filesystem::path& dotFile) {
    DotFile file = readDotFile(dotFile);
    // Tested ahead of the other faults because this one keeps the dialog open.
    if (file.fault == DotFileFault::TooManyLines)
        return {file.message, true, DotDialogAfter::StayOpenDisabled};
    if (!file.ok()) return {file.message, true, DotDialogAfter::Close};
    if (file.records.empty()) return {{}, false, DotDialogAfter::StayOpenDisabled};

    DotReports reports = compareWithDot(data, file.records);
    std::vector<ReportFile> written;
    const std::filesystem::path& directory = environment.programDirectory;
    if (!reports.missing.empty()) written.push_back({directory / "Missing.out", reports.missing});
    if (!reports.conflicts.empty())
        written.push_back({directory / "Conflicts.out", reports.conflicts});
    if (!reports.extra.empty()) written.push_back({directory / "Extra.out", reports.extra});
    WriteStatus status = replaceReportFiles(written);
    // A failed write returns here, before a message could send the user to the reports.
    if (!status.ok()) return {status.error, true, DotDialogAfter::Close};
    return {dotResultMessage(reports, directory), false, DotDialogAfter::Close};
}

}  // namespace tip
