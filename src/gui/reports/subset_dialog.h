// frmSubset, "Make a Subset of Projects": the TIP numbers outside the subset and those
// in it, moved across by double-clicking; the subset saved to or loaded from a subset
// file (frmGetFile, "Get Subset File"); OK hands the members to the listing.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "exports/project_subset.h"
#include "storage/environment.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tip::gui {

class Prompter;

class SubsetDialog : public QDialog {
    Q_OBJECT

  public:
    SubsetDialog(const DataSet& dataSet, const Environment& environment, Prompter& prompter,
                 QWidget* parent = nullptr);

    // After OK: the members' TIP numbers in project index order.
    std::vector<std::string> memberTipNumbers() const { return subset_.memberTipNumbers(); }

  private:
    // Both lists filled anew from the subset.
    void refresh();
    void updateButtons();
    void join(QListWidgetItem* item);
    void leave(QListWidgetItem* item);
    void refillInside();
    void saveToFile();
    void getFile();

    const Environment& environment_;
    Prompter& prompter_;
    ProjectSubset subset_;
    QListWidget* outside_ = nullptr;
    QListWidget* inside_ = nullptr;
    std::vector<QPushButton*> needMembers_;  // OK, Save to File, Clear Subset
};

// frmGetFile: the subset files of the data directory.
class GetFileDialog : public QDialog {
    Q_OBJECT

  public:
    GetFileDialog(const std::vector<std::string>& names, QWidget* parent = nullptr);
    // The chosen file's name; empty when none is chosen.
    std::string chosen() const;

  private:
    QListWidget* files_ = nullptr;
};

}  // namespace tip::gui
