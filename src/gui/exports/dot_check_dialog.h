// frmCheckDOT, "Check DOT Submittal to FHWA": a folder tree and the files of the
// chosen folder, starting at the program directory; Check compares the chosen file
// with the data set and writes the reports.
#pragma once

#include <QDialog>

#include "model/data_set.h"
#include "storage/environment.h"

class QListWidget;
class QListWidgetItem;
class QShowEvent;
class QPushButton;
class QTreeView;
class QFileSystemModel;

namespace tip::gui {

class BusyNotice;
class Prompter;
class ShownFolder;

class DotCheckDialog : public QDialog {
    Q_OBJECT

  public:
    DotCheckDialog(const DataSet& dataSet, const Environment& environment, Prompter& prompter,
                   BusyNotice& busy, QWidget* parent = nullptr);

    // Shows the files of `directory` in the file list; false, with the message, when
    // the folder cannot be read.
    bool openDirectory(const QString& directory);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void check();

    const DataSet& data_;
    const Environment& environment_;
    Prompter& prompter_;
    BusyNotice& busy_;
    QString directory_;
    QFileSystemModel* folders_ = nullptr;
    ShownFolder* shownFolder_ = nullptr;  // owned by the tree
    QTreeView* tree_ = nullptr;
    QListWidget* files_ = nullptr;
    QPushButton* check_ = nullptr;
};

}  // namespace tip::gui
