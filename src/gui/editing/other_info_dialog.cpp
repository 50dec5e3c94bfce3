/*
 * Edits a copy of the screen values for one project: nine fields in combo or line boxes, and two
 * funding rows in a grid that shares the main window's edit session. The constructor builds the
 * widgets and picks the source of the first values, and show() puts them in the boxes. On OK,
 * confirm() reads everything back into confirmed_, checks it, and accepts the dialog only if
 * nothing was refused. The plan types take another path, since openMeridian() changes them in the
 * project itself and confirm() copies them from there.
 */
#include "editing/other_info_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/entry_rules.h"
#include "editing/funding_grid.h"
#include "editing/meridian_dialog.h"
#include "text/counted.h"

namespace tip::gui {
namespace {

QComboBox* choiceBox(const char* name, const std::vector<std::string>& entries, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& entry : entries) {
        if (!entry.empty()) box->addItem(toScreen(entry));
    }
    // Adding the first item makes Qt select it; clearing the selection keeps a field without a
    // value from looking as if it had one.
    box->setCurrentIndex(-1);
    return box;
}

QLineEdit* textBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

// Works for the two widget kinds that boxes_ holds: whatever is not a combo box is taken to be a
// line edit.
QString textOf(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
    return static_cast<QLineEdit*>(box)->text();
}

void setTextOf(QWidget* box, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        // A value that its list does not hold (skipped at load) still shows and survives.
        int index = combo->findText(text);
        if (index < 0 && !text.isEmpty()) {
            combo->addItem(text);
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(index);
    } else {
        static_cast<QLineEdit*>(box)->setText(text);
    }
}

}  // namespace

OtherInfoDialog::OtherInfoDialog(DataSet& dataSet, int p, const ScreenEdit& buffer,
                                 bool otherEdited, bool adding, EditSession& session,
                                 Prompter& prompter, QWidget* parent)
    : QDialog(parent), data_(dataSet), project_(p), session_(session), prompter_(prompter) {
    setObjectName("frmOtherInfo");
    setWindowTitle("Other Project Information");
    const Project& project = data_.project(p);

    auto* title = new QLabel("Project Number: " + toScreen(project.tipNumber()), this);
    title->setObjectName("LabelTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    std::vector<std::string> municipalities;
    for (const Municipality& m : data_.municipalities) {
        // Offers only the municipalities of the division the project belongs to.
        if (m.divisionNumber == data_.division(project.divisionIndex).number)
            municipalities.push_back(m.name);
    }
    std::vector<std::string> classes;
    for (const FunctionalClass& fc : data_.functionalClasses)
        classes.push_back(fc.code);
    // The order must follow the field numbers and the labels table below, because show() and
    // confirm() find a box by its field number less field::jurisdiction: field 4 is box 0, field
    // 12 is box 8.
    boxes_ = {choiceBox("ListJur", data_.jurisdictions.entries(), this),
              choiceBox("ListMun", municipalities, this),
              choiceBox("ListRA", data_.responsibleAgencies.entries(), this),
              textBox("ListLet", this),
              choiceBox("ListFC", classes, this),
              textBox("ListLength", this),
              choiceBox("TextPlanRef", data_.planReferences.entries(), this),
              choiceBox("ListEAP", data_.eapEntries.entries(), this),
              choiceBox("ListAQ", data_.airQualityStatuses.entries(), this)};
    static const char* const labels[][2] = {
        {"LabelJur", "Jurisdiction:"},       {"LabelMun", "Municipality:"},
        {"LabelRA", "Responsible Agency:"},  {"LabelLet", "Letting Date:"},
        {"LabelFC", "Functional Class:"},    {"LabelLength", "Project Length:"},
        {"LabelPlanRef", "Plan Reference:"}, {"LabelEAP", "EAP:"},
        {"LabelAQ", "Air Quaility Status:"}};
    auto* fields = new QFormLayout;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto* label = new QLabel(labels[i][1], this);
        label->setObjectName(labels[i][0]);
        fields->addRow(label, boxes_[i]);
    }

    // Starts at row 9 and has two rows, following on from the main window's grid, which is made
    // with 1 and 8.
    grid_ = new FundingGrid(data_, prompter_, 9, 2, "Invalid Phase", session_, this);
    grid_->setTitle("Additional Funding Information");
    grid_->setObjectName("OtherFunding");
    grid_->setTables();
    grid_->applyFonts(data_.settings.fonts);
    QFont smaller = grid_->font();
    smaller.setPointSizeF(smaller.pointSizeF() - 1);
    grid_->setFont(smaller);

    auto* meridian = new QPushButton("Meridian Project Type", this);
    meridian->setObjectName("cmdMD");
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could open the
    // Meridian dialog.
    meridian->setAutoDefault(false);
    connect(meridian, &QPushButton::clicked, this, &OtherInfoDialog::openMeridian);
    DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &OtherInfoDialog::confirm);
    grid_->setSettlingButtons({buttons.ok, buttons.cancel});
    buttons.row->insertWidget(0, meridian);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addWidget(grid_);
    layout->addLayout(buttons.row);

    confirmed_ = buffer;
    // The buffer comes first, so a newly added project whose details were already edited shows
    // them again instead of empty boxes.
    if (otherEdited) {
        show(buffer);
    } else if (!adding) {
        show(screenEditOf(data_, p));
    }
    // Rows 9 and 10 open once the eight rows of the main window are in use: a count of 7 leaves
    // the grid disabled, 8 enables it.
    grid_->setEnabled(session_.shownRowCount() >= 8);
    installContextHelp(this);
}

