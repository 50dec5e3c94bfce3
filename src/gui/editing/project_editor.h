// The project editor: the boxes of the main window where one project is edited in
// place (division, TIP number, PIN, type, the description box), the funding grid of
// rows 1 to 8, and the OK, Cancel, Other, Previous and Next buttons. It shows a
// project's values and gathers what the screen holds; what a choice or a button means
// for the edit is decided by the EditFlow that drives it.
#pragma once

#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <utility>

#include "editing/edit_session.h"
#include "editing/screen_edit.h"
#include "model/data_set.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QLayout;

namespace tip::gui {

class DescriptionBox;
class FundingGrid;
class Prompter;

class ProjectEditor : public QWidget {
    Q_OBJECT

  public:
    ProjectEditor(DataSet& dataSet, EditSession& session, Prompter& prompter,
                  QWidget* parent = nullptr);

    QComboBox* divisions() const { return listDiv_; }
    QComboBox* tipNumbers() const { return listTipNum_; }
    QLineEdit* pin() const { return listPin_; }
    QComboBox* types() const { return listType_; }
    FundingGrid* grid() const { return grid_; }
    DescriptionBox* description() const { return description_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* cancel() const { return cancel_; }
    QPushButton* other() const { return other_; }
    QPushButton* next() const { return next_; }
    QPushButton* previous() const { return previous_; }
    QLabel* divisionLabel() const { return labelDiv_; }
    QLabel* tipNumberLabel() const { return labelTipNum_; }
    QLabel* pinLabel() const { return labelPin_; }
    QLabel* typeLabel() const { return labelType_; }
    // The upper part: the project's boxes, the description and the buttons.
    QWidget* upperPart() const { return upper_; }
    // centreDescription: the description box centred between the PIN box's right edge
    // and OK's left edge, never nearer the PIN box than `minimumGap` pixels.
    void centreDescription(int minimumGap);
    // The PIN box's right edge and OK's left edge in the editor, when the editor is
    // `width` wide: the project's boxes keep to the left, the buttons to the right.
    std::pair<int, int> descriptionRoom(int width) const;

    // A data set was read: the division list, the grid's tables and fonts, and an empty
    // TIP list; the description hints come from `dataDirectory`.
    void fillLists(const std::filesystem::path& dataDirectory);
    // The TIP numbers of the chosen division in listing order; rebuilt only when they
    // change, so that choosing the same division again keeps the list as it is.
    void fillTipNumbers();
    // The project types of the data set, rebuilt only when they change.
    void fillTypes();
    // The values of `project`, which the screen now holds.
    void showValues(int project);
    // The PIN, type, description and funding rows of `screen` in the boxes of the
    // project on the screen, its description unchanged as far as the session counts.
    // False when the type box has no entry for the screen's project type (left empty).
    bool showScreen(const ScreenEdit& screen);
    // The PIN and description boxes emptied, as a division is chosen.
    void clearValues();
    void setProjectControlsEnabled(bool enabled);
    void setTipNumbersEnabled(bool enabled);
    // The screen's edit of the current project; `otherBuffer` is the Other dialog's
    // confirmed edit, standing for fields 4 to 16 and rows 9 and 10 when it was made.
    ScreenEdit gatherScreen(const ScreenEdit& otherBuffer) const;
    // Focus that the window itself puts into the TIP number box arrives there even
    // while a message box still holds the activation and no focus event comes; the
    // rules of arriving focus (`tipFocusArrived`) apply all the same.
    void focusTipNumbers();

  signals:
    void tipFocusArrived();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build();
    void buildTopRow();
    void buildButtons();

    DataSet& data_;
    EditSession& session_;
    Prompter& prompter_;
    QStringList shownNumbers_;  // the entries of ListTIPNum
    QStringList shownTypes_;    // the entries of ListType

    QComboBox* listDiv_ = nullptr;
    QComboBox* listTipNum_ = nullptr;
    QLineEdit* listPin_ = nullptr;
    QComboBox* listType_ = nullptr;
    QLabel* labelDiv_ = nullptr;
    QLabel* labelTipNum_ = nullptr;
    QLabel* labelPin_ = nullptr;
    QLabel* labelType_ = nullptr;
    DescriptionBox* description_ = nullptr;
    FundingGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* other_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* previous_ = nullptr;
    QWidget* upper_ = nullptr;
    QSpacerItem* descriptionGap_ = nullptr;
    QLayout* fields_ = nullptr;
    QLayout* buttons_ = nullptr;
};

}  // namespace tip::gui
