/*
 * Writes a classed comparison of two data sets as fixed-column text, CSV or an HTML page, and
 * turns the text into a print stream. The three writers share the helpers that word events, totals
 * and amounts, and each appends to one string in the data's code page. CSV and HTML convert that
 * whole string to UTF-8 as their last step, while the text stays as it is and the printed form
 * cuts it at its CR LF pairs. The writers take the classes in the order of ClassOrder, and an
 * index from projectsOf picks both the project and its class, so diff.projects and report.classes
 * must stay parallel.
 */
#include "exports/diff_report.h"

#include <cstdlib>

#include "exports/csv_field.h"
#include "exports/web_pages.h"
#include "print/report_stream.h"
#include "text/blanks.h"
#include "text/code_page.h"
#include "text/counted.h"

namespace tip {

// The extern declaration in the header gives this external linkage; without it a const at
// namespace scope would be local to this translation unit. The text is plain, so the HTML writer
// escapes it like data.
const char* const YearsRolledNotice =
    "The years were rolled: the year headings of the earlier data set differ from the "
    "present ones. Its funding is compared column by column under the present headings.";

namespace {

const char* const Title = "TIP Amendment Report";
const char* const SummaryTitle = "Net change in funding (millions of dollars)";
constexpr int SummaryColumns = YearColumnCount + 1;  // the program years' total after year 5

// Text wider than the field is kept whole, never cut, so a long value pushes the rest of its row
// to the right. padLeft does the same.
std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
    return out;
}

// No entry gives an empty string, whereas an entry of 0 gives "0.000", so the old and new columns
// keep the two apart although the difference counts both as 0.
std::string shown(std::optional<long long> amount) {
    return amount ? formatThousandths(*amount) : std::string();
}

// The summary's columns: committed, years 1 to 5, their total, post.
std::string summaryHeading(const DataSetDiff& diff, int k) {
    // Up to the fifth program year k is the year column itself. The total then takes the next
    // position, so post is shown one place after its own column number and has to be named by
    // constant. summaryAmount must branch at the same positions, or amounts would stand under the
    // wrong heading.
    if (k <= year_column::FifthProgramYear) return diffColumnName(diff, k);
    if (k == year_column::FifthProgramYear + 1) return "Years 1-5";
    return diffColumnName(diff, year_column::Post);
}

long long summaryAmount(const FundSourceChange& change, int k) {
    if (k <= year_column::FifthProgramYear) return nth(change.columns, k);
    // Gains and losses can cancel here: 1.000 added in one program year and 1.000 taken from
    // another give 0.000, though both years show their amounts.
    if (k == year_column::FifthProgramYear + 1) return change.programYears();
    return change.columns[year_column::Post - 1];
}

std::string sourceName(const FundSourceChange& change) {
    return change.fundSource.empty() ? "Total" : change.fundSource;
}

// The last three counts overlap: a matched project that was renumbered, moved and given a new
// field value adds 1 to each of them. The counts can therefore sum to more than the number of
// projects.
struct Counts {
    int added = 0, deleted = 0, renumbered = 0, moved = 0, changed = 0;
};

// True when something other than the TIP number or the division differs.
bool hasDetails(const ProjectDiff& project) {
    return !project.fields.empty() || !project.linesRemoved.empty() ||
           !project.linesAdded.empty() || !project.funding.empty();
}

Counts countsOf(const DataSetDiff& diff) {
    Counts counts;
    for (const ProjectDiff& project : diff.projects) {
        if (project.kind == ProjectDiff::Kind::Added) ++counts.added;
        if (project.kind == ProjectDiff::Kind::Deleted) ++counts.deleted;
        // Added and deleted projects stop here, so whatever fields, lines or funding they list
        // never count as changes.
        if (project.kind != ProjectDiff::Kind::Matched) continue;
        if (project.renumbered) ++counts.renumbered;
        if (project.moved) ++counts.moved;
        if (hasDetails(project)) ++counts.changed;
    }
    return counts;
}

std::string countsLine(const DataSetDiff& diff) {
    Counts c = countsOf(diff);
    return "Projects: " + std::to_string(c.added) + " added, " + std::to_string(c.deleted) +
           " deleted, " + std::to_string(c.renumbered) + " renumbered, " + std::to_string(c.moved) +
           " moved to another division, " + std::to_string(c.changed) + " changed";
}

// What happened to a project, as its heading says after the TIP number.
std::string projectEvent(const ProjectDiff& project) {
    // A matched project can be both renumbered and moved, giving for example "renumbered from A;
    // moved from B". The word "changed" appears only when it is neither, so a renumbered project
    // with altered fields is not called changed here, although countsOf counts it as such.
    if (project.kind == ProjectDiff::Kind::Added) return "added";
    if (project.kind == ProjectDiff::Kind::Deleted) return "deleted";
    std::string event;
    if (project.renumbered) event = "renumbered from " + project.oldTipNumber;
    if (project.moved) {
        if (!event.empty()) event += "; ";
        event += "moved from " + project.oldDivision;
    }
    return event.empty() ? "changed" : event;
}

// Used by the text and HTML reports, where a bare arrow with nothing beside it would be hard to
// read. The CSV leaves an empty value empty.
std::string valueShown(const std::string& value) {
    return value.empty() ? "(empty)" : value;
}

// The amendments first, as the board votes on them.
constexpr RevisionClass ClassOrder[] = {RevisionClass::Amendment,
                                        RevisionClass::AdministrativeModification};

const char* groupTitle(RevisionClass group) {
    return group == RevisionClass::Amendment ? "Amendments" : "Administrative modifications";
}

// Returns a reference into the report, so the report must outlive the result. Any class other than
// Amendment gets the modifications' total, the same split as in groupTitle.
const ClassTotal& totalOf(const ClassifiedDiff& report, RevisionClass group) {
    return group == RevisionClass::Amendment ? report.amendments : report.modifications;
}

// "Amendments: 2, net change +1.250"
std::string classTotalLine(const ClassifiedDiff& report, RevisionClass group) {
    // The net change carries a plus sign when it is a gain, which suits a sentence; the CSV writes
    // the same total through formatThousandths, without the plus.
    const ClassTotal& total = totalOf(report, group);
    return std::string(groupTitle(group)) + ": " + std::to_string(total.projects) +
           ", net change " + signedThousandths(total.netChange);
}

std::string rulesLine(const ClassifiedDiff& report) {
    return "Classed by " + report.rulesSource;
}

// Text report.

void textSummary(const DataSetDiff& diff, std::string& out) {
    out += SummaryTitle;
    out += "\r\n";
    // The list holds only sources with a net change in some column. Moving 1.000 between two
    // phases of one source in one year nets to zero, so this line can appear although a project
    // above lists changed funding cells.
    if (diff.fundSources.empty()) {
        out += "No change in funding.\r\n";
        return;
    }
    // A row is 12 characters for the source and 11 for each summary column. The heading and the
    // rows use the same widths and must be altered together.
    std::string line = padRight("Fund Source", 12);
    for (int k = 1; k <= SummaryColumns; ++k)
        line += padLeft(summaryHeading(diff, k), 11);
    out += line + "\r\n";
    auto row = [&](const FundSourceChange& change) {
        std::string text = padRight(sourceName(change), 12);
        for (int k = 1; k <= SummaryColumns; ++k)
            text += padLeft(formatThousandths(summaryAmount(change, k)), 11);
        out += text + "\r\n";
    };
    for (const FundSourceChange& change : diff.fundSources)
        row(change);
    // The total row follows even when the sources cancel out and every amount in it is 0.000.
    row(diff.total);
}

void textFunding(const DataSetDiff& diff, const ProjectDiff& project, std::string& out) {
    if (project.funding.empty()) return;
    // The spacing in this literal matches the widths used below: an indent of 4, then 9, 6 and 10
    // padded on the right, then three amounts of 10 padded on the left. Changing a width means
    // respacing the heading.
    out += "    Fund     Phase Year             Old       New    Change\r\n";
    for (const FundingChange& cell : project.funding) {
        out += "    " + padRight(cell.fundSource, 9) + padRight(cell.phase, 6) +
               padRight(diffColumnName(diff, cell.column), 10) +
               padLeft(shown(cell.oldAmount), 10) + padLeft(shown(cell.newAmount), 10) +
               padLeft(formatThousandths(cell.difference()), 10) + "\r\n";
    }
}

void textProject(const DataSetDiff& diff, const ProjectDiff& project, const ProjectClass& classed,
                 std::string& out) {
    std::string tip = project.tipNumber;
    // The event starts in the ninth position for numbers of up to 7 characters: one of 5 gets 3
    // blanks. From 8 characters on a single blank separates them, and the test also keeps the
    // unsigned subtraction from wrapping round.
    out += tip + std::string(tip.size() < 8 ? 8 - tip.size() : 1, ' ') + projectEvent(project) +
           "\r\n";
    out += "    Class: " + std::string(revisionClassName(classed.revisionClass)) + "\r\n";
    for (const ClassReason& reason : classed.reasons)
        out += "    Reason: " + reason.text + "\r\n";
    for (const FieldChange& change : project.fields) {
        out += "    " + diffFieldName(change.field) + ": " + valueShown(change.oldValue) + " -> " +
               valueShown(change.newValue) + "\r\n";
    }
    if (!project.linesRemoved.empty() || !project.linesAdded.empty()) {
        out += "    Description:\r\n";
        for (const std::string& line : project.linesRemoved)
            out += "      - " + line + "\r\n";
        for (const std::string& line : project.linesAdded)
            out += "      + " + line + "\r\n";
    }
    textFunding(diff, project, out);
}

// CSV report: the fields in the code page, each by the rule of every CSV file, then the
// whole made UTF-8.

void csvRecord(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += ',';
        appendCsvField(out, field);
        first = false;
    }
    out += "\r\n";
}

