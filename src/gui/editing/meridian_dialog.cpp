/*
 * Shows a project's four plan-type fields as rows, each with a type box and an editable percent
 * box, and fills up the total towards 100 as the user edits. The constructor decodes the fields
 * into the boxes while ready_ is still false; from then on a changed share runs shareChanged. Both
 * total() and store() read the boxes through rows(), the first for the label and the warning, the
 * second to hand the values to storePlanShares.
 */
#include "editing/meridian_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/plan_shares.h"
#include "editing/record_operations.h"
#include "text/counted.h"

namespace tip::gui {

MeridianDialog::MeridianDialog(DataSet& dataSet, int project, Prompter& prompter, QWidget* parent)
    : QDialog(parent), data_(dataSet), project_(project), prompter_(prompter) {
    setObjectName("frmMDType");
    setWindowTitle("Meridian Project Types");
    auto* grid = new QGridLayout;
    auto* typeHeading = new QLabel("Meridian Project Type", this);
    typeHeading->setObjectName("lblMDType");
    auto* shareHeading = new QLabel("Percent of Cost", this);
    shareHeading->setObjectName("lblPCT");
    grid->addWidget(typeHeading, 0, 0);
    grid->addWidget(shareHeading, 0, 1);
    QStringList names;
    // Types are numbered from 1, so type t sits at list index t - 1; the constructor and rows()
    // both rely on that shift.
    for (int t = 1; t <= data_.planProjectTypeCount; ++t)
        names << toScreen(nth(data_.planProjectTypes, t).name);
    QStringList percents;
    for (int v = 0; v <= 100; ++v)
        percents << QString::number(v);
    for (int k = 0; k < 4; ++k) {
        auto* type = new QComboBox(this);
        type->setObjectName(QString("cmbMDType_%1").arg(k));
        type->addItems(names);
        auto* share = new QComboBox(this);
        share->setObjectName(QString("cmbPCT_%1").arg(k));
        share->setEditable(true);
        share->setInsertPolicy(QComboBox::NoInsert);
        share->addItems(percents);
        indexed(types_, k) = type;
        indexed(shares_, k) = share;
        grid->addWidget(type, k + 1, 0);
        grid->addWidget(share, k + 1, 1);
        connect(share, &QComboBox::currentTextChanged, this, [this, k] { shareChanged(k); });
    }
    total_ = new QLabel(this);
    total_->setObjectName("lblTotal");
    grid->addWidget(total_, 5, 1);

    DialogButtons buttons = makeDialogButtons(this);
    buttons.ok->setObjectName("cmdOK");
    buttons.cancel->setObjectName("cmdCancel");
    connect(buttons.ok, &QPushButton::clicked, this, &MeridianDialog::store);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.row);

    const Project& p = data_.project(project_);
    for (int k = 3; k >= 0; --k) {
        PlanShareShown shown = decodePlanShare(p.field(field::planType1 + k));
        QComboBox* type = indexed(types_, k);
        QComboBox* share = indexed(shares_, k);
        share->setCurrentText(QString::number(shown.percent));
        // A row without a share shows the first type, whatever type was decoded with it.
        if (shown.percent == 0) {
            type->setCurrentIndex(0);
        } else {
            // A type stored with the digit 0 (type 10) has no number to show it by.
            type->setCurrentIndex(
                shown.type >= 1 && shown.type <= data_.planProjectTypeCount ? shown.type - 1 : -1);
        }
        bool enabled = k == 0 || shown.percent != 0;
        type->setEnabled(enabled);
        share->setEnabled(enabled);
    }
    // Filling the boxes above already triggered shareChanged; had it acted then, it would have
    // spread remainders over half-filled rows and shown warnings.
    ready_ = true;
    total_->setText(
        QString("Total = %1%").arg(QString::fromStdString(" " + std::to_string(total()))));
}

PlanShareRows MeridianDialog::rows() const {
    PlanShareRows rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // With no type selected the index is -1, so the position becomes 0.
        rows[k].typePosition = types_[k]->currentIndex() + 1;
        rows[k].shareText = shares_[k]->currentText().toStdString();
    }
    return rows;
}

int MeridianDialog::total() const {
    return planShareTotal(rows());
}

// Offers the missing percentage to the next row. Picking 60 in the first row with the others at 0
// gives a sum of 60, so the second row is enabled and set to 40. That change calls this method
// again for slot 1, where the sum is 100 and nothing more is passed on. The label calls total()
// afresh because sum predates the fill.
void MeridianDialog::shareChanged(int slot) {
    if (!ready_) return;
    int sum = total();
    if (sum > 100) prompter_.message("Warning: Your total is over 100%.");
    if (sum < 100 && slot < 3) {
        QComboBox* next = indexed(shares_, slot + 1);
        indexed(types_, slot + 1)->setEnabled(true);
        next->setEnabled(true);
        next->setCurrentText(QString::number(100 - sum));
    }
    total_->setText(
        QString("Total = %1%").arg(QString::fromStdString(" " + std::to_string(total()))));
}

void MeridianDialog::store() {
    // A refusal leaves the dialog open with the entries as typed.
    if (auto refusal = storePlanShares(data_, project_, rows())) {
        prompter_.message(toScreen(*refusal));
        return;
    }
    accept();
}

}  // namespace tip::gui
