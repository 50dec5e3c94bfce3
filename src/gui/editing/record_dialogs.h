// The dialogs of the Edit menu that add, renumber, delete and move projects and find
// one by its PIN. Each works on the data set through the core's record operations
// and tells the main window what changed; the window keeps its own state.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "model/data_set.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tip::gui {

class Prompter;

// A box for the number part of a TIP number: digits, Backspace and Enter only; any
// other character is refused with a message.
class NumberBox : public QLineEdit {
    Q_OBJECT

  public:
    NumberBox(Prompter& prompter, QWidget* parent);

  signals:
    void entered();  // Enter was pressed
    void keyTyped();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Prompter& prompter_;
};

// Add a Project: the new project's number in division d.
class AddProjectDialog : public QDialog {
    Q_OBJECT

  public:
    AddProjectDialog(DataSet& dataSet, int d, Prompter& prompter, QWidget* parent = nullptr);
    int addedProject() const { return added_; }

  private:
    void add();

    DataSet& data_;
    int division_;
    Prompter& prompter_;
    NumberBox* number_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int added_ = 0;
};

// The division and TIP-number lists that Change, Delete and Move share.
class ProjectPicker : public QObject {
    Q_OBJECT

  public:
    ProjectPicker(const DataSet& dataSet, QWidget* dialog, const char* tipLabel);
    QComboBox* divisions = nullptr;
    QComboBox* numbers = nullptr;
    QLabel* numbersLabel = nullptr;
    int division = 0;  // the picked division
    int project = 0;   // the picked project

    // Refills the TIP list of the picked division in the listing order.
    void refill();

  signals:
    void divisionPicked();
    void projectPicked();

  private:
    const DataSet& data_;
};

class ChangeNumberDialog : public QDialog {
    Q_OBJECT

  public:
    ChangeNumberDialog(DataSet& dataSet, Prompter& prompter, QWidget* parent = nullptr);
    bool changed() const { return changed_; }

  private:
    void change();
    void setToEnabled(bool enabled);

    DataSet& data_;
    Prompter& prompter_;
    ProjectPicker* picker_ = nullptr;
    QLabel* toLabel_ = nullptr;
    NumberBox* number_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    bool changed_ = false;
};

class DeleteProjectsDialog : public QDialog {
    Q_OBJECT

  public:
    DeleteProjectsDialog(DataSet& dataSet, QWidget* parent = nullptr);
    bool deleted() const { return deleted_; }

  private:
    DataSet& data_;
    ProjectPicker* picker_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    bool deleted_ = false;
};

class MoveProjectDialog : public QDialog {
    Q_OBJECT

  public:
    MoveProjectDialog(DataSet& dataSet, Prompter& prompter, QWidget* parent = nullptr);
    bool moved() const { return moved_; }

  private:
    void pickTarget();
    void move();

    DataSet& data_;
    Prompter& prompter_;
    ProjectPicker* picker_ = nullptr;
    QComboBox* targets_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    NumberBox* number_ = nullptr;
    QPushButton* moveButton_ = nullptr;
    QPushButton* exit_ = nullptr;
    int target_ = 0;
    bool moved_ = false;
};

// Edit Project by PIN: finds the first project with the PIN typed.
class EditByPinDialog : public QDialog {
    Q_OBJECT

  public:
    EditByPinDialog(const DataSet& dataSet, Prompter& prompter, QWidget* parent = nullptr);
    int foundProject() const { return found_; }

  private:
    void find();

    const DataSet& data_;
    Prompter& prompter_;
    QLineEdit* pin_ = nullptr;
    QPushButton* editButton_ = nullptr;
    int found_ = 0;
};

}  // namespace tip::gui
