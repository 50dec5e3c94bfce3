// The main window's two layouts: the normal window at its design size and fonts, and
// the full-screen layout of a maximised window, whose controls take fixed shares of
// the screen and whose fonts grow until the funding grid's rows suit the screen. It
// follows the window's maximising and restoring, keeps the window state for state.def,
// places the window from position.def, and sets the description box's modes.
#pragma once

#include <QObject>
#include <QSize>

#include "screen/screen_geometry.h"

class QMainWindow;

namespace tip::gui {

class BusyNotice;
class ProjectEditor;
struct Workspace;

class ScreenLayout : public QObject {
    Q_OBJECT

  public:
    // `window`, `editor`, `workspace` and `busy` must outlive the layout.
    ScreenLayout(QMainWindow& window, ProjectEditor& editor, Workspace& workspace,
                 BusyNotice& busy);

    // The layout part of start-up: notes the design fonts, decides whether the screen is
    // small, and lays the window out maximised (when state.def says so or the screen is
    // small) or normal at the place of position.def.
    void startUp();
    void layoutNormal();
    void layoutFullScreen();
    // The window was minimised, maximised or restored; `oldState` is the state it left.
    void onMainWindowResize(Qt::WindowStates oldState);

    bool smallScreen() const { return smallScreen_; }
    int growthStep() const { return growthStep_; }
    // The size of the normal window: the design size, or what the controls need when
    // that is more.
    QSize normalDesignSize() const { return normalDesignSize_; }
    // setDescriptionMode, for the layout the window has now.
    void setDescriptionMode(DescriptionMode mode);
    double descriptionPoints() const;
    // The Screen Adjustments' Apply: every amount box's font `points` larger (smaller
    // when negative), as tall as the fund-source boxes.
    void changeAmountFont(int points);
    bool amountsDifferInHeight() const;
    // position.def for the window's place now.
    void writePosition() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void maximise(bool fromMinimised);
    void restore(bool fromMinimised);
    void applyPosition();
    void setUpperFonts(int points, int previousPoints);
    void setButtonSizes(int width, int height);
    void setWindowMargins(int left, int right);
    void placeDescription();
    int gridBoxHeight(int points) const;
    int screenWidth() const;
    int screenHeight() const;
    int twipsToPixels(int twips) const;

    QMainWindow& window_;
    ProjectEditor& editor_;
    Workspace& workspace_;
    BusyNotice& busy_;
    int designPoints_ = 9;
    QSize normalDesignSize_;
    bool smallScreen_ = false;
    int growthStep_ = 0;
    bool fullScreen_ = false;
    bool mouseMoved_ = false;
    bool maximisedBefore_ = false;
    bool positionApplied_ = false;
};

}  // namespace tip::gui
