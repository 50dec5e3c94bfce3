// The history of the project on the screen (frmHistory): every revision that changed
// it (number, when, who, kind, command, what changed), and the project as it stood
// after the chosen one, every field with its caption, the description and the funding.
// Restore hands that state to the edit flow, which puts it on the screen as an edit;
// the window itself changes nothing.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "storage/revision_history.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tip::gui {

class CommandHost;
class EditFlow;
class Prompter;

class ProjectHistoryWindow : public QDialog {
    Q_OBJECT

  public:
    // Puts an earlier state on the screen; false (and told) when it did not.
    using Restorer = std::function<bool(const Project&)>;

    // `revisions` is what the history holds of project `tipNumber`, oldest first;
    // `dataSetHasHistory` tells an empty list of a data set without any revision from
    // that of a project no revision changed. Without `restorer` (read-only mode)
    // Restore is off and the window says why.
    ProjectHistoryWindow(const DataSet& dataSet, const std::string& tipNumber,
                         std::vector<ProjectRevision> revisions, bool dataSetHasHistory,
                         Restorer restorer, Prompter& prompter, QWidget* parent);

    QTreeWidget* revisionList() const { return list_; }
    QPlainTextEdit* stateView() const { return state_; }
    QPushButton* restoreButton() const { return restore_; }

  private:
    void showChosen();
    void restoreChosen();
    const ProjectRevision* chosen() const;
    std::size_t chosenRow() const;  // of a chosen() that is not null

    const DataSet& data_;
    std::vector<ProjectRevision> revisions_;
    std::vector<QStringList> changes_;  // each revision's lines of what changed
    Restorer restorer_;
    Prompter& prompter_;
    QTreeWidget* list_ = nullptr;
    QPlainTextEdit* state_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* close_ = nullptr;
};

// Tools > Project History: the window over the project on the screen. Refused (told)
// while no project is shown; a history that cannot be read is told.
void openProjectHistory(CommandHost& host, EditFlow& flow);

}  // namespace tip::gui
