/*
 * Switches the main window between a normal and a full-screen arrangement by setting fonts,
 * margins and fixed sizes on the editor's own widgets. startUp must run first: it records the
 * design font and the normal size that the later layouts rely on. After that onMainWindowResize
 * sends state changes to maximise or restore, which remember the state for the settings and call
 * the matching layout. Sizes are measured from live widgets, so the order of setting fonts,
 * activating layouts and reading size hints matters throughout.
 */
#include "presentation/screen_layout.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cmath>

#include "app/busy_notice.h"
#include "app/readable_font.h"
#include "app/workspace.h"
#include "editing/amount_box.h"
#include "editing/description_box.h"
#include "editing/funding_grid.h"
#include "editing/project_editor.h"
#include "storage/settings_files.h"

namespace tip::gui {
namespace {

const char* const PleaseWait = "Please wait momentarily.";
// The normal window's design size in 1/1440 inch.
constexpr int NormalWidthTwips = 9700;
// Integer arithmetic makes this 6303. At 96 dots per inch the design size comes to 647 by 420
// pixels.
constexpr int NormalHeightTwips = 6120 * 103 / 100;

// The largest size up to `points` at which `text` fits `room` pixels in `widget`'s font.
int pointsThatFit(const QWidget* widget, const QString& text, int room, int points) {
    // Tries one point less at a time. The loop ends at MinimumReadablePoints without measuring it,
    // so at that size the text may still be wider than the room; a starting size at or below the
    // minimum comes back unchanged.
    QFont font = widget->font();
    for (; points > MinimumReadablePoints; --points) {
        font.setPointSize(points);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) break;
    }
    return points;
}

}  // namespace

ScreenLayout::ScreenLayout(QMainWindow& window, ProjectEditor& editor, Workspace& workspace,
                           BusyNotice& busy)
    : QObject(&window), window_(window), editor_(editor), workspace_(workspace), busy_(busy) {
    window_.installEventFilter(this);
    // The description box gets two callbacks: one works out its enlarged width from the room
    // between the PIN and OK controls, the other centres it. Both read the layout's state when
    // called, so they follow a switch between the two arrangements. The centring argument is one
    // hundredth of the screen's width, 19 pixels on a screen 1920 wide.
    DescriptionBox* description = editor_.description();
    description->setPlacement(
        [this] {
            // In the normal arrangement the design width stands in for the window's width, which
            // the window system may still be changing.
            int editorWidth = fullScreen_ ? window_.width() : normalDesignSize_.width();
            QMargins margins = window_.centralWidget()->layout()->contentsMargins();
            auto [pinRight, okLeft] =
                editor_.descriptionRoom(editorWidth - margins.left() - margins.right());
            return enlargedDescriptionWidth(screenWidth(), pinRight, okLeft);
        },
        [this] { editor_.centreDescription(static_cast<int>(std::lround(0.01 * screenWidth()))); });
}

int ScreenLayout::screenWidth() const {
    return window_.screen()->availableGeometry().width();
}
int ScreenLayout::screenHeight() const {
    return window_.screen()->availableGeometry().height();
}
// There are 1440 twips to the inch, so at 96 dots per inch 15 twips make one pixel. The vertical
// resolution serves for both directions, here and in writePosition, which keeps the two
// conversions inverse to each other apart from rounding.
int ScreenLayout::twipsToPixels(int twips) const {
    return static_cast<int>(std::lround(twips * window_.logicalDpiY() / 1440.0));
}

// Measures on the real first fund-source box, so that its style and contents count, by lending it
// the font and then putting the old one back. Without that last step a mere measurement would
// change the grid.
int ScreenLayout::gridBoxHeight(int points) const {
    QComboBox* box = editor_.grid()->fundSourceBox(1);
    QFont kept = box->font();
    setReadablePoints(box, points);
    int height = box->sizeHint().height();
    box->setFont(kept);
    return height;
}

// ---- start-up --------------------------------------------------------------------------

void ScreenLayout::startUp() {
    // pointSize() is -1 for a font whose size was set in pixels; 9 points is used then.
    designPoints_ = editor_.divisionLabel()->font().pointSize();
    if (designPoints_ <= 0) designPoints_ = 9;
    // The style's own sizes are in place before anything is measured.
    window_.ensurePolished();
    smallScreen_ = isSmallScreen(gridBoxHeight(GridDesignPoints), screenHeight());
    layoutNormal();
    // The normal size has to be read from the normal arrangement, with its layout activated,
    // before any maximising; restore goes back to this size.
    window_.layout()->activate();
    normalDesignSize_ = window_.sizeHint().expandedTo(
        QSize(twipsToPixels(NormalWidthTwips), twipsToPixels(NormalHeightTwips)));
    // On this path positionApplied_ stays false, so the saved place is applied by the first
    // restore instead.
    if (smallScreen_ || workspace_.data.settings.startWindowState == WindowState::Maximized) {
        window_.setWindowState(Qt::WindowMaximized);
        return;
    }
    window_.resize(normalDesignSize_);
    placeDescription();
    applyPosition();
}

