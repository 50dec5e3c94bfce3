// The Meridian Project Types dialog: up to four plan project types of the long-range
// plan with their shares of the project's cost, which must total 100 %. OK stores
// them in fields 13 to 16 of the project at once (storePlanShares).
#pragma once

#include <QDialog>
#include <array>

#include "editing/plan_shares.h"
#include "model/data_set.h"

class QComboBox;
class QLabel;

namespace tip::gui {

class Prompter;

class MeridianDialog : public QDialog {
    Q_OBJECT

  public:
    MeridianDialog(DataSet& dataSet, int project, Prompter& prompter, QWidget* parent = nullptr);

    // The four rows as the boxes show them.
    PlanShareRows rows() const;
    // The sum of the four shares' numeric values.
    int total() const;

  private:
    void shareChanged(int slot);
    void store();

    DataSet& data_;
    int project_;
    Prompter& prompter_;
    std::array<QComboBox*, 4> types_{};
    std::array<QComboBox*, 4> shares_{};
    QLabel* total_ = nullptr;
    bool ready_ = false;  // set once the slots are filled
};

}  // namespace tip::gui
