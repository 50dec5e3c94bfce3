// The arithmetic of the main window's layouts: the font steps of the full-screen
// layout, the small-screen decision, the description box's width and place, its font
// menu, and the Screen Adjustments dialog's choices.
#include <gtest/gtest.h>

#include <map>

#include "screen/screen_geometry.h"

namespace tip {
namespace {

// A fund-source box 2 pixels taller for every point of its font above 8, from 20.
int boxHeight(int points) {
    return 20 + 2 * (points - 8);
}

TEST(ScreenLayout, TheFontsGrowUntilTheBoxIsTallEnoughForTheScreen) {
    struct Case {
        int screenHeight;
        int steps;
        bool small;
    } cases[] = {
        // 0.036 of 1024 is 36.9: heights 20, 24, 28, 32, 36 take all four steps.
        {1024, 4, false},
        // 0.036 of 800 is 28.8: after 20, 24, 28 the box of 32 stops the steps.
        {800, 3, false},
        // 0.036 of 667 is 24.01: 20 and 24 are too small, 28 stops.
        {667, 2, false},
        // 0.036 of 666 is 23.98: the first step reaches 24 and stops the second.
        {666, 1, false},
        // 0.036 of 555 is 19.98: the design font's box is tall enough already.
        {555, 0, true},
        {400, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        int steps = growthSteps(boxHeight, c.screenHeight);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(isSmallScreen(boxHeight(GridDesignPoints), c.screenHeight), c.small);
        EXPECT_EQ(fontEnlargement(steps), 2 * c.steps);
    }
}

TEST(ScreenLayout, AStepLooksAtTheBoxAsTheFontBeforeItLeftIt) {
    // Heights of an unevenly growing font: a box of exactly 0.036 of the screen stops.
    std::map<int, int> heights = {{8, 18}, {10, 36}, {12, 50}, {14, 60}, {16, 70}};
    EXPECT_EQ(growthSteps([&](int points) { return heights.at(points); }, 1000), 1);
    EXPECT_EQ(growthSteps([&](int points) { return heights.at(points); }, 500), 0);
    EXPECT_EQ(gridPointsForStep(0), 8);
    EXPECT_EQ(gridPointsForStep(4), 16);
}

TEST(ScreenLayout, UpperFontsGrowFromTheSecondStepAndStayReadable) {
    EXPECT_EQ(upperPointsForStep(9, 1), 9);
    EXPECT_EQ(upperPointsForStep(9, 3), 13);
    EXPECT_EQ(upperPointsForStep(9, 3, 2), 11);
    EXPECT_EQ(upperPointsForStep(8, 1, 3), MinimumReadablePoints);
}

TEST(ScreenLayout, FixedFractionsOfTheScreen) {
    FullScreenGeometry g = fullScreenGeometry(1280, 1024);
    EXPECT_EQ(g.buttonHeight, 36);  // 35.84
    EXPECT_EQ(g.buttonWidth, 114);  // 113.6
    EXPECT_EQ(g.buttonLeft, 1136);  // exactly
    EXPECT_EQ(g.fundSourceWidth, 163);
    EXPECT_EQ(g.yearLabelWidth, 114);
    EXPECT_EQ(g.phaseWidth, 66);   // 65.6
    EXPECT_EQ(g.amountWidth, 82);  // 81.6
    EXPECT_EQ(g.frameTop, 273);    // 273.07
    EXPECT_EQ(g.frameLeft, 16);
    EXPECT_EQ(g.frameWidth, 1234);  // 1233.6
    // Rows 1 to 8 from 300 to 600 in boxes of 30: 60 above, 45 below.
    EXPECT_EQ(frameHeight(30, 300, 600), 405);
    // A box grown from 20 to 30 pixels spreads the rows by as much.
    EXPECT_EQ(rowGapTwips(30, 20), 108);
    EXPECT_EQ(rowGapTwips(20, 20), RowGapTwips);
}

// The amount box takes what the widest amount needs from its phase box, never more,
// and never the phase box's own room.
TEST(ScreenLayout, AnAmountBoxWidensIntoItsPhaseBox) {
    struct Case {
        int amountNeeds, phaseNeeds;
        AmountAndPhaseWidths widths;
    } cases[] = {
        {70, 30, {80, 50}},    // fits its share: both keep theirs
        {80, 30, {80, 50}},    // just fits
        {100, 30, {100, 30}},  // takes 20
        {110, 30, {100, 30}},  // the phase box keeps its room
        {110, 60, {80, 50}},   // a phase box short of room already gives none
    };
    for (const Case& c : cases) {
        AmountAndPhaseWidths widths = amountAndPhaseWidths(80, 50, c.amountNeeds, c.phaseNeeds);
        EXPECT_EQ(widths.amount, c.widths.amount) << c.amountNeeds << " " << c.phaseNeeds;
        EXPECT_EQ(widths.phase, c.widths.phase) << c.amountNeeds << " " << c.phaseNeeds;
    }
}

// The rows take the height below them, up to a box height apart.
TEST(ScreenLayout, TheRowsSpreadOverTheHeightLeft) {
    EXPECT_EQ(spreadRowGap(5, 40, 70), 15);   // 70 pixels over seven gaps
    EXPECT_EQ(spreadRowGap(5, 40, 700), 40);  // never further apart than a box is tall
    EXPECT_EQ(spreadRowGap(5, 40, 3), 5);     // too little to share
    EXPECT_EQ(spreadRowGap(5, 40, -50), 5);   // the rows already pass the screen's end
    EXPECT_EQ(spreadRowGap(50, 40, 70), 50);  // a gap already wider stays
}

TEST(DescriptionModes, EnlargedWidthIsCappedByTheRoomBesideThePinBox) {
    struct Case {
        const char* what;
        int screenWidth, pinRight, okLeft, width;
    } cases[] = {
        {"room to spare: the share of the screen", 1280, 300, 1136, 608},
        {"wider screen, same share", 1920, 300, 1704, 913},
        {"narrow room: 0.98 of it", 1280, 400, 900, 490},
        {"no room at all", 800, 500, 450, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(enlargedDescriptionWidth(c.screenWidth, c.pinRight, c.okLeft), c.width);
    }
    EXPECT_EQ(descriptionPoints(DescriptionMode::PrinterFormat), 10);
    EXPECT_EQ(descriptionPoints(DescriptionMode::Enlarged), 12);
    EXPECT_EQ(descriptionPoints(DescriptionMode::Largest), 15);
}

TEST(DescriptionModes, CentredBetweenPinBoxAndOkUnlessThatOverlapsThePinBox) {
    struct Case {
        const char* what;
        int pinRight, okLeft, width, left;
    } cases[] = {
        {"centred", 300, 1100, 400, 500},
        {"odd room rounds left", 300, 1101, 400, 500},
        {"just fits", 300, 700, 400, 300},
        {"wider than the room: 0.01 of the screen right of it", 300, 600, 400, 313},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(centreDescription(c.pinRight, c.okLeft, c.width, 1280), c.left);
    }
}

TEST(DescriptionModes, TheMenuItemSwitchesBetweenPrinterFormatAndTheLastLargerSize) {
    EXPECT_STREQ(descriptionMenuCaption(10), "Increase Font Size");
    EXPECT_STREQ(descriptionMenuCaption(8), "Increase Font Size");
    EXPECT_STREQ(descriptionMenuCaption(12), "Show Printer Format");
    EXPECT_STREQ(descriptionMenuCaption(10.5), "Show Printer Format");
    struct Case {
        const char* what;
        double points;
        std::optional<double> before;
        DescriptionMode mode;
    } cases[] = {
        {"first time", 10, std::nullopt, DescriptionMode::Enlarged},
        {"back to enlarged", 10, 12, DescriptionMode::Enlarged},
        {"back to largest", 10, 15, DescriptionMode::Largest},
        {"enlarged to printer format", 12, std::nullopt, DescriptionMode::PrinterFormat},
        {"largest to printer format", 15, 12, DescriptionMode::PrinterFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toggledDescriptionMode(c.points, c.before), c.mode);
    }
}

TEST(ScreenAdjustments, OpeningOptionFollowsTheDescriptionFont) {
    EXPECT_EQ(descriptionOptionFor(8), DescriptionMode::PrinterFormat);
    EXPECT_EQ(descriptionOptionFor(10), DescriptionMode::PrinterFormat);
    EXPECT_EQ(descriptionOptionFor(10.5), DescriptionMode::Enlarged);
    EXPECT_EQ(descriptionOptionFor(12), DescriptionMode::Enlarged);
    EXPECT_EQ(descriptionOptionFor(12.5), DescriptionMode::Largest);
    EXPECT_EQ(descriptionOptionFor(15), DescriptionMode::Largest);
}

TEST(ScreenAdjustments, ClicksAddUpTwoPointsEachUntilApplied) {
    AmountFontIncrement increment;
    increment.increase();
    increment.increase();
    EXPECT_EQ(increment.take(), 4);
    EXPECT_EQ(increment.take(), 0);
    increment.increase();
    increment.decrease();
    increment.decrease();
    EXPECT_EQ(increment.take(), -2);
}

}  // namespace
}  // namespace tip