// The flag is set even when there is no saved position, so the file is looked up once and later
// restores leave the window where it is.
void ScreenLayout::applyPosition() {
    positionApplied_ = true;
    auto position = readWindowPosition(workspace_.environment.dataDirectory);
    if (!position) return;
    // A place written on a larger screen would leave the window out of reach.
    QRect screen = window_.screen()->availableGeometry();
    // At least about 100 pixels stay reachable: on a screen 1920 wide starting at 0, right() is
    // 1919 and the left edge is held to 1819 at most. Negative places become 0.
    int left = std::min(twipsToPixels(position->left), screen.right() - 100);
    int top = std::min(twipsToPixels(position->top), screen.bottom() - 100);
    window_.move(std::max(left, 0), std::max(top, 0));
}

void ScreenLayout::writePosition() const {
    QPoint place = window_.pos();
    auto twips = [this](int pixels) {
        return static_cast<int>(std::lround(pixels * 1440.0 / window_.logicalDpiY()));
    };
    // The top comes before the left in this file, hence y before x.
    writeSettingFile(workspace_.environment.dataDirectory, "position.def",
                     positionDefBytes({twips(place.y()), twips(place.x())}));
}

// ---- following the window's state ------------------------------------------------------

bool ScreenLayout::eventFilter(QObject* watched, QEvent* event) {
    // Only takes note of the pointer and passes the event on. The flag is not reset; maximise
    // needs it before it shows its notice, so a window maximised before the pointer has reached it
    // shows none.
    if (watched == &window_ &&
        (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove))
        mouseMoved_ = true;
    return QObject::eventFilter(watched, event);
}

void ScreenLayout::onMainWindowResize(Qt::WindowStates oldState) {
    Qt::WindowStates state = window_.windowState();
    // Minimising keeps the present arrangement, so coming back can reuse it.
    if (state & Qt::WindowMinimized) return;
    bool fromMinimised = (oldState & Qt::WindowMinimized) != 0;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        maximise(fromMinimised);
    } else {
        restore(fromMinimised);
    }
}

void ScreenLayout::maximise(bool fromMinimised) {
    if (fromMinimised && fullScreen_) return;  // laid out already
    bool notice = mouseMoved_ && !fromMinimised;
    if (notice) busy_.showText(PleaseWait);
    // On a small screen startUp forces the maximised state, so it is not recorded as the user's
    // choice; restore makes the same exception.
    if (!smallScreen_) workspace_.data.settings.startWindowState = WindowState::Maximized;
    maximisedBefore_ = true;
    layoutFullScreen();
    if (notice) busy_.closeNotice();
    // Without a window manager nothing gives a maximised window the screen: it takes it
    // itself once a manager would have had its turn.
    QTimer::singleShot(200, this, [this] {
        // The window may have been restored during the wait. The screen is taken only if the
        // window is below nine tenths of its height, for example under 972 pixels on a screen 1080
        // high.
        if (!(window_.windowState() & Qt::WindowMaximized)) return;
        QRect screen = window_.screen()->availableGeometry();
        if (window_.height() < screen.height() * 9 / 10) window_.setGeometry(screen);
    });
}

void ScreenLayout::restore(bool fromMinimised) {
    // Must be worked out before applyPosition sets its flag: the first restore after a maximised
    // start then shows no notice.
    bool notice = positionApplied_ && maximisedBefore_ && !fromMinimised;
    if (notice) busy_.showText(PleaseWait);
    if (!smallScreen_) workspace_.data.settings.startWindowState = WindowState::Normal;
    layoutNormal();
    window_.resize(normalDesignSize_);
    placeDescription();
    if (!positionApplied_) applyPosition();
    // The window system hands the restored window its last normal size after this
    // change; the design size follows it.
    QTimer::singleShot(0, this, [this] {
        // The user may have maximised or minimised the window again before this runs; resizing
        // then would disturb the new state.
        if (fullScreen_ || window_.windowState() != Qt::WindowNoState) return;
        window_.resize(normalDesignSize_);
        placeDescription();
    });
    if (notice) busy_.closeNotice();
}

