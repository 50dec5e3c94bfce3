/*
 * Holds the modal dialogs that add, renumber, delete, move or find a project, and two parts they
 * share: a number box that filters keystrokes and a picker that goes from a division to one of its
 * projects. The picker keeps the choice and signals it, and the dialogs answer by enabling their
 * controls. A button or Enter then runs the operation on the data set; a refusal is shown and the
 * dialog waits for another number. Divisions and projects count from 1, with 0 for none, while
 * combo box rows count from 0. Change and Delete stay open for further projects, whereas the
 * others close on success.
 */
#include "editing/record_dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/record_operations.h"

namespace tip::gui {
namespace {

// The record operations' dialogs have no close box: they end with their own buttons.
void withoutCloseBox(QDialog* dialog) {
    // Belongs in the constructor, since setWindowFlags hides a window that is already visible.
    // CustomizeWindowHint drops the default title bar buttons, and only the title is asked for
    // again.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QLabel* namedLabel(QWidget* dialog, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, dialog);
    label->setObjectName(name);
    return label;
}

}  // namespace

NumberBox::NumberBox(Prompter& prompter, QWidget* parent)
    : QLineEdit(parent), prompter_(prompter) {}

// Sorts keys into Enter, accepted characters, refused characters and movement. keyTyped is emitted
// after the base class has handled the key, so listeners see the new text, and setText from code
// does not emit it.
void NumberBox::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // Enter ends here and is not handed to the base class; passed on to the dialog, it could press
    // a default button as well and run the operation twice.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit entered();
        return;
    }
    QString text = event->text();
    // Keys such as Tab carry a control character as their text, so isPrint is needed to tell them
    // from typed characters.
    bool character = !text.isEmpty() && text[0].isPrint();
    // Backspace is named separately because its text is not printable and would fail the character
    // test.
    if (key == Qt::Key_Backspace ||
        (character && text.size() == 1 && isNumberKey(text[0].toLatin1()))) {
        QLineEdit::keyPressEvent(event);
        emit keyTyped();
        return;
    }
    // A refused character never reaches the line edit, so the text stays as it was.
    if (character) {
        prompter_.message(IllegalKeystrokeMessage);
        return;
    }
    QLineEdit::keyPressEvent(event);  // moving about: arrows, Tab, Home, End
}

// ---- Add a Project ----------------------------------------------------------------------

AddProjectDialog::AddProjectDialog(DataSet& dataSet, int d, Prompter& prompter, QWidget* parent)
    : QDialog(parent), data_(dataSet), division_(d), prompter_(prompter) {
    setObjectName("frmAdd");
    setWindowTitle("Add a Project");
    withoutCloseBox(this);
    number_ = new NumberBox(prompter_, this);
    number_->setObjectName("NewNum");
    // Setting the suggestion does not emit keyTyped, so Add Project stays off until something is
    // typed. Enter in the box calls add() directly and can take the suggestion as it stands.
    number_->setText(QString::fromStdString(suggestedNumber(data_, d)));
    addButton_ = namedButton(this, "ChangeNumber", "Add Project");
    addButton_->setEnabled(false);
    cancel_ = namedButton(this, "ExitButton", "Cancel");
    connect(number_, &NumberBox::keyTyped, this, [this] { addButton_->setEnabled(true); });
    connect(number_, &NumberBox::entered, this, &AddProjectDialog::add);
    connect(addButton_, &QPushButton::clicked, this, &AddProjectDialog::add);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(
        namedLabel(this, "LabelTIPNum",
                   toScreen(data_.division(d).name) + "  " + toScreen(data_.division(d).tipPrefix)),
        number_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({addButton_, cancel_}));
    installContextHelp(this);
}