void csvProject(const DataSetDiff& diff, const ProjectDiff& project, const ProjectClass& classed,
                std::string& out) {
    std::string_view className = revisionClassName(classed.revisionClass);
    // The seven parameters fill the last seven columns of the heading record in diffReportCsv, in
    // that order, after the section, division, TIP number and class. A new column has to be added
    // in both places and in the class total and summary records.
    auto record = [&](std::string_view change, std::string_view item, std::string_view phase,
                      std::string_view year, std::string_view old, std::string_view now,
                      std::string_view difference) {
        csvRecord(out, {"Project", project.division, project.tipNumber, className, change, item,
                        phase, year, old, now, difference});
    };
    // Each fact about a project becomes a record of its own, with the project's identity repeated,
    // so one project usually spans several records and its records can be filtered without looking
    // at their neighbours.
    for (const ClassReason& reason : classed.reasons)
        record("Reason", reason.text, "", "", "", "", "");
    if (project.kind == ProjectDiff::Kind::Added) record("Added", "", "", "", "", "", "");
    if (project.kind == ProjectDiff::Kind::Deleted) record("Deleted", "", "", "", "", "", "");
    if (project.renumbered)
        record("Renumbered", "TIP Number", "", "", project.oldTipNumber, project.tipNumber, "");
    if (project.moved)
        record("Moved", "Division", "", "", project.oldDivision, project.division, "");
    for (const FieldChange& change : project.fields)
        record("Field", diffFieldName(change.field), "", "", change.oldValue, change.newValue, "");
    // A removed line goes in the Old column and an added one in the New column, so the Item column
    // stays empty for both.
    for (const std::string& line : project.linesRemoved)
        record("Description line removed", "", "", "", line, "", "");
    for (const std::string& line : project.linesAdded)
        record("Description line added", "", "", "", "", line, "");
    for (const FundingChange& cell : project.funding) {
        record("Funding", cell.fundSource, cell.phase, diffColumnName(diff, cell.column),
               shown(cell.oldAmount), shown(cell.newAmount), formatThousandths(cell.difference()));
    }
}