// Fills the widgets and, despite sharing a name with QWidget::show, does not make the dialog
// visible. Empty values are skipped, which relies on the boxes still being blank, as they are when
// the constructor calls this.
void OtherInfoDialog::show(const ScreenEdit& values) {
    for (int n = field::jurisdiction; n <= field::airQuality; ++n) {
        const std::string& value = values.otherField(n);
        if (!value.empty()) setTextOf(indexed(boxes_, n - field::jurisdiction), toScreen(value));
    }
    grid_->fill(values);
}

// Fields go into confirmed_ one by one, so a stop at a later field or at the funding check leaves
// it partly updated; it is complete only when accept() is reached. Either stop keeps the dialog
// open after a message.
void OtherInfoDialog::confirm() {
    for (int n = field::jurisdiction; n <= field::airQuality; ++n) {
        QString problem;
        auto text = fieldFromScreen(textOf(indexed(boxes_, n - field::jurisdiction)), &problem);
        if (!text) {
            prompter_.message(problem);
            return;
        }
        confirmed_.otherField(n) = *text;
    }
    const Project& project = data_.project(project_);
    // The buffer's plan types may be older than shares stored through the Meridian button, so the
    // project's current ones replace them.
    for (int n = field::planType1; n <= field::planType4; ++n)
        confirmed_.otherField(n) = project.field(n);
    confirmed_.shownRowCount = session_.shownRowCount();
    grid_->gather(confirmed_);
    // The dialog's rows alone: the main window answers for its own.
    ScreenEdit rows;
    rows.shownRowCount = confirmed_.shownRowCount;
    // Rows 1 to 8 stay as a new ScreenEdit has them, so a cell reported below belongs to this grid
    // and phaseBox can be asked for it.
    for (int r = grid_->firstRow(); r <= grid_->lastRow(); ++r)
        rows.row(r) = confirmed_.row(r);
    if (std::optional<FundingCell> cell = amountWithoutPhase(data_, rows)) {
        prompter_.message(toScreen(amountWithoutPhaseMessage(data_, rows, *cell)));
        grid_->phaseBox(cell->row, cell->column)->setFocus();
        return;
    }
    // The old and new values are not compared: OK marks the division as modified even if nothing
    // was changed.
    data_.markModified(project.divisionIndex);
    accept();
}

// The result of exec() is not needed, because the Meridian dialog writes to the project itself.
// Cancelling this dialog afterwards does not take those shares back.
void OtherInfoDialog::openMeridian() {
    MeridianDialog dialog(data_, project_, prompter_, this);
    dialog.exec();
}

}  // namespace tip::gui
