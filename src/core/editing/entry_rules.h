// The rules the editor's boxes apply while the user types and moves about: what a
// project field may hold, the numeric value of an amount box, the phase box's key
// rule, the air-quality default of a project type, and the TIP-number lookup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editing/screen_edit.h"
#include "model/data_set.h"

namespace tip {

extern const char* const FieldCharacterMessage;
extern const char* const InvalidPhaseMessage;     // "Your phase is invalid."
extern const char* const ReadOnlyDiscardMessage;  // "You are in read-only mode.  Your changes …"

// The message refusing a project field's text (in the files' code page), or nothing
// when the division files can store it: a comma or a double quote cannot be stored.
std::optional<std::string> fieldTextProblem(std::string_view text);

// The message refusing a description whose stored lines could not be read back: a
// line may not begin with "DesEnd", which ends a description in the files, nor be
// "End" alone, which ends a project.
std::optional<std::string> descriptionTextProblem(std::string_view text);

// The message refusing a funding grid whose amounts could not be stored and read
// back: an amount's text may not hold a comma or a double quote (the files keep it
// bare between commas), nor start with a number beyond the largest single (about
// 3.4E+38), which a load refuses.
std::optional<std::string> fundingTextProblem(const ScreenEdit& screen);

// Every amount that is not zero has a phase: true when a cell whose amount reads as
// `value` and whose phase is `phase` lacks a code of the phase table.
bool lacksPhase(const DataSet& data, double value, std::string_view phase);

// A funding cell: its funding row and its year column.
struct FundingCell {
    int row = 0;
    int column = 0;
    bool operator==(const FundingCell&) const = default;
};

// The first cell, row by row, of the funding rows the screen's edit holds (rows 1 to
// shownRowCount: the grid's, and rows 9 and 10 as the Other dialog left them or as
// held) whose amount has no phase; nothing when every amount has its phase. A commit
// of such an edit is refused, so that a listing's phase lines add up to its totals.
std::optional<FundingCell> amountWithoutPhase(const DataSet& data, const ScreenEdit& screen);

// The message refusing the commit of `cell`, naming its amount, fund source and year.
std::string amountWithoutPhaseMessage(const DataSet& data, const ScreenEdit& screen,
                                      FundingCell cell);

// The numeric value of an amount box's text: its longest leading part that reads as
// a decimal number, blanks ignored; 0 when there is none.
double amountTextValue(std::string_view text);

// The whole percent a plan-type share box's text gives: amountTextValue() without its
// fraction, held within -1000 to 1000 (a share beyond them can never be part of a
// total of 100, and four of them add up without overflow).
int sharePercentOf(std::string_view text);

// What a key typed into a phase box leaves in it: a lower-case letter becomes the
// capital; any other key empties the box.
std::string phaseForKey(char key);

// True when `text` is a code of the phase table.
bool isPhaseCode(const DataSet& data, std::string_view text);

// The air-quality status a project of type `code` gets: the first entry of airqual.lst,
// or the second when the type's air-quality class is 2; nothing for an unknown type.
std::optional<std::string> airQualityForType(const DataSet& data, std::string_view code);

// The first project, in slot order, whose TIP number is exactly `text`; 0 when none.
int findProjectByTipNumber(const DataSet& data, std::string_view text);

// "TIP number " + text + " doesn't exist."
std::string tipNumberMissingMessage(std::string_view text);

}  // namespace tip
