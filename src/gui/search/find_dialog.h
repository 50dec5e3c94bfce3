// Find Projects (frmFind): the eight criteria and Type of Funding, the rules that
// enable the search and keep the paired boxes apart, and the search itself, which
// opens the results window. While it is open the main window's menus are off.
#pragma once

#include <QDialog>

#include "search/find_projects.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tip::gui {

class CommandHost;
class ProjectEditor;
class ReportCommands;

// openFind: the menu command and the tool bar's Find picture. The search shows the
// texts it looks at in `editor`'s description box; the found projects' listings are
// printed by `reports`.
void openFind(CommandHost& host, ProjectEditor& editor, ReportCommands& reports);

class FindDialog : public QDialog {
    Q_OBJECT

  public:
    FindDialog(CommandHost& host, ProjectEditor& editor, ReportCommands& reports);

    // The criteria as the boxes hold them.
    FindCriteria criteria() const;
    // searchProjects: searches with the criteria and opens the results window.
    void searchProjects();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void fillLists();
    QComboBox* listBox(const char* name, bool editable);
    QLabel* label(const char* name, const char* caption);
    void watch(QComboBox* box);
    void watchTyping(QLineEdit* line);
    void watchRoute();
    bool anyCriterion() const;
    // The two buttons follow the criteria; `moveFocus` also sends the focus to the
    // search (or to Exit when there is nothing to search for).
    void evaluateButtons(bool moveFocus);
    void applyPairs();
    void clearEntries();
    void showDescriptionOf(const FindResults& results);

    CommandHost& host_;
    ProjectEditor& editor_;
    ReportCommands& reports_;
    QComboBox* listJur_ = nullptr;
    QComboBox* listMun_ = nullptr;
    QComboBox* listDiv_ = nullptr;
    QComboBox* listFsType_ = nullptr;
    QComboBox* findFs_ = nullptr;
    QComboBox* listFc_ = nullptr;
    QLineEdit* listRt_ = nullptr;
    QComboBox* listAq_ = nullptr;
    QComboBox* listType_ = nullptr;
    QLabel* labelMun_ = nullptr;
    QLabel* labelDiv_ = nullptr;
    QLabel* labelFc_ = nullptr;
    QLabel* labelRt_ = nullptr;
    QPushButton* findProject_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* exit_ = nullptr;
    std::vector<TypeGroup> groups_;  // the items of ListType, in list order
    bool descriptionShown_ = false;  // the search put a text into the description box
};

}  // namespace tip::gui
