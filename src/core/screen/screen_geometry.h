// The arithmetic of the main window's two layouts: how far the full-screen layout
// grows the fonts, the fixed fractions of the screen it places the controls at, the
// width and place of the description box in its three modes, the caption and the
// switch of the description's font menu, and the choices of the Screen Adjustments
// dialog. Pure functions of sizes in pixels and fonts in points, no window system.
#pragma once

#include <functional>
#include <optional>

namespace tip {

// The font size of the funding grid in the normal layout.
constexpr int GridDesignPoints = 8;
// The most font steps the full-screen layout takes, and the share of the screen's
// height a fund-source box reaches before the steps stop.
constexpr int MaxGrowthSteps = 4;
constexpr double TallBoxFraction = 0.036;
// No font the layouts compute goes below this size: smaller text cannot be read.
constexpr int MinimumReadablePoints = 7;

// The full-screen layout's controls as fractions of the screen.
constexpr double ButtonHeightFraction = 0.035;
constexpr double ButtonWidthFraction = 0.08875;
constexpr double ButtonLeftFraction = 0.8875;
constexpr double FundSourceWidthFraction = 0.1275;
constexpr double YearLabelWidthFraction = 0.0890625;
constexpr double PhaseWidthFraction = 0.05125;
constexpr double AmountWidthFraction = 0.06375;
constexpr double FrameTopFraction = 0.266666;
constexpr double FrameLeftFraction = 0.0125;
constexpr double FrameWidthFraction = 0.96375;
// The gap between two fund-source rows in 1/1440 inch at the design font.
constexpr int RowGapTwips = 72;

// A screen is small when the first fund-source box, at the design font, is already
// at least TallBoxFraction of the screen's height tall; such a screen always shows the
// full-screen layout. REQUIRES: screenHeight > 0.
bool isSmallScreen(int boxHeight, int screenHeight);

// The growth steps the full-screen layout takes: steps 1, 2, ... MaxGrowthSteps, each
// setting the grid's font to gridPointsForStep(i), stopping before a step once the box
// is TallBoxFraction of the screen tall. `boxHeight` gives the fund-source box's height
// at a font size. 0 on a small screen.
int growthSteps(const std::function<int(int points)>& boxHeight, int screenHeight);
// The grid's font at growth step `step` (GridDesignPoints at step 0).
int gridPointsForStep(int step);
// The font of the upper part's labels, lists and buttons at growth step `step` >= 1:
// their design size `designPoints` plus 2 for every step after the first; `smaller`
// points less for the Previous button. Never below MinimumReadablePoints.
int upperPointsForStep(int designPoints, int step, int smaller = 0);
// What the fonts of other windows that scale with the screen add: 2 per step.
int fontEnlargement(int step);
// The gap between fund-source rows once a font change made the box `newHeight` tall
// instead of `oldHeight`, in 1/1440 inch. REQUIRES: oldHeight > 0.
int rowGapTwips(int newHeight, int oldHeight);

// The full-screen layout's fixed sizes and places in pixels, for a screen of the size.
struct FullScreenGeometry {
    int buttonWidth, buttonHeight, buttonLeft;
    int fundSourceWidth, yearLabelWidth, phaseWidth, amountWidth;
    int frameTop, frameLeft, frameWidth;
};
FullScreenGeometry fullScreenGeometry(int screenWidth, int screenHeight);
// The widths of an amount box and of its phase box, out of the pair's shares of the
// screen (`amountWidth` and `phaseWidth`): the amount box takes from its phase box the
// width `amountNeeds` (the widest amount at the grid's font) asks beyond its share, as
// long as the phase box keeps `phaseNeeds` (its code and its arrow). A phase box
// holds one letter; an amount of five digits and three decimals cut would be a wrong
// figure.
struct AmountAndPhaseWidths {
    int amount, phase;
};
AmountAndPhaseWidths amountAndPhaseWidths(int amountWidth, int phaseWidth, int amountNeeds,
                                          int phaseNeeds);
// The gap between fund-source rows that spreads the eight rows over `freeHeight` more
// pixels of the screen below them: the free height shared among the seven gaps, no
// gap wider than a box is tall (`boxHeight`) nor narrower than `gap`.
int spreadRowGap(int gap, int boxHeight, int freeHeight);
// The frame's height for rows of boxes `boxHeight` tall, from two box heights above
// the top of row 1 to one and a half below the bottom of the last row.
int frameHeight(int boxHeight, int firstRowTop, int lastRowBottom);

// How the description box is shown.
enum class DescriptionMode { PrinterFormat, Enlarged, Largest };
// The box's font in the mode: 10, 12 or 15 points.
int descriptionPoints(DescriptionMode mode);
// The box's width when enlarged or largest: 0.4756410256410256 of the screen's width,
// but never more than 0.98 of the room between the PIN box's right edge and the OK
// button's left edge (never less than 0).
int enlargedDescriptionWidth(int screenWidth, int pinRight, int okLeft);
// The left edge of a description box `width` wide, centred between the PIN box's right
// edge and the OK button's left edge; when that would overlap the PIN box, 0.01 of the
// screen's width right of it.
int centreDescription(int pinRight, int okLeft, int width, int screenWidth);

// The font menu's one item: "Increase Font Size" while the box's font is at most 10
// points (printer format), "Show Printer Format" when it is larger.
const char* descriptionMenuCaption(double points);
// The mode the item switches to from a box at `points`: printer format from a larger
// font; from printer format the size used before it, largest when that was above 12
// points, enlarged otherwise and the first time.
DescriptionMode toggledDescriptionMode(double points, std::optional<double> pointsBefore);
// The description option the Screen Adjustments dialog selects for a box at `points`:
// printer format up to 10, enlarged up to 12, largest above.
DescriptionMode descriptionOptionFor(double points);

// The amount font change the Screen Adjustments dialog collects until Apply, 2 points
// a click.
class AmountFontIncrement {
  public:
    void increase() { points_ += 2; }
    void decrease() { points_ -= 2; }
    int points() const { return points_; }
    // What Apply adds to each amount box's font; the increment starts again from 0.
    int take();

  private:
    int points_ = 0;
};

}  // namespace tip