// HTML page.

std::string cells(std::initializer_list<std::string_view> texts, const char* tag = "td") {
    std::string out = "<tr>";
    for (std::string_view text : texts)
        out += "<" + std::string(tag) + ">" + escapeHtml(text) + "</" + tag + ">";
    return out + "</tr>\r\n";
}

void htmlSummary(const DataSetDiff& diff, std::string& out) {
    out += "<h2>" + std::string(SummaryTitle) + "</h2>\r\n";
    if (diff.fundSources.empty()) {
        out += "<p>No change in funding.</p>\r\n";
        return;
    }
    out += "<table>\r\n<tr><th>Fund Source</th>";
    for (int k = 1; k <= SummaryColumns; ++k)
        out += "<th>" + escapeHtml(summaryHeading(diff, k)) + "</th>";
    out += "</tr>\r\n";
    auto row = [&](const FundSourceChange& change) {
        out += "<tr><td>" + escapeHtml(sourceName(change)) + "</td>";
        // Amounts consist of digits, a point and perhaps a minus sign, so they need no escaping,
        // unlike the headings and source names, which come from the data.
        for (int k = 1; k <= SummaryColumns; ++k)
            out += "<td>" + formatThousandths(summaryAmount(change, k)) + "</td>";
        out += "</tr>\r\n";
    };
    for (const FundSourceChange& change : diff.fundSources)
        row(change);
    row(diff.total);
    out += "</table>\r\n";
}

