/*
 * Turns one project revision into lines of text for a person. A revision with one side missing
 * gives a single line, added or deleted. With both sides present, the division files are compared
 * first, then both records are read into projects and compared by fields, description and funding,
 * each helper appending to the same list. The one data set passed in serves the funding of both
 * sides and names the year columns.
 */
#include "exports/revision_changes.h"

#include <cmath>
#include <map>
#include <tuple>

#include "exports/data_set_diff.h"
#include "exports/diff_report.h"
#include "model/data_error.h"
#include "text/blanks.h"
#include "text/counted.h"

namespace tip {
namespace {

std::string columnName(const DataSet& data, int column) {
    if (column == year_column::Committed) return "Committed";
    if (column == year_column::Post) return "Post";
    return std::string(trimBlanks(data.yearHeading(column)));
}

void describeFields(const Project& before, const Project& after, std::vector<std::string>& out) {
    // Values are compared as they stand, so a difference in blanks alone gives a line too.
    for (int n = field::pin; n <= ProjectFieldCount; ++n) {
        if (before.field(n) == after.field(n)) continue;
        out.push_back(diffFieldName(n) + ": '" + before.field(n) + "' -> '" + after.field(n) + "'");
    }
}

void describeDescription(const Project& before, const Project& after,
                         std::vector<std::string>& out) {
    std::vector<std::string> removed;
    std::vector<std::string> added;
    diffLines(descriptionLinesOf(before), descriptionLinesOf(after), removed, added);
    for (const std::string& line : removed)
        out.push_back("description line taken out: " + line);
    for (const std::string& line : added)
        out.push_back("description line put in: " + line);
}

void describeFunding(const DataSet& data, const Project& before, const Project& after,
                     std::vector<std::string>& out) {
    FundingCells old = fundingCellsOf(data, before);
    FundingCells now = fundingCellsOf(data, after);
    // An empty cell and a 0 move no money: a save that writes one as the other
    // changed nothing a person would call a change.
    std::map<FundingCellKey, std::pair<std::string, std::string>> changed;
    // This pass covers the cells the old record has and the next one those only in the new, so no
    // key is handled twice. An old 0 with no new cell compares 0 with 0 and gives nothing; an old
    // 0 against a new 250 is shown as a change from a formatted 0, not from "none".
    for (const auto& [key, amount] : old) {
        auto found = now.find(key);
        long long newAmount = found == now.end() ? 0 : found->second;
        if (newAmount != amount)
            changed[key] = {formatThousandths(amount),
                            found == now.end() ? "none" : formatThousandths(newAmount)};
    }
    for (const auto& [key, amount] : now) {
        if (!old.count(key) && amount != 0) changed[key] = {"none", formatThousandths(amount)};
    }
    // The map puts the lines in key order, by source, then phase, then column, whichever pass
    // found them.
    for (const auto& [key, amounts] : changed) {
        const auto& [source, phase, column] = key;
        out.push_back("funding " + source + " " + (phase.empty() ? "-" : phase) + " " +
                      columnName(data, column) + ": " + amounts.first + " -> " + amounts.second);
    }
}

}  // namespace

std::vector<std::string> RevisionDescriber::describe(const ProjectRevision& change) {
    std::vector<std::string> out;
    // Neither side present is the one case that returns an empty list.
    if (!change.before && !change.after) return out;
    if (!change.before) {
        out.push_back("added in " + change.after->divisionFile);
        return out;
    }
    if (!change.after) {
        out.push_back("deleted from " + change.before->divisionFile);
        return out;
    }
    if (change.before->divisionFile != change.after->divisionFile)
        out.push_back("moved from " + change.before->divisionFile + " to " +
                      change.after->divisionFile);
    // Lines already gathered, such as a move between divisions, stay in the list when a record
    // cannot be read.
    try {
        Project before = reader_.read(*change.before);
        Project after = reader_.read(*change.after);
        describeFields(before, after, out);
        describeDescription(before, after, out);
        describeFunding(data_, before, after, out);
    } catch (const DataError& e) {
        out.push_back(std::string("the record cannot be read: ") + e.what());
    }
    // Reached also when the only difference is an empty funding cell against a 0.
    if (out.empty()) out.push_back("written again unchanged");
    return out;
}

std::vector<std::string> describeRevisionChange(const DataSet& data,
                                                const ProjectRevision& change) {
    return RevisionDescriber(data).describe(change);
}

}  // namespace tip
