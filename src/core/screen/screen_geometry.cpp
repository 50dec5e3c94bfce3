/*
 * Works out pixel sizes and font points from the screen's size and measured boxes. growthSteps
 * asks its callback for box heights to find a step count, which is the step that
 * gridPointsForStep, upperPointsForStep and fontEnlargement take. The description functions turn a
 * font size into a mode and a mode into a size. No state is kept here between calls except in
 * AmountFontIncrement.
 */
#include "screen/screen_geometry.h"

#include <algorithm>
#include <cmath>

namespace tip {
namespace {

int fraction(double share, int length) {
    return static_cast<int>(std::lround(share * length));
}

}  // namespace

bool isSmallScreen(int boxHeight, int screenHeight) {
    return static_cast<double>(boxHeight) / screenHeight >= TallBoxFraction;
}

// The height is measured before a step is taken, so the last step may pass the limit. On a
// 768-pixel screen the limit is 27.6: with boxes of 25 pixels at 8 points and 28 at 10, the result
// is 1.
int growthSteps(const std::function<int(int points)>& boxHeight, int screenHeight) {
    int steps = 0;
    while (steps < MaxGrowthSteps &&
           !isSmallScreen(boxHeight(gridPointsForStep(steps)), screenHeight)) {
        ++steps;
    }
    return steps;
}

int gridPointsForStep(int step) {
    return GridDesignPoints + 2 * step;
}

int upperPointsForStep(int designPoints, int step, int smaller) {
    return std::max(MinimumReadablePoints, designPoints + 2 * (step - 1) - smaller);
}

int fontEnlargement(int step) {
    return 2 * step;
}

int rowGapTwips(int newHeight, int oldHeight) {
    return static_cast<int>(std::lround(RowGapTwips * static_cast<double>(newHeight) / oldHeight));
}

FullScreenGeometry fullScreenGeometry(int w, int h) {
    return FullScreenGeometry{
        fraction(ButtonWidthFraction, w),    fraction(ButtonHeightFraction, h),
        fraction(ButtonLeftFraction, w),     fraction(FundSourceWidthFraction, w),
        fraction(YearLabelWidthFraction, w), fraction(PhaseWidthFraction, w),
        fraction(AmountWidthFraction, w),    fraction(FrameTopFraction, h),
        fraction(FrameLeftFraction, w),      fraction(FrameWidthFraction, w),
    };
}

AmountAndPhaseWidths amountAndPhaseWidths(int amountWidth, int phaseWidth, int amountNeeds,
                                          int phaseNeeds) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // Shares 65 and 52 with needs 80 and 40 move 12 pixels, not 15, giving 77 and 40.
    int taken = std::clamp(amountNeeds - amountWidth, 0, std::max(0, phaseWidth - phaseNeeds));
    return {amountWidth + taken, phaseWidth - taken};
}

int spreadRowGap(int gap, int boxHeight, int freeHeight) {
    constexpr int Gaps = 7;
    // The outer max comes last, so a gap already wider than the box stays as it is.
    return std::max(gap, std::min(gap + std::max(freeHeight, 0) / Gaps, boxHeight));
}

int frameHeight(int boxHeight, int firstRowTop, int lastRowBottom) {
    // Adding 1 before halving rounds one and a half boxes up: a height of 21 gives 32.
    return lastRowBottom - firstRowTop + 2 * boxHeight + (3 * boxHeight + 1) / 2;
}

int descriptionPoints(DescriptionMode mode) {
    switch (mode) {
        case DescriptionMode::PrinterFormat:
            return 10;
        case DescriptionMode::Enlarged:
            return 12;
        case DescriptionMode::Largest:
            return 15;
    }
    return 10;
}

int enlargedDescriptionWidth(int screenWidth, int pinRight, int okLeft) {
    int wanted = static_cast<int>(0.4756410256410256 * screenWidth);
    int room = static_cast<int>(0.98 * (okLeft - pinRight));
    return std::max(0, std::min(wanted, room));
}

int centreDescription(int pinRight, int okLeft, int width, int screenWidth) {
    int left = pinRight + (okLeft - pinRight - width) / 2;
    if (left < pinRight) left = pinRight + fraction(0.01, screenWidth);
    return left;
}

const char* descriptionMenuCaption(double points) {
    return points <= 10 ? "Increase Font Size" : "Show Printer Format";
}

DescriptionMode toggledDescriptionMode(double points, std::optional<double> pointsBefore) {
    if (points > 10) return DescriptionMode::PrinterFormat;
    // With no earlier size the left side is false, so the first switch gives Enlarged.
    return pointsBefore && *pointsBefore > 12 ? DescriptionMode::Largest
                                              : DescriptionMode::Enlarged;
}

DescriptionMode descriptionOptionFor(double points) {
    if (points <= 10) return DescriptionMode::PrinterFormat;
    return points <= 12 ? DescriptionMode::Enlarged : DescriptionMode::Largest;
}

int AmountFontIncrement::take() {
    int points = points_;
    points_ = 0;
    return points;
}

}  // namespace tip