void htmlProject(const DataSetDiff& diff, const ProjectDiff& project, const ProjectClass& classed,
                 std::string& out) {
    out += "<h4>" + escapeHtml(project.tipNumber) + " " + escapeHtml(projectEvent(project)) +
           "</h4>\r\n";
    out +=
        "<p>Class: " + std::string(revisionClassName(classed.revisionClass)) + "</p>\r\n<ul>\r\n";
    for (const ClassReason& reason : classed.reasons)
        out += "<li>Reason: " + escapeHtml(reason.text) + "</li>\r\n";
    out += "</ul>\r\n";
    if (!project.fields.empty()) {
        out += "<ul>\r\n";
        // The arrow is part of the markup and is written already escaped, while the name and both
        // values are escaped one by one. Escaping the joined string instead would turn the arrow's
        // entity into visible text.
        for (const FieldChange& change : project.fields) {
            out += "<li>" + escapeHtml(diffFieldName(change.field)) + ": " +
                   escapeHtml(valueShown(change.oldValue)) + " -&gt; " +
                   escapeHtml(valueShown(change.newValue)) + "</li>\r\n";
        }
        out += "</ul>\r\n";
    }
    if (!project.linesRemoved.empty() || !project.linesAdded.empty()) {
        out += "<p>Description:</p>\r\n<ul>\r\n";
        for (const std::string& line : project.linesRemoved)
            out += "<li><del>" + escapeHtml(line) + "</del></li>\r\n";
        for (const std::string& line : project.linesAdded)
            out += "<li><ins>" + escapeHtml(line) + "</ins></li>\r\n";
        out += "</ul>\r\n";
    }
    // This return ends the whole project, so anything added for every project has to come before
    // it.
    if (project.funding.empty()) return;
    out += "<table>\r\n" + cells({"Fund", "Phase", "Year", "Old", "New", "Change"}, "th");
    for (const FundingChange& cell : project.funding) {
        out += cells({cell.fundSource, cell.phase, diffColumnName(diff, cell.column),
                      shown(cell.oldAmount), shown(cell.newAmount),
                      formatThousandths(cell.difference())});
    }
    out += "</table>\r\n";
}

}  // namespace

// The sign comes from the amount, not from the whole part, which would lose it for small values:
// -5 gives a whole part of 0 and a fraction of "5", padded with two zeros to "-0.005". An amount
// of -1250 gives "-1.250".
std::string formatThousandths(long long amount) {
    unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(amount));
    std::string fraction = std::to_string(magnitude % 1000);
    return (amount < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." +
           std::string(3 - fraction.size(), '0') + fraction;
}

std::string diffColumnName(const DataSetDiff& diff, int column) {
    if (column == year_column::Committed) return "Committed";
    if (column == year_column::Post) return "Post";
    // Columns count from 1. The heading is trimmed and copied, so the result does not depend on
    // the diff staying alive.
    return std::string(trimBlanks(nth(diff.yearHeadings, column)));
}

std::string diffReportText(const ClassifiedDiff& report) {
    const DataSetDiff& diff = report.diff;
    std::string out = std::string(Title) + "\r\n\r\n";
    if (diff.yearsRolled) out += std::string(YearsRolledNotice) + "\r\n\r\n";
    out += countsLine(diff) + "\r\n";
    out += classTotalLine(report, RevisionClass::Amendment) + "\r\n";
    out += classTotalLine(report, RevisionClass::AdministrativeModification) + "\r\n";
    out += rulesLine(report) + "\r\n";
    for (RevisionClass group : ClassOrder) {
        out += "\r\n" + std::string(groupTitle(group)) + "\r\n";
        std::vector<std::size_t> members = report.projectsOf(group);
        if (members.empty()) out += "None.\r\n";
        // Starts as null so that the first project always brings out a heading, even if its
        // division name is empty, and starts afresh for each class, so a division can be headed
        // once under each. Projects of one division must be adjacent in the list, or its heading
        // would repeat.
        const std::string* division = nullptr;
        for (std::size_t i : members) {
            const ProjectDiff& project = diff.projects[i];
            if (!division || *division != project.division) {
                division = &project.division;
                out += "\r\n" + project.division + "\r\n";
            }
            // The same index serves both lists; using the position within members instead would
            // pair a project with another project's class.
            textProject(diff, project, report.classes[i], out);
        }
    }
    out += "\r\n";
    textSummary(diff, out);
    return out;
}