// ---- the two layouts -------------------------------------------------------------------

void ScreenLayout::setUpperFonts(int points, int previousPoints) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             editor_.divisionLabel(), editor_.divisions(), editor_.tipNumberLabel(),
             editor_.tipNumbers(), editor_.pinLabel(), editor_.pin(), editor_.typeLabel(),
             editor_.types(), editor_.description()->label(), editor_.ok(), editor_.cancel(),
             editor_.other(), editor_.next()}) {
        setReadablePoints(w, points);
    }
    setReadablePoints(editor_.previous(), previousPoints);
}

// A positive width fixes the buttons at that size; zero lets the layout size them again.
void ScreenLayout::setButtonSizes(int width, int height) {
    for (QPushButton* b :
         {editor_.ok(), editor_.cancel(), editor_.other(), editor_.next(), editor_.previous()}) {
        if (width > 0) {
            // A caption larger than its button gives way to a smaller font.
            int padding = b->sizeHint().width() - b->fontMetrics().horizontalAdvance(b->text());
            // The padding is what the button needs beyond its caption: with a width of 80 and 20
            // of padding, the caption must fit 60 pixels. The fonts must be set beforehand, since
            // the search starts from the present size and only goes down.
            setReadablePoints(b,
                              pointsThatFit(b, b->text(), width - padding, b->font().pointSize()));
            b->setFixedSize(width, std::max(height, b->minimumSizeHint().height()));
        } else {
            // setFixedSize sets both limits, so both have to be lifted.
            b->setMinimumSize(0, 0);
            b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
}

void ScreenLayout::setWindowMargins(int left, int right) {
    QLayout* layout = window_.centralWidget()->layout();
    QMargins margins = layout->contentsMargins();
    if (left < 0) {
        // Margins of -1 hand the choice back to the style. The other branch changes only the sides
        // and keeps top and bottom.
        layout->setContentsMargins(-1, -1, -1, -1);
    } else {
        layout->setContentsMargins(left, margins.top(), right, margins.bottom());
    }
}

void ScreenLayout::placeDescription() {
    // The pending layout is settled first, because the refit depends on where the neighbouring
    // controls stand; centring comes last, since it depends on the new width.
    window_.layout()->activate();
    editor_.description()->refitWidth();
    editor_.centreDescription(static_cast<int>(std::lround(0.01 * screenWidth())));
}

// Lifts the fixed sizes, margins and fonts that layoutFullScreen sets on the same widgets; a new
// limit set there needs its release here. The window itself is not resized: the callers do that
// and then call placeDescription.
void ScreenLayout::layoutNormal() {
    fullScreen_ = false;
    editor_.description()->hideHint();  // it stands where the description stood
    setWindowMargins(-1, -1);
    setUpperFonts(designPoints_, designPoints_ - 3);
    setButtonSizes(0, 0);
    FundingGrid* grid = editor_.grid();
    grid->setGridFonts(GridDesignPoints, GridDesignPoints, GridDesignPoints, GridDesignPoints);
    grid->setCellSizes(std::nullopt);
    grid->setMinimumWidth(0);
    editor_.upperPart()->setMinimumHeight(0);
    editor_.upperPart()->setMaximumHeight(QWIDGETSIZE_MAX);
    grid->setFont(QFont());  // the caption in the window's own font
    DescriptionBox* description = editor_.description();
    description->setEnlargement(0);
    description->textBox()->setMaximumHeight(160);
    // The description at the width of the printer format until the window has its size.
    description->setFixedWidth(description->printerWidth());
}

void ScreenLayout::layoutFullScreen() {
    fullScreen_ = true;
    editor_.description()->hideHint();
    int w = screenWidth();
    int h = screenHeight();
    int designHeight = gridBoxHeight(GridDesignPoints);
    // The step is found by measuring real box heights at trial sizes against the screen's height.
    // The grid takes its font from this step as it is, while the labels and buttons above use at
    // least step 1, so they follow the first step even when the grid does not grow.
    growthStep_ = growthSteps([this](int points) { return gridBoxHeight(points); }, h);
    workspace_.fontEnlargement = fontEnlargement(growthStep_);
    int points = gridPointsForStep(growthStep_);
    int upper = upperPointsForStep(designPoints_, std::max(growthStep_, 1));
    FullScreenGeometry g = fullScreenGeometry(w, h);

    // The right margin is what remains beyond the button column: with a screen of 1920, buttons at
    // 1700 and a width of 150, it is 70.
    setWindowMargins(g.frameLeft, std::max(0, w - g.buttonLeft - g.buttonWidth));
    setUpperFonts(upper, upperPointsForStep(designPoints_, std::max(growthStep_, 1), 2));
    setButtonSizes(g.buttonWidth, g.buttonHeight);

    FundingGrid* grid = editor_.grid();
    grid->setGridFonts(points, points, points, points);
    AmountBox* amount = grid->amountBox(1, 1);
    AmountAndPhaseWidths widths = amountAndPhaseWidths(
        g.amountWidth, g.phaseWidth, amount->widthFor(AmountBox::WidestAmount, amount->font()),
        grid->phaseBox(1, 1)->minimumSizeHint().width());
    // The widest amount fits whole, in a smaller font when the screen is narrow.
    int amountPoints =
        pointsThatFit(amount, AmountBox::WidestAmount,
                      widths.amount - amount->widthFor(QString(), amount->font()), points);
    grid->setAmountPoints(amountPoints);
    // Read only after the fonts are set, since the row height and the gap below follow from the
    // enlarged box.
    int boxHeight = grid->fundSourceBox(1)->sizeHint().height();
    FundingGrid::CellSizes cells;
    cells.fundSourceWidth = g.fundSourceWidth;
    cells.amountWidth = widths.amount;
    cells.phaseWidth = widths.phase;
    cells.yearLabelWidth = g.yearLabelWidth;
    cells.height = boxHeight;
    cells.rowSpacing = twipsToPixels(rowGapTwips(boxHeight, designHeight));
    // The width left over is split between the two sides: a frame of 1800 with 1700 used gives 100
    // / 2 - 6 = 44 for each. A frame with nothing to spare gets 0.
    int used = g.fundSourceWidth + YearColumnCount * (g.amountWidth + g.phaseWidth);
    // The frame's own border and a little air stay inside the frame's width.
    cells.sideMargin = std::max(0, (g.frameWidth - used) / 2 - 6);
    grid->setCellSizes(cells);
    // Uneven amount boxes show only once the cells have their sizes, so the test follows
    // setCellSizes; the amounts then go two points down.
    if (grid->amountsWavy()) grid->setAmountPoints(amountPoints - 2);
    grid->setMinimumWidth(g.frameWidth);

    // The frame's caption and the description grow with the labels above them.
    setReadablePoints(grid, upper);
    DescriptionBox* description = editor_.description();
    // The enlargement is a difference in points: labels grown from 9 to 12 give 3.
    description->setEnlargement(upper - designPoints_);
    description->textBox()->setMaximumHeight(QWIDGETSIZE_MAX);
    description->setFixedWidth(description->printerWidth());
    // The frame stands at a fixed share of the screen's height below the window's top.
    window_.layout()->activate();
    QWidget* upperPart = editor_.upperPart();
    int upperTop = upperPart->mapTo(&window_, QPoint(0, 0)).y();
    int spacing = editor_.layout()->spacing();
    // Chosen so that the grid starts at frameTop: with frameTop 300, the upper part at 30 and a
    // spacing of 6, the height is 264. If its contents need more, they win and the grid starts
    // lower.
    upperPart->setFixedHeight(
        std::max(upperPart->minimumSizeHint().height(), g.frameTop - upperTop - spacing));
    // The rows use the screen's height below them, a box height left free at its foot
    // (for the window's own title, where a window manager gives it one).
    int frameBottom =
        std::max(g.frameTop, upperTop + upperPart->height() + spacing) + grid->sizeHint().height();
    // The first setCellSizes had to come before this, because frameBottom includes the grid's
    // height with the original gap. A screen of 1080 with boxes of 30 and a frame ending at 900
    // leaves 150 pixels to spread over the rows.
    cells.rowSpacing = spreadRowGap(cells.rowSpacing, boxHeight, h - boxHeight - frameBottom);
    grid->setCellSizes(cells);
    placeDescription();
}

// ---- the description and the amounts ---------------------------------------------------

void ScreenLayout::setDescriptionMode(DescriptionMode mode) {
    editor_.description()->setDescriptionMode(mode);
}

double ScreenLayout::descriptionPoints() const {
    return editor_.description()->points();
}

// The first amount box stands for all of them as the present size, and the change is added to it:
// 10 points with -2 asks for 8. Heights are matched afterwards, since the new font alters them.
void ScreenLayout::changeAmountFont(int points) {
    FundingGrid* grid = editor_.grid();
    grid->setAmountPoints(grid->amountBox(1, 1)->font().pointSize() + points);
    grid->matchAmountHeights();
}

bool ScreenLayout::amountsDifferInHeight() const {
    return editor_.grid()->amountsWavy();
}

}  // namespace tip::gui
