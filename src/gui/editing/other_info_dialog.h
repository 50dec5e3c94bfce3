// The Other Project Information dialog: the fields of the shown project that the
// main window does not show, and funding rows 9 and 10. OK puts what it shows into
// the main window's edit buffer; nothing reaches the data set until the edit is
// committed. Its Meridian button stores the plan-type shares at once.
#pragma once

#include <QDialog>
#include <array>

#include "editing/edit_session.h"
#include "editing/screen_edit.h"
#include "model/data_set.h"

class QComboBox;
class QLineEdit;

namespace tip::gui {

class FundingGrid;
class Prompter;

class OtherInfoDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows project p's values, or `buffer`'s when `otherEdited`, or empty boxes when
    // a project has just been added (`adding`). The edit session's count of funding
    // rows in use is the main window's, which rows 9 and 10 continue.
    OtherInfoDialog(DataSet& dataSet, int p, const ScreenEdit& buffer, bool otherEdited,
                    bool adding, EditSession& session, Prompter& prompter,
                    QWidget* parent = nullptr);

    // What OK confirmed: fields 4 to 12 from the boxes, 13 to 16 from the project,
    // and rows 9 and 10.
    const ScreenEdit& confirmed() const { return confirmed_; }

  private:
    void show(const ScreenEdit& values);
    void confirm();
    void openMeridian();

    DataSet& data_;
    int project_;
    EditSession& session_;
    Prompter& prompter_;
    ScreenEdit confirmed_;
    std::array<QWidget*, 9> boxes_{};  // fields 4 to 12
    FundingGrid* grid_ = nullptr;
};

}  // namespace tip::gui
