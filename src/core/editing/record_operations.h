// The record operations on the data set behind the Edit menu: adding a project,
// changing a TIP number, deleting and moving a project, and finding one by its PIN.
// Each keeps the division counters and rebuilds the listing order.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/data_set.h"

namespace tip {

extern const char* const TipNumberInUseMessage;
extern const char* const IllegalKeystrokeMessage;
extern const char* const PinNotFoundMessage;
extern const char* const ProjectsFullMessage;

// The number the dialogs suggest for a new TIP number in division d: the number part
// of the division's last project plus 1; "1" for a division without projects.
std::string suggestedNumber(const DataSet& data, int d);

// True when some project of any division has exactly this TIP number.
bool tipNumberInUse(const DataSet& data, std::string_view tipNumber);

// True for the keys the number boxes take: the digits.
inline bool isNumberKey(char key) {
    return key >= '0' && key <= '9';
}

// The outcome of an operation: the project's slot, or the message refusing it.
struct RecordResult {
    int project = 0;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};

// Adds a project numbered prefix + `number` at the end of division d's slots (slot
// projectCount + 1), marks d and sorts. Refused when the number is in use or the data
// set is full.
RecordResult addProject(DataSet& data, int d, std::string_view number);

// Gives project p the TIP number of its division's prefix + `number`; marks and sorts.
RecordResult changeTipNumber(DataSet& data, int p, std::string_view number);

// Removes project p: every later slot moves down one, the last slot is emptied, the
// counters of its division are recomputed and the order rebuilt.
void deleteProject(DataSet& data, int p);

// Moves project p to division `target` under target's prefix + `number`; the record
// keeps its slot. Marks both divisions and sorts.
RecordResult moveProject(DataSet& data, int p, int target, std::string_view number);

// The first project, in slot order, whose PIN is exactly `pin`; 0 when none.
int findProjectByPin(const DataSet& data, std::string_view pin);

// Sets division d's projectCount and lastProjectIndex from the projects' divisions;
// a division without projects keeps the last index before it, as loading leaves it.
void recountDivision(DataSet& data, int d);

// The defaults an added project takes into the Other buffer (fields 4 to 16, indexed
// from field 4): the first jurisdiction, agency, EAP entry and air-quality status, and
// the division's municipality when it has exactly one (left as it was when it has none).
void applyAddDefaults(const DataSet& data, int d, std::array<std::string, 13>& buffer);

// The fields an added project takes from the Other buffer as soon as it is made: 4 to 12,
// jurisdiction to air-quality status. The Meridian shares (13 to 16) wait for OK.
void takeAddedFields(Project& project, const std::array<std::string, 13>& buffer);

// Meridian plan project-type shares in fields 13 to 16: " 3.45" is type 3 with 45 %,
// " 2.00" type 2 with 100 %, "0.30" type 10 with 30 %, "0" an empty slot.
std::string encodePlanShare(int type, int percent);

struct PlanShareShown {
    int percent = 0;  // 0 for an empty slot
    int type = 0;     // the number of the first non-blank character; 0 when none
};
PlanShareShown decodePlanShare(std::string_view field);

}  // namespace tip
