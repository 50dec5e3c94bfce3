/*
 * Shows one project's number and rejected plan reference, and turns the button pressed into a
 * Choice for the caller to read. The data set is only read while the dialog is built, and nothing
 * here changes it. Most buttons go through choose(), which records the choice and closes the
 * dialog; after Replace, replacement() gives the picked text.
 */
#include "editing/plan_reference_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/context_help.h"
#include "app/screen_text.h"

namespace tip::gui {

PlanReferenceDialog::PlanReferenceDialog(const DataSet& dataSet, int project, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmFixInput");
    setWindowTitle("Replace Invalid Plan Reference");
    const Project& p = dataSet.project(project);

    auto* tipNumber = new QLabel(toScreen(p.tipNumber()), this);
    tipNumber->setObjectName("Label1");
    QFont bold = tipNumber->font();
    bold.setBold(true);
    bold.setPointSize(12);
    tipNumber->setFont(bold);
    auto* invalidLabel = new QLabel("Invalid Plan Reference:", this);
    invalidLabel->setObjectName("Label2");
    auto* invalid = new QLabel(toScreen(p.field(field::planReference)), this);
    invalid->setObjectName("Label3");
    auto* replacementLabel = new QLabel("Replacement Plan Reference:", this);
    replacementLabel->setObjectName("LabelPlanRef");

    references_ = new QComboBox(this);
    references_->setObjectName("TextPlanRef");
    std::vector<std::string> entries;
    for (const std::string& entry : dataSet.planReferences.entries()) {
        if (!entry.empty()) entries.push_back(entry);
    }
    // Sorts by bytes before conversion for the screen, so capitals come before small letters: "Z"
    // stands ahead of "a".
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries)
        references_->addItem(toScreen(entry));
    references_->setCurrentIndex(-1);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Without this QDialog would treat the buttons as auto-default, and Enter could delete or
        // skip a reference by accident.
        b->setAutoDefault(false);
        return b;
    };
    ok_ = button("OK", "OK");
    ok_->setEnabled(false);
    QPushButton* exit = button("Cancel", "Exit ");
    QPushButton* save = button("Save", "Save All Data");
    QPushButton* add = button("Add", "Add to List");
    QPushButton* skip = button("Skip", "Skip");
    QPushButton* remove = button("Delete", "Delete");
    // The activated signal comes from a user's pick and not from setCurrentIndex, so OK stays
    // disabled until an entry has been picked.
    connect(references_, &QComboBox::activated, this,
            [this] { ok_->setEnabled(!references_->currentText().isEmpty()); });
    connect(ok_, &QPushButton::clicked, this, [this] { choose(Choice::Replace); });
    connect(add, &QPushButton::clicked, this, [this] { choose(Choice::AddToList); });
    connect(remove, &QPushButton::clicked, this, [this] { choose(Choice::Delete); });
    connect(skip, &QPushButton::clicked, this, [this] { choose(Choice::Skip); });
    connect(exit, &QPushButton::clicked, this, [this] { choose(Choice::Exit); });
    // Saving only emits the signal: the dialog stays open and the project still awaits its choice.
    connect(save, &QPushButton::clicked, this, &PlanReferenceDialog::saveAllRequested);

    auto* fields = new QGridLayout;
    fields->addWidget(tipNumber, 0, 0, 1, 2);
    fields->addWidget(invalidLabel, 1, 0);
    fields->addWidget(invalid, 1, 1);
    fields->addWidget(replacementLabel, 2, 0);
    fields->addWidget(references_, 2, 1);
    auto* buttons = new QHBoxLayout;
    // This sets the order from left to right; Tab follows the order in which the buttons were
    // created above.
    for (QPushButton* b : {ok_, add, remove, skip, save, exit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    installContextHelp(this);
}

// Text that cannot be converted gives an empty string.
std::string PlanReferenceDialog::replacement() const {
    return fromScreen(references_->currentText()).value_or("");
}

// Exit and Skip accept the dialog too, so the caller must look at choice() to tell them apart.
// Closing with Escape bypasses this method and leaves the initial Choice::Skip.
void PlanReferenceDialog::choose(Choice choice) {
    choice_ = choice;
    accept();
}

}  // namespace tip::gui