std::string diffReportCsv(const ClassifiedDiff& report) {
    const DataSetDiff& diff = report.diff;
    std::string out;
    csvRecord(out, {"Section", "Division", "TIP Number", "Class", "Change", "Item", "Phase", "Year",
                    "Old", "New", "Difference"});
    if (diff.yearsRolled) csvRecord(out, {"Notice", "", "", "", "", YearsRolledNotice});
    csvRecord(out, {"Rules", "", "", "", "", report.rulesSource});
    for (RevisionClass group : ClassOrder) {
        const ClassTotal& total = totalOf(report, group);
        std::string_view name = revisionClassName(group);
        csvRecord(out, {"Class total", "", "", name, "Projects", "", "", "", "", "",
                        std::to_string(total.projects)});
        csvRecord(out, {"Class total", "", "", name, "Net change", "", "", "", "", "",
                        formatThousandths(total.netChange)});
    }
    // A class without projects simply has no records here, where the text and HTML reports write
    // "None."; its two class total records are still written above.
    for (RevisionClass group : ClassOrder) {
        for (std::size_t i : report.projectsOf(group))
            csvProject(diff, diff.projects[i], report.classes[i], out);
    }
    auto summary = [&](const FundSourceChange& change) {
        for (int k = 1; k <= SummaryColumns; ++k) {
            csvRecord(out, {"Summary", "", "", "", "Net change", sourceName(change), "",
                            summaryHeading(diff, k), "", "",
                            formatThousandths(summaryAmount(change, k))});
        }
    };
    for (const FundSourceChange& change : diff.fundSources)
        summary(change);
    // Written without any condition, so the CSV has its Total records even when no fund source has
    // a net change, where the other reports say so in a sentence.
    summary(diff.total);
    // The only conversion, made once all records are joined. Converting a field earlier would
    // convert it twice.
    return codePageToUtf8(out);
}

std::string diffReportHtml(const ClassifiedDiff& report) {
    const DataSetDiff& diff = report.diff;
    std::string out =
        "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
        "<title>" +
        std::string(Title) + "</title>\r\n</head>\r\n<body>\r\n<h1>" + Title + "</h1>\r\n";
    if (diff.yearsRolled) out += "<p>" + escapeHtml(YearsRolledNotice) + "</p>\r\n";
    out += "<p>" + escapeHtml(countsLine(diff)) + "<br>\r\n" +
           escapeHtml(classTotalLine(report, RevisionClass::Amendment)) + "<br>\r\n" +
           escapeHtml(classTotalLine(report, RevisionClass::AdministrativeModification)) +
           "<br>\r\n" + escapeHtml(rulesLine(report)) + "</p>\r\n";
    for (RevisionClass group : ClassOrder) {
        out += "<h2>" + std::string(groupTitle(group)) + "</h2>\r\n";
        std::vector<std::size_t> members = report.projectsOf(group);
        if (members.empty()) out += "<p>None.</p>\r\n";
        // Points at a name inside the report, which stays unchanged throughout, so no copy is
        // needed to compare one project's division with the next.
        const std::string* division = nullptr;
        for (std::size_t i : members) {
            const ProjectDiff& project = diff.projects[i];
            if (!division || *division != project.division) {
                division = &project.division;
                out += "<h3>" + escapeHtml(project.division) + "</h3>\r\n";
            }
            htmlProject(diff, project, report.classes[i], out);
        }
    }
    htmlSummary(diff, out);
    out += "</body>\r\n</html>\r\n";
    // The charset named in the head becomes true only with this step; until then the page is in
    // the data's code page.
    return codePageToUtf8(out);
}

std::string diffReportPrinted(const ClassifiedDiff& report) {
    constexpr int LineHeight = 6;   // 48ths of an inch: eight lines an inch
    constexpr int PageDepth = 440;  // a page ends once the paper has moved this far
    // Reusing the finished text keeps the printed report line for line the same as the text
    // report, so a change of layout there also changes the print.
    std::string text = diffReportText(report);
    ReportStream out;
    out.reserve(text.size() * 2);
    out.codes("\x1b&l0O");  // portrait
    out.advance(LineHeight);
    out.selectFont(PrintFont::Pitch16);
    out.setVerticalPosition(0);
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find("\r\n", from);
        // A last line without CR LF is still printed: its end is the size of the text, and adding
        // 2 then puts the start beyond the size, which ends the loop. An empty line prints nothing
        // but still moves the paper.
        if (end == std::string::npos) end = text.size();
        out.at(1, std::string_view(text).substr(from, end - from));
        out.advance(LineHeight);
        // Checked after each line has been placed, so the line that brings the position to the
        // limit is the page's last. If advance adds its argument to the position, the first page
        // starts at 0 and takes 74 lines (74 times 6 is 444), and later pages, starting at 6, take
        // 73.
        if (out.verticalPosition() >= PageDepth) {
            out.formFeed();
            out.setVerticalPosition(0);
            out.advance(LineHeight);
        }
        from = end + 2;
    }
    out.formFeed();
    return out.take();
}

}  // namespace tip