void AddProjectDialog::add() {
    // Both buttons are off while the operation runs and come back only after a refusal; on success
    // the dialog closes.
    addButton_->setEnabled(false);
    cancel_->setEnabled(false);
    RecordResult result = addProject(data_, division_, number_->text().toStdString());
    if (!result.ok()) {
        prompter_.message(toScreen(result.refusal));
        number_->clear();
        number_->setFocus();
        // Enabled by hand, because clear() does not emit keyTyped.
        addButton_->setEnabled(true);
        cancel_->setEnabled(true);
        return;
    }
    // The caller tells a project added from a cancelled dialog by this number, not by the result
    // of exec().
    added_ = result.project;
    accept();
}

// ---- the shared division and TIP lists -------------------------------------------------

ProjectPicker::ProjectPicker(const DataSet& dataSet, QWidget* dialog, const char* tipLabel)
    : QObject(dialog), data_(dataSet) {
    divisions = new QComboBox(dialog);
    divisions->setObjectName("ListDiv");
    for (const Division& d : data_.divisions)
        divisions->addItem(toScreen(d.name));
    // A filled combo box would show its first division as if chosen, while division had not been
    // set by any pick.
    divisions->setCurrentIndex(-1);
    numbers = new QComboBox(dialog);
    numbers->setObjectName("ListTIPNum");
    numbers->setEnabled(false);
    numbersLabel = namedLabel(dialog, "LabelTIPNum", tipLabel);
    numbersLabel->setEnabled(false);
    // activated comes only from the user's choice, even of the same entry again, so
    // setCurrentIndex in code does not run this.
    connect(divisions, &QComboBox::activated, this, [this](int index) {
        division = index + 1;
        // Cleared before divisionPicked goes out, so no listener can act on a project picked under
        // the former division.
        project = 0;
        refill();
        numbers->setEnabled(true);
        numbersLabel->setEnabled(true);
        emit divisionPicked();
    });
    connect(numbers, &QComboBox::activated, this, [this] {
        // The first project, in slot order, with the number picked.
        project = 0;
        // The test for 0 ends the search at the first match: with the number in slots 4 and 9,
        // project becomes 4.
        for (int p = 1; p <= data_.projectCount && project == 0; ++p) {
            if (toScreen(data_.project(p).tipNumber()) == numbers->currentText()) project = p;
        }
        if (project != 0) emit projectPicked();
    });
}

// Lists the division's projects in listing order, not slot order: if orderAt(1) is 7, slot 7 is
// looked at first. It reads only division and leaves project alone, so callers reset that
// themselves.
void ProjectPicker::refill() {
    QStringList entries;
    for (int k = 1; k <= data_.projectCount; ++k) {
        const Project& p = data_.project(data_.orderAt(k));
        if (p.divisionIndex == division) entries << toScreen(p.tipNumber());
    }
    numbers->clear();
    numbers->addItems(entries);
    // Adding items to an empty combo box selects the first one; -1 makes the user pick.
    numbers->setCurrentIndex(-1);
}

// ---- Change TIP Numbers -----------------------------------------------------------------

ChangeNumberDialog::ChangeNumberDialog(DataSet& dataSet, Prompter& prompter, QWidget* parent)
    : QDialog(parent), data_(dataSet), prompter_(prompter) {
    setObjectName("frmChange");
    setWindowTitle("Change TIP Numbers");
    withoutCloseBox(this);
    picker_ = new ProjectPicker(data_, this, "TIP Number to Change From:");
    toLabel_ = namedLabel(this, "LabelTIPNumTo", "TIP Number to Change To:");
    number_ = new NumberBox(prompter_, this);
    number_->setObjectName("NewNum");
    changeButton_ = namedButton(this, "ChangeNumber", "Change Number");
    QPushButton* exit = namedButton(this, "ExitButton", "Exit");
    // The target box and the button stay off until a project is picked, and go off again with each
    // new division.
    setToEnabled(false);
    connect(picker_, &ProjectPicker::divisionPicked, this, [this] { setToEnabled(false); });
    connect(picker_, &ProjectPicker::projectPicked, this, [this] {
        setToEnabled(true);
        // The suggestion is for the division of the picked project. Change Number is already on at
        // this point, so the suggestion can be taken with a click, without typing.
        number_->setText(QString::fromStdString(suggestedNumber(data_, picker_->division)));
        number_->setFocus();
    });
    connect(number_, &NumberBox::keyTyped, this, [this] { changeButton_->setEnabled(true); });
    connect(number_, &NumberBox::entered, this, &ChangeNumberDialog::change);
    connect(changeButton_, &QPushButton::clicked, this, &ChangeNumberDialog::change);
    // Exit only closes the dialog; the changes were made in the data set one by one by change().
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* form = new QFormLayout;
    form->addRow(namedLabel(this, "LabelDiv", "Project Division:"), picker_->divisions);
    form->addRow(picker_->numbersLabel, picker_->numbers);
    form->addRow(toLabel_, number_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({changeButton_, exit}));
    installContextHelp(this);
}

