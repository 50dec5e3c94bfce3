/*
 * Adds, renumbers, moves and deletes projects in numbered slots, and prepares the values of a new
 * project and the coded plan shares. A TIP number is the division's prefix plus the typed number,
 * and it is refused before anything changes when a project already has it. A result with slot 0
 * carries the refusal. The operations that succeed mark the divisions concerned, keep the counts
 * and last indexes in step and end by sorting.
 */
#include "editing/record_operations.h"

#include <cstdio>

#include "editing/sort_projects.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/numbers.h"

namespace tip {

const char* const TipNumberInUseMessage = "That TIP number is already being used.  Try again.";
const char* const IllegalKeystrokeMessage =
    "That was an illegal keystroke.  Only digits are accepted.";
const char* const PinNotFoundMessage = "That PIN is not found.";
const char* const ProjectsFullMessage =
    "The data set holds 1000 projects, the most it can hold.  Delete a project before adding "
    "another.";

namespace {

std::string fullNumber(const DataSet& data, int d, std::string_view number) {
    return data.division(d).tipPrefix + std::string(number);
}

}  // namespace

std::string suggestedNumber(const DataSet& data, int d) {
    const Division& division = data.division(d);
    int last = division.lastProjectIndex;
    // An empty division's last index can point into an earlier division, as recountDivision leaves
    // it, so the project found there must be shown to belong to d.
    if (division.projectCount == 0 || last < 1 || last > data.projectCount ||
        data.project(last).divisionIndex != d) {
        return "1";
    }
    double key = tipNumberKey(data.project(last).tipNumber(), division.tipPrefix);
    char text[32];
    // "%.0f" writes the number without a decimal point: a key of 41 suggests "42".
    std::snprintf(text, sizeof text, "%.0f", key + 1);
    return text;
}

bool tipNumberInUse(const DataSet& data, std::string_view tipNumber) {
    for (int p = 1; p <= data.projectCount; ++p) {
        if (data.project(p).tipNumber() == tipNumber) return true;
    }
    return false;
}

// An empty division takes the last index of the nearest earlier division that has one, so callers
// recount from division 1 upwards. With slots 1 to 4 in division 1 and none in division 2,
// division 2 gets a count of 0 and a last index of 4.
void recountDivision(DataSet& data, int d) {
    Division& division = data.division(d);
    division.projectCount = 0;
    int last = 0;
    for (int p = 1; p <= data.projectCount; ++p) {
        if (data.project(p).divisionIndex != d) continue;
        ++division.projectCount;
        last = p;
    }
    if (last == 0) {
        // As after loading: the last index of the divisions before it.
        for (int before = d - 1; before >= 1 && last == 0; --before)
            last = data.division(before).lastProjectIndex;
    }
    division.lastProjectIndex = last;
}

RecordResult addProject(DataSet& data, int d, std::string_view number) {
    if (data.projectCount >= MaxProjects) return {0, ProjectsFullMessage};
    std::string tipNumber = fullNumber(data, d, number);
    if (tipNumberInUse(data, tipNumber)) return {0, TipNumberInUseMessage};
    // Both refusals come before this first change. The new slot is the highest in use, so it is
    // its division's last without a recount.
    int p = ++data.projectCount;
    Project& project = data.project(p);
    project.clear();
    project.divisionIndex = d;
    project.field(field::tipNumber) = tipNumber;
    data.orderAt(p) = p;
    Division& division = data.division(d);
    ++division.projectCount;
    division.lastProjectIndex = p;
    data.markModified(d);
    sortProjects(data, DivisionMarks::MarkModified);
    return {p, {}};
}

RecordResult changeTipNumber(DataSet& data, int p, std::string_view number) {
    int d = data.project(p).divisionIndex;
    std::string tipNumber = fullNumber(data, d, number);
    if (tipNumberInUse(data, tipNumber)) return {0, TipNumberInUseMessage};
    data.project(p).field(field::tipNumber) = tipNumber;
    data.markModified(d);
    sortProjects(data, DivisionMarks::MarkModified);
    return {p, {}};
}

void deleteProject(DataSet& data, int p) {
    int d = data.project(p).divisionIndex;
    data.markModified(d);
    // Deleting slot 2 of 4 moves 3 to 2 and 4 to 3, so slot numbers above p that a caller holds no
    // longer fit. The last indexes shift likewise, hence the recount of every division.
    for (int q = p; q < data.projectCount; ++q)
        data.project(q) = std::move(data.project(q + 1));
    data.project(data.projectCount).clear();
    --data.projectCount;
    for (int e = 1; e <= data.divisionCount(); ++e)
        recountDivision(data, e);
    sortProjects(data, DivisionMarks::MarkModified);
}

RecordResult moveProject(DataSet& data, int p, int target, std::string_view number) {
    std::string tipNumber = fullNumber(data, target, number);
    if (tipNumberInUse(data, tipNumber)) return {0, TipNumberInUseMessage};
    int source = data.project(p).divisionIndex;
    data.markModified(source);
    data.markModified(target);
    data.project(p).divisionIndex = target;
    data.project(p).field(field::tipNumber) = tipNumber;
    // More than the two divisions can change: an empty one further on may take its last index from
    // either.
    for (int e = 1; e <= data.divisionCount(); ++e)
        recountDivision(data, e);
    sortProjects(data, DivisionMarks::MarkModified);
    return {p, {}};
}

int findProjectByPin(const DataSet& data, std::string_view pin) {
    for (int p = 1; p <= data.projectCount; ++p) {
        if (data.project(p).field(field::pin) == pin) return p;
    }
    return 0;
}

void takeAddedFields(Project& project, const std::array<std::string, 13>& buffer) {
    // Field 4 is at buffer index 0 and field 16 at 12. applyAddDefaults uses the same offset, so
    // the two must change together.
    for (int n = field::jurisdiction; n <= field::airQuality; ++n)
        project.field(n) = indexed(buffer, n - 4);
}

void applyAddDefaults(const DataSet& data, int d, std::array<std::string, 13>& buffer) {
    auto slot = [&](int n) -> std::string& { return indexed(buffer, n - 4); };
    auto first = [](const ChoiceList& list) {
        return list.count() > 0 ? list.entry(1) : std::string();
    };
    slot(field::jurisdiction) = first(data.jurisdictions);
    slot(field::responsibleAgency) = first(data.responsibleAgencies);
    slot(field::eap) = first(data.eapEntries);
    slot(field::airQuality) = first(data.airQualityStatuses);
    // One municipality in the division is filled in; with several the slot is emptied, and with
    // none it keeps what the buffer held.
    int matches = 0;
    std::string only;
    for (const Municipality& m : data.municipalities) {
        if (m.divisionNumber != data.division(d).number) continue;
        ++matches;
        only = m.name;
    }
    if (matches == 1) {
        slot(field::municipality) = only;
    } else if (matches > 1) {
        slot(field::municipality).clear();
    }
}

std::string encodePlanShare(int type, int percent) {
    char text[16];
    // The percent takes the two decimals, where 100 does not fit and is written as 00. Type 3 at
    // 45 % gives " 3.45", at 100 % " 3.00".
    int share = percent == 100 ? 0 : percent;
    if (type == 10) {
        std::snprintf(text, sizeof text, "0.%02d", share);
    } else {
        std::snprintf(text, sizeof text, " %d.%02d", type, share);
    }
    return text;
}

PlanShareShown decodePlanShare(std::string_view field) {
    PlanShareShown shown;
    if (leadingNumber(field) == 0) return shown;
    std::string_view trimmed = trimTrailingBlanks(field);
    std::string_view lastTwo = trimmed.size() >= 2 ? trimmed.substr(trimmed.size() - 2) : trimmed;
    int percent = leadingInteger(lastTwo);
    // Undoes encodePlanShare's 00: " 3.00" reads as 100 % of type 3, " 3.05" as 5 %. A field of
    // "0" has already returned with nothing set.
    shown.percent = percent < 1 ? 100 : percent;
    std::string_view start = trimLeadingBlanks(field);
    if (!start.empty() && start[0] >= '0' && start[0] <= '9') shown.type = start[0] - '0';
    return shown;
}

}  // namespace tip
