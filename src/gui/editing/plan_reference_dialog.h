// The Correct Data dialog: shown at the end of a load for each project whose plan
// reference is not in the plan-reference list, it lets the user replace, add to the
// list, delete or skip the reference, save, or end the program. The window applies
// the choice.
#pragma once

#include <QDialog>

#include "model/data_set.h"

class QComboBox;
class QPushButton;

namespace tip::gui {

class PlanReferenceDialog : public QDialog {
    Q_OBJECT

  public:
    enum class Choice { Replace, AddToList, Delete, Skip, Exit };

    PlanReferenceDialog(const DataSet& data, int project, QWidget* parent = nullptr);

    Choice choice() const { return choice_; }
    // The picked replacement, in the data set's code page.
    std::string replacement() const;

  signals:
    void saveAllRequested();

  private:
    void choose(Choice choice);

    QComboBox* references_ = nullptr;
    QPushButton* ok_ = nullptr;
    Choice choice_ = Choice::Skip;
};

}  // namespace tip::gui