void ChangeNumberDialog::setToEnabled(bool enabled) {
    toLabel_->setEnabled(enabled);
    number_->setEnabled(enabled);
    changeButton_->setEnabled(enabled);
}

void ChangeNumberDialog::change() {
    // project is 0 at the start, after a new division and after each successful change.
    if (picker_->project == 0) return;
    RecordResult result = changeTipNumber(data_, picker_->project, number_->text().toStdString());
    if (!result.ok()) {
        prompter_.message(toScreen(result.refusal));
        // The picked project is kept after a refusal, so only another number has to be typed.
        number_->clear();
        number_->setFocus();
        return;
    }
    changed_ = true;
    // Lists the project under its new number. Clearing project and turning the target controls off
    // then makes the next change start with a new pick.
    picker_->refill();
    picker_->project = 0;
    setToEnabled(false);
    picker_->divisions->setFocus();
}

// ---- Delete Projects --------------------------------------------------------------------

DeleteProjectsDialog::DeleteProjectsDialog(DataSet& dataSet, QWidget* parent)
    : QDialog(parent), data_(dataSet) {
    setObjectName("frmDelete");
    setWindowTitle("Delete Projects");
    withoutCloseBox(this);
    picker_ = new ProjectPicker(data_, this, "TIP Number:");
    deleteButton_ = namedButton(this, "DeleteProject", "Delete Project");
    deleteButton_->setEnabled(false);
    QPushButton* exit = namedButton(this, "ExitButton", "Exit");
    connect(picker_, &ProjectPicker::divisionPicked, this,
            [this] { deleteButton_->setEnabled(false); });
    connect(picker_, &ProjectPicker::projectPicked, this,
            [this] { deleteButton_->setEnabled(true); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        if (picker_->project == 0) return;
        deleteProject(data_, picker_->project);
        deleted_ = true;
        // The slot no longer stands for the project that was picked, so a second click must find
        // nothing to delete.
        picker_->project = 0;
        picker_->refill();
        deleteButton_->setEnabled(false);
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* form = new QFormLayout;
    form->addRow(namedLabel(this, "LabelDiv", "Project Division:"), picker_->divisions);
    form->addRow(picker_->numbersLabel, picker_->numbers);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({deleteButton_, exit}));
    installContextHelp(this);
}

// ---- Move Projects ----------------------------------------------------------------------

MoveProjectDialog::MoveProjectDialog(DataSet& dataSet, Prompter& prompter, QWidget* parent)
    : QDialog(parent), data_(dataSet), prompter_(prompter) {
    setObjectName("frmMove");
    setWindowTitle("Move Projects");
    withoutCloseBox(this);
    picker_ = new ProjectPicker(data_, this, "TIP Number:");
    targets_ = new QComboBox(this);
    targets_->setObjectName("ListNewDiv");
    for (const Division& d : data_.divisions)
        targets_->addItem(toScreen(d.name));
    targets_->setCurrentIndex(-1);
    targets_->setEnabled(false);
    numberLabel_ = namedLabel(this, "LabelNewNum", "New TIP Number:");
    numberLabel_->setEnabled(false);
    number_ = new NumberBox(prompter_, this);
    number_->setObjectName("ListNewNum");
    number_->setEnabled(false);
    moveButton_ = namedButton(this, "MoveProject", "Move Project");
    moveButton_->setEnabled(false);
    exit_ = namedButton(this, "ExitButton", "Exit");
    // Once on, the target list stays on even when another division is picked and project returns
    // to 0, which is why move() tests for that itself.
    connect(picker_, &ProjectPicker::projectPicked, this, [this] { targets_->setEnabled(true); });
    connect(targets_, &QComboBox::activated, this, &MoveProjectDialog::pickTarget);
    connect(number_, &NumberBox::entered, this, &MoveProjectDialog::move);
    connect(moveButton_, &QPushButton::clicked, this, &MoveProjectDialog::move);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(namedLabel(this, "LabelDiv", "Project Division:"), picker_->divisions);
    form->addRow(picker_->numbersLabel, picker_->numbers);
    form->addRow(namedLabel(this, "LabelNewDiv", "New Division:"), targets_);
    form->addRow(numberLabel_, number_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({moveButton_, exit_}));
    installContextHelp(this);
}

void MoveProjectDialog::pickTarget() {
    // Row 0 is division 1, so picking the third entry gives target_ 3.
    target_ = targets_->currentIndex() + 1;
    // The element type is spelled out because the braces hold pointers to different widget
    // classes, from which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{moveButton_, number_, numberLabel_})
        w->setEnabled(true);
    // The suggestion follows the new division, not the one the project leaves, and is replaced
    // with every new target.
    number_->setText(QString::fromStdString(suggestedNumber(data_, target_)));
    // The number is typed whole in its box, over the suggestion, and Enter moves.
    number_->setFocus();
    number_->selectAll();
}

void MoveProjectDialog::move() {
    // A move needs both a project and a target. Enter in the number box comes here too, whatever
    // the state of the button.
    if (picker_->project == 0 || target_ == 0) return;
    moveButton_->setEnabled(false);
    exit_->setEnabled(false);
    RecordResult result =
        moveProject(data_, picker_->project, target_, number_->text().toStdString());
    // After a refusal the project and the target remain chosen, and only the number is asked for
    // again.
    if (!result.ok()) {
        prompter_.message(toScreen(result.refusal));
        number_->clear();
        number_->setFocus();
        moveButton_->setEnabled(true);
        exit_->setEnabled(true);
        return;
    }
    moved_ = true;
    // One run of the dialog moves one project.
    accept();
}

// ---- Edit Project by PIN ----------------------------------------------------------------

EditByPinDialog::EditByPinDialog(const DataSet& dataSet, Prompter& prompter, QWidget* parent)
    : QDialog(parent), data_(dataSet), prompter_(prompter) {
    setObjectName("frmEditPIN");
    setWindowTitle("Edit Project by PIN");
    withoutCloseBox(this);
    pin_ = new QLineEdit(this);
    pin_->setObjectName("PIN");
    editButton_ = namedButton(this, "EditProject", "Edit Project");
    editButton_->setEnabled(false);
    QPushButton* exit = namedButton(this, "ExitButton", "Exit");
    // textEdited comes only from the user's own editing. Enter starts the search even before the
    // button is on.
    connect(pin_, &QLineEdit::textEdited, this, [this] { editButton_->setEnabled(true); });
    connect(pin_, &QLineEdit::returnPressed, this, &EditByPinDialog::find);
    connect(editButton_, &QPushButton::clicked, this, &EditByPinDialog::find);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(namedLabel(this, "LabelTIPNum", "PIN:"), pin_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({editButton_, exit}));
    installContextHelp(this);
}

void EditByPinDialog::find() {
    auto pin = fromScreen(pin_->text());
    // Text that fromScreen cannot convert counts as a PIN not found. found_ is set anew by each
    // search, so leaving after a failed one gives 0.
    found_ = pin ? findProjectByPin(data_, *pin) : 0;
    if (found_ == 0) {
        prompter_.message(PinNotFoundMessage);
        // The PIN stays in the box to be corrected, unlike a refused TIP number, which is cleared.
        pin_->setFocus();
        return;
    }
    accept();
}

}  // namespace tip::gui
