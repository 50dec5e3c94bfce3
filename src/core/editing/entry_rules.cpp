/*
 * Checks typed project values before they are stored and turns them into numbers and codes. The
 * functions ending in Problem return a message for text the data files cannot hold, and nothing
 * when it is acceptable. amountWithoutPhase finds the first amount that lacks a phase, and
 * amountWithoutPhaseMessage words it for the user. Amounts and shares are both read through
 * amountTextValue, so blanks inside a number are treated alike. The lookups read the data set and
 * leave it unchanged.
 */
#include "editing/entry_rules.h"

#include <algorithm>
#include <cmath>

#include "editing/description.h"
#include "storage/division_reader.h"
#include "storage/reference_files.h"
#include "text/blanks.h"
#include "text/numbers.h"

namespace tip {

const char* const FieldCharacterMessage =
    "A comma or a double quote cannot be stored in a project field.  Please use another character.";
const char* const InvalidPhaseMessage = "Your phase is invalid.";
const char* const ReadOnlyDiscardMessage =
    "You are in read-only mode.  Your changes will be discarded.";

std::optional<std::string> fieldTextProblem(std::string_view text) {
    if (text.find_first_of(",\"") != std::string_view::npos)
        return std::string(FieldCharacterMessage);
    return std::nullopt;
}

std::optional<std::string> descriptionTextProblem(std::string_view text) {
    // Wrapped just as storeDescription does it, because an end marker matters only where it lands
    // on a stored line: wrapping can move a word from mid-text to the start of a line.
    for (const std::string& line : wrapDescription(text, LineBreaks::EndLines)) {
        if (endsDescription(line)) {
            return "A description line cannot begin with \"DesEnd\", which ends a description in "
                   "the data "
                   "files.  Please change the line \"" +
                   line + "\".";
        }
        if (endsBlock(line)) {
            return "A description line cannot be \"End\" alone, which ends a project in the data "
                   "files.  Please change the line \"" +
                   line + "\".";
        }
    }
    return std::nullopt;
}

std::optional<std::string> fundingTextProblem(const ScreenEdit& screen) {
    // Every row is checked, including those beyond shownRowCount, which amountWithoutPhase leaves
    // out.
    for (int r = 1; r <= MaxFundingRows; ++r) {
        for (int c = 1; c <= YearColumnCount; ++c) {
            const std::string& text = screen.row(r).cell(c).amountText;
            // Both readings of the text must fit a single, since dropping the blanks can join
            // digits into a larger number.
            bool storable = text.find_first_of(",\"") == std::string::npos &&
                            fitsSingle(leadingNumber(text)) && fitsSingle(amountTextValue(text));
            if (!storable) {
                return "The amount \"" + text +
                       "\" cannot be stored: an amount holds no comma or double quote and is "
                       "below 3.4E+38.  Please change it.";
            }
        }
    }
    return std::nullopt;
}

bool lacksPhase(const DataSet& data, double value, std::string_view phase) {
    // An amount of 0 needs no phase; a negative one needs it as much as a positive one.
    return value != 0 && !isPhaseCode(data, phase);
}

std::optional<FundingCell> amountWithoutPhase(const DataSet& data, const ScreenEdit& screen) {
    // Searches row by row, so the cell reported is the leftmost in the first row at fault. The
    // minimum keeps the row index within the table.
    for (int r = 1; r <= std::min(screen.shownRowCount, MaxFundingRows); ++r) {
        for (int c = 1; c <= YearColumnCount; ++c) {
            const ScreenCell& cell = screen.row(r).cell(c);
            if (lacksPhase(data, amountTextValue(cell.amountText), cell.phase))
                return FundingCell{r, c};
        }
    }
    return std::nullopt;
}

std::string amountWithoutPhaseMessage(const DataSet& data, const ScreenEdit& screen,
                                      FundingCell cell) {
    const ScreenRow& row = screen.row(cell.row);
    // The index is checked first because a row may have no fund source chosen, and the message
    // must still be built.
    std::string source =
        row.fundSourceIndex >= 1 && row.fundSourceIndex <= static_cast<int>(data.fundSources.size())
            ? data.fundSource(row.fundSourceIndex).code
            : std::string("no fund source");
    // Rows above 8 also get their number and a pointer to the Other dialog; row 9 adds " (funding
    // row 9, shown with Other)".
    std::string where = cell.row > 8
                            ? " (funding row " + std::to_string(cell.row) + ", shown with Other)"
                            : std::string();
    return "The amount " + std::string(trimBlanks(row.cell(cell.column).amountText)) + " of " +
           source + " in " + yearColumnHeading(data, cell.column) + where +
           " has no phase.  Please choose its phase, or remove the amount.";
}

// Blanks and tabs are removed wherever they stand, so "12 500" reads as 12500.
double amountTextValue(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (c != ' ' && c != '\t') compact += c;
    }
    return leadingNumber(compact);
}

int sharePercentOf(std::string_view text) {
    double percent = std::trunc(amountTextValue(text));
    if (!(percent > -1000)) return -1000;  // a NaN counts as a hopeless share too
    if (percent > 1000) return 1000;
    return static_cast<int>(percent);
}

// Only lower-case letters are turned into a phase, 'c' into "C"; an upper-case letter or any other
// key gives an empty string.
std::string phaseForKey(char key) {
    if (key >= 'a' && key <= 'z') return std::string(1, static_cast<char>(key - 'a' + 'A'));
    return {};
}

bool isPhaseCode(const DataSet& data, std::string_view text) {
    for (const Phase& phase : data.phases) {
        if (phase.code == text) return true;
    }
    return false;
}

std::optional<std::string> airQualityForType(const DataSet& data, std::string_view code) {
    for (const ProjectType& type : data.projectTypes) {
        if (type.code != code) continue;
        // A default of 2 picks the second status, and every other value the first. Nothing is
        // returned when the list is too short for that entry, just as for an unknown type code.
        int entry = type.airQualityDefault == 2 ? 2 : 1;
        if (data.airQualityStatuses.count() < entry) return std::nullopt;
        return data.airQualityStatuses.entry(entry);
    }
    return std::nullopt;
}

// The match is exact, with no trimming, and the lowest slot wins among duplicates. Slots start at
// 1, which leaves 0 free to mean not found.
int findProjectByTipNumber(const DataSet& data, std::string_view text) {
    for (int p = 1; p <= data.projectCount; ++p) {
        if (data.project(p).tipNumber() == text) return p;
    }
    return 0;
}

std::string tipNumberMissingMessage(std::string_view text) {
    return "TIP number " + std::string(text) + " doesn't exist.";
}

}  // namespace tip
