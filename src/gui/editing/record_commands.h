// The Edit menu's record commands: Add a Project, Change TIP Number, Delete Projects,
// Move a Project, Edit a Project and Edit by PIN. Each runs its dialog under the
// refusal rules with its operation flag set in the edit session, and leaves the
// project editor's lists and buttons as the operation left the data set.
#pragma once

#include <QObject>
#include <functional>

#include "editing/edit_session.h"
#include "model/data_set.h"

class QDialog;

namespace tip::gui {

class EditFlow;
class ProjectEditor;
class Prompter;

class RecordCommands : public QObject {
    Q_OBJECT

  public:
    // `commandsChanged` is called when the menu lock changes.
    RecordCommands(DataSet& data, EditSession& session, ProjectEditor& editor, EditFlow& flow,
                   Prompter& prompter, std::function<void()> commandsChanged,
                   QObject* parent = nullptr);

    void addProject();
    void changeNumber();
    void deleteProjects();
    void moveProject();
    void editProject();
    void editByPin();

  private:
    bool refused(Request request);
    void runRecordDialog(Request request, RecordOperation operation, QDialog& dialog);

    DataSet& data_;
    EditSession& session_;
    ProjectEditor& editor_;
    EditFlow& flow_;
    Prompter& prompter_;
    std::function<void()> commandsChanged_;
};

}  // namespace tip::gui
