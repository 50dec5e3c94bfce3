// Keeps one folder of a folder tree in view. The file-system model reads folders in
// the background: each folder read above the shown one inserts rows that move it
// down, and sorting a folder moves the rows below it without inserting any. The
// shown folder is scrolled back into view after each, until the user opens a folder.
#pragma once

#include <QObject>
#include <QString>

class QFileSystemModel;
class QModelIndex;
class QTreeView;

namespace tip::gui {

class ShownFolder : public QObject {
  public:
    // `tree` shows `model`; both must outlive this object, which `tree` owns.
    ShownFolder(QTreeView* tree, QFileSystemModel* model);

    // Opens the tree down to `index` (the tree's current folder) and keeps it in view.
    void show(const QModelIndex& index);
    // Scrolls the current folder into the middle of the tree: once the tree has its
    // size, scrolling places it where it is meant to be.
    void scrollBack();

  private:
    void folderRead(const QString& folder);

    QTreeView* tree_;
    QFileSystemModel* model_;
    QString shown_;
    bool following_ = true;  // until the user opens a folder
};

}  // namespace tip::gui
