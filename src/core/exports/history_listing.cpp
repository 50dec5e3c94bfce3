/*
 * Lays out revisions, the changes to a project and named versions as aligned text or as CSV. The
 * revision list in both forms and the project CSV get their cells from revisionCells, whose order
 * has to agree with RevisionHeadings. Text tables go through tableText, which measures all cells
 * before it writes a line, and CSV goes through csvRecord a record at a time. The project history
 * as text is no table and is put together directly.
 */
#include "exports/history_listing.h"

#include <algorithm>
#include <cstddef>

#include "exports/csv_field.h"
#include "text/code_page.h"

namespace tip {
namespace {

enum class Align { Left, Right };

// The characters of UTF-8 text as a terminal lines them up (a version's name as typed
// may hold an en dash): every byte but a continuation byte.
std::size_t widthOf(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes have 10 as their top two bits. An en dash is E2 80 93 in UTF-8: E2 is
        // counted, 80 and 93 are not, which gives a width of 1.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

struct Column {
    std::string heading;
    Align align = Align::Left;
};

// Rows under their headings, each column padded to its widest cell. The last column
// is not padded, so that no line ends in blanks.
std::string tableText(const std::vector<Column>& columns,
                      const std::vector<std::vector<std::string>>& rows) {
    // Widths start from the headings, so a table without rows still has a proper heading line.
    std::vector<std::size_t> widths;
    for (const Column& column : columns)
        widths.push_back(widthOf(column.heading));
    for (const auto& row : rows) {
        // Cells are read by column number without a check, so every row needs at least as many
        // cells as there are columns.
        for (std::size_t c = 0; c < columns.size(); ++c)
            widths[c] = std::max(widths[c], widthOf(row[c]));
    }
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& cell = cells[c];
            // The subtraction is unsigned but cannot wrap, because the width is the maximum over
            // the headings and all rows, this cell included.
            std::size_t pad = widths[c] - widthOf(cell);
            bool last = c + 1 == columns.size();
            if (c > 0) out += "  ";
            // Right-aligned cells are padded in front, even in the last column: under "Revision",
            // 8 wide, the number 12 gets 6 blanks before it.
            if (columns[c].align == Align::Right) out.append(pad, ' ');
            out += cell;
            if (columns[c].align == Align::Left && !last) out.append(pad, ' ');
        }
        out += '\n';
    };
    std::vector<std::string> headings;
    for (const Column& column : columns)
        headings.push_back(column.heading);
    line(headings);
    for (const auto& row : rows)
        line(row);
    return out;
}

void csvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        appendCsvField(out, fields[i]);
    }
    out += "\r\n";
}

// The cells stand in the order of RevisionHeadings, and a change to one needs the same change to
// the other. The count of projects must stay last, since projectHistoryCsv takes off the last
// cell.
std::vector<std::string> revisionCells(const RevisionInfo& revision) {
    return {std::to_string(revision.number),
            revision.when,
            revision.user,
            revision.host,
            revision.program,
            revision.command,
            revisionKindName(revision.kind),
            std::to_string(revision.projectsChanged)};
}

const std::vector<std::string> RevisionHeadings = {
    "Revision", "When", "User", "Host", "Program", "Command", "Kind", "Projects Changed"};

}  // namespace

std::string revisionListText(const std::vector<RevisionInfo>& revisions) {
    std::vector<Column> columns;
    for (const std::string& heading : RevisionHeadings)
        columns.push_back({heading, Align::Left});
    // The first and last columns hold numbers, which line up on their final digit.
    columns.front().align = Align::Right;
    columns.back().align = Align::Right;
    std::vector<std::vector<std::string>> rows;
    for (const RevisionInfo& revision : revisions)
        rows.push_back(revisionCells(revision));
    return tableText(columns, rows);
}

std::string revisionListCsv(const std::vector<RevisionInfo>& revisions) {
    std::string out;
    csvRecord(out, RevisionHeadings);
    for (const RevisionInfo& revision : revisions)
        csvRecord(out, revisionCells(revision));
    return out;
}

std::string projectHistoryText(const std::string& tipNumber,
                               const std::vector<ToldRevision>& revisions) {
    std::string out = "History of project " + tipNumber + "\n";
    for (const ToldRevision& told : revisions) {
        const RevisionInfo& r = told.revision;
        // The leading line break puts a blank line before every revision, the first one included,
        // and so sets it off from the title.
        out += "\nRevision " + std::to_string(r.number) + "  " + r.when + "  " + r.user + " on " +
               r.host + "  " + r.program + " " + r.command + "  (" + revisionKindName(r.kind) +
               ")\n";
        for (const std::string& change : told.changes)
            out += "  " + change + "\n";
    }
    return out;
}

std::string projectHistoryCsv(const std::vector<ToldRevision>& revisions) {
    std::string out;
    // Leaves out "Projects Changed", which says nothing about a single project. Seven headings
    // remain, and the two added below make nine.
    std::vector<std::string> headings(RevisionHeadings.begin(), RevisionHeadings.end() - 1);
    headings.insert(headings.end(), {"TIP Number", "Change"});
    csvRecord(out, headings);
    for (const ToldRevision& told : revisions) {
        std::vector<std::string> cells = revisionCells(told.revision);
        // Drops the count of projects to match the shortened headings; the TIP number takes its
        // place.
        cells.pop_back();
        cells.push_back(codePageToUtf8(told.tipNumber));
        // A revision that tells no change still shows that it touched the project.
        std::vector<std::string> changes = told.changes;
        // One empty change makes the loop below run once and write the record.
        if (changes.empty()) changes.emplace_back();
        for (const std::string& change : changes) {
            cells.push_back(codePageToUtf8(change));
            csvRecord(out, cells);
            // Takes the change off again, so that the next record starts from the same eight
            // cells.
            cells.pop_back();
        }
    }
    return out;
}

std::string versionListText(const std::vector<VersionInfo>& versions) {
    std::vector<std::vector<std::string>> rows;
    for (const VersionInfo& version : versions)
        rows.push_back(
            {version.name, std::to_string(version.revision), version.when, version.user});
    return tableText({{"Name", Align::Left},
                      {"Revision", Align::Right},
                      {"When", Align::Left},
                      {"User", Align::Left}},
                     rows);
}

}  // namespace tip
