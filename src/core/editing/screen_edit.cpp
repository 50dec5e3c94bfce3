/*
 * Turns a project into the screen's plain form and back, and tells whether the two differ.
 * screenEditOf fills the picture, detectChanges sets an edited picture against the held project
 * without altering either, and commitProject overwrites the project with it. An empty text and "0"
 * both stand for no amount throughout. In comparing and committing, fields 4 to 16 and rows 9 and
 * 10 take part only when the Other buffer was edited or a project is being added.
 */
#include "editing/screen_edit.h"

#include <algorithm>
#include <cmath>

#include "editing/description.h"
#include "model/tidy_funding.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {
namespace {

// Only these two spellings are blank; "0.0" goes on as a typed amount.
bool isBlankAmount(const std::string& text) {
    return text.empty() || text == "0";
}

// Rows of the main grid in use, and rows of the Other buffer in use.
int gridRows(const ScreenEdit& screen) {
    return std::min(screen.shownRowCount, 8);
}

// A range that ends before it starts, such as rows 9 to 8, is empty and reports no change.
bool rowsChanged(const Project& project, const ScreenEdit& screen, int first, int last) {
    for (int r = first; r <= last; ++r) {
        const FundingRow& held = project.fundingRow(r);
        for (int c = 1; c <= YearColumnCount; ++c) {
            if (cellChanged(screen.row(r).cell(c), held.amount(c), held.phase(c))) return true;
        }
    }
    return false;
}

void copyRows(Project& project, const ScreenEdit& screen, int first, int last) {
    for (int r = first; r <= last; ++r) {
        FundingRow& row = project.fundingRow(r);
        const ScreenRow& shown = screen.row(r);
        row.fundSourceIndex = shown.fundSourceIndex;
        for (int c = 1; c <= YearColumnCount; ++c) {
            const ScreenCell& cell = shown.cell(c);
            // A blank cell also clears the held phase, so that no phase stays behind without an
            // amount.
            if (isBlankAmount(cell.amountText)) {
                row.amount(c) = Amount::number(0);
                row.phase(c).clear();
            } else {
                row.amount(c) = Amount::text(cell.amountText);
                row.phase(c) = cell.phase;
            }
        }
    }
}

// Text amounts keep their spelling, so a held text "1.50" shows as "1.50"; only the text "0" turns
// empty. Numbers go through formatGeneral unless they are zero.
std::string shownAmount(const Amount& amount) {
    if (amount.isText()) return amount.textValue() == "0" ? std::string() : amount.textValue();
    if (amount.isEmpty() || amount.value() == 0) return {};
    return formatGeneral(amount.value());
}

}  // namespace

ScreenEdit screenEditOf(const DataSet& data, int p) {
    return screenEditOf(data.project(p));
}

ScreenEdit screenEditOf(const Project& project) {
    ScreenEdit screen;
    screen.pin = project.field(field::pin);
    screen.projectType = project.field(field::projectType);
    screen.descriptionText = showDescription(project, DescriptionPart::Whole);
    screen.shownRowCount = project.fundingCount;
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& held = project.fundingRow(r);
        ScreenRow& row = screen.row(r);
        row.fundSourceIndex = held.fundSourceIndex;
        for (int c = 1; c <= YearColumnCount; ++c) {
            row.cell(c).amountText = shownAmount(held.amount(c));
            if (!row.cell(c).amountText.empty()) row.cell(c).phase = held.phase(c);
        }
    }
    for (int n = field::jurisdiction; n <= field::planType4; ++n)
        screen.otherField(n) = project.field(n);
    return screen;
}

bool cellChanged(const ScreenCell& screen, const Amount& held, const std::string& heldPhase) {
    // A blank cell is unchanged only when the held value is at most 0.001 and no phase is held.
    if (isBlankAmount(screen.amountText)) return held.value() > 0.001f || !heldPhase.empty();
    if (screen.phase != heldPhase) return true;
    // Held text is compared character by character: "1.5" typed over the held text "1.50" is a
    // change.
    if (held.isText()) return screen.amountText != held.textValue();
    if (held.isEmpty()) return true;
    // "1.50" over a held 1.5 is the same amount.
    std::optional<float> typed = parseAmount(screen.amountText);
    return !typed || *typed != held.value();
}

bool detectChanges(const DataSet& data, int p, const ScreenEdit& screen) {
    const Project& project = data.project(p);
    if (project.field(field::pin) != screen.pin ||
        project.field(field::projectType) != screen.projectType) {
        return true;
    }
    // The description text itself is not compared; the count of changes to it decides.
    if (screen.descriptionChanges >= 1) return true;
    if (rowsChanged(project, screen, 1, gridRows(screen))) return true;
    if (screen.otherEdited || screen.adding) {
        for (int n = field::jurisdiction; n <= field::planType4; ++n) {
            if (project.field(n) != screen.otherField(n)) return true;
        }
        if (screen.shownRowCount >= 9 &&
            rowsChanged(project, screen, 9, std::min(screen.shownRowCount, 10))) {
            return true;
        }
    }
    return false;
}

bool commitProject(DataSet& data, int p, const ScreenEdit& screen) {
    Project& project = data.project(p);
    project.field(field::pin) = screen.pin;
    project.field(field::projectType) = screen.projectType;
    copyRows(project, screen, 1, gridRows(screen));
    if (screen.otherEdited || screen.adding) {
        for (int n = field::jurisdiction; n <= field::planType4; ++n)
            project.field(n) = screen.otherField(n);
        copyRows(project, screen, 9, std::min(screen.shownRowCount, 10));
    }
    // tidyFunding gets only the project, so the copied rows and their count must be in place
    // before it runs.
    project.fundingCount = screen.shownRowCount;
    tidyFunding(project);
    // The result is kept until the division is marked, because the other fields have been written
    // even when the description was cut.
    bool fits = storeDescription(project, screen.descriptionText);
    data.markModified(project.divisionIndex);
    return fits;
}

}  // namespace tip
