// The Set Data Path dialog: a directory tree over the file system from which the user
// picks the data directory, with the path of drive.def shown below it. It only
// reports the choice; the caller writes drive.def and loads the data set.
#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QKeyEvent;
class QModelIndex;
class QPushButton;
class QShowEvent;
class QTreeView;

namespace tip::gui {

class ShownFolder;

class Prompter;

// Why the dialog opens: the program has no data directory yet, or the user changes it.
enum class DataPathRequest { FirstStart, Change };

class SetDataPathDialog : public QDialog {
    Q_OBJECT

  public:
    // `driveDefPath` is the full path of drive.def, shown in the dialog. When
    // `currentDataDirectory` is not empty it is selected and scrolled to; otherwise the
    // tree opens at the current directory, without picking it. When
    // `request` is FirstStart the data directory is not yet known: Cancel is disabled
    // and a message asks for one.
    SetDataPathDialog(const QString& driveDefPath, const QString& currentDataDirectory,
                      DataPathRequest request, Prompter& prompter, QWidget* parent = nullptr);

    // The directory selected in the tree, empty while none or an unreadable one is.
    QString selectedDirectory() const { return selected_; }

    // Whether a directory exists, can be read and can be listed.
    static bool isReadableDirectory(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void choose(const QModelIndex& index);

    Prompter& prompter_;
    QFileSystemModel* model_;
    ShownFolder* shownFolder_;  // owned by the tree
    QTreeView* tree_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString selected_;
};

}  // namespace tip::gui
