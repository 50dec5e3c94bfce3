// The edit of the shown project as the screen holds it, gathered by the main window
// into a plain value: the PIN and type boxes, the funding grid (rows 1-8) and the
// Other dialog's edit buffer (fields 4-16, rows 9-10), and the description box.
// detectChanges compares it with the project; commitProject copies it in.
#pragma once

#include <array>
#include <string>

#include "model/capacities.h"
#include "model/data_set.h"
#include "text/counted.h"

namespace tip {

struct ScreenCell {
    std::string amountText;  // as typed
    std::string phase;
};

struct ScreenRow {
    int fundSourceIndex = 0;  // the position chosen in the fund-source box
    std::array<ScreenCell, YearColumnCount> cells{};
    ScreenCell& cell(int column) { return nth(cells, column); }
    const ScreenCell& cell(int column) const { return nth(cells, column); }
};

struct ScreenEdit {
    std::string pin;
    std::string projectType;
    std::string descriptionText;
    int descriptionChanges = 0;
    int shownRowCount = 0;                         // funding rows in use on the screen, 0..10
    std::array<ScreenRow, MaxFundingRows> rows{};  // rows 9 and 10 from the Other buffer
    bool otherEdited = false;
    bool adding = false;
    std::array<std::string, 13> otherFields{};  // fields 4 to 16 from the Other buffer

    ScreenRow& row(int r) { return nth(rows, r); }
    const ScreenRow& row(int r) const { return nth(rows, r); }
    std::string& otherField(int n) { return indexed(otherFields, n - 4); }
    const std::string& otherField(int n) const { return indexed(otherFields, n - 4); }
};

// The screen's picture of a project as showProject fills it: the held amounts in
// their plain text form (empty for empty or zero amounts, whose phases are not shown).
ScreenEdit screenEditOf(const DataSet& data, int p);
// The same picture of a project held outside the data set (an earlier state of it).
ScreenEdit screenEditOf(const Project& project);

// The comparison of one cell: `text` and `phase` on the screen against the held
// amount and phase.
bool cellChanged(const ScreenCell& screen, const Amount& held, const std::string& heldPhase);

// True when the screen differs from project p: PIN, type, description, any grid cell
// of the rows in use, and the Other buffer when it was edited (or a project is being
// added). A different fund source alone is no change.
bool detectChanges(const DataSet& data, int p, const ScreenEdit& screen);

// Copies the screen into project p, tidies its funding, stores its description and
// marks its division. Returns false when the description had to be cut to 21 lines.
bool commitProject(DataSet& data, int p, const ScreenEdit& screen);

}  // namespace tip
