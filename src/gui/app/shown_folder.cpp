/*
 * Scrolls a tree back to its current folder whenever the model's background loading may have moved
 * it. show() records the folder's path, and folderRead() compares each loaded folder with it.
 */
#include "app/shown_folder.h"

#include <QFileSystemModel>
#include <QTreeView>

namespace tip::gui {

ShownFolder::ShownFolder(QTreeView* tree, QFileSystemModel* model)
    : QObject(tree), tree_(tree), model_(model) {
    connect(model_, &QFileSystemModel::directoryLoaded, this, &ShownFolder::folderRead);
    connect(model_, &QFileSystemModel::rowsInserted, this,
            [this](const QModelIndex& parent) { folderRead(model_->filePath(parent)); });
    connect(model_, &QFileSystemModel::layoutChanged, this, [this] {
        if (following_) scrollBack();
    });
    // expand() emits this signal too, so show() has to restore following_ after opening the parent
    // folders.
    connect(tree_, &QTreeView::expanded, this, [this] { following_ = false; });
}

void ShownFolder::show(const QModelIndex& index) {
    shown_ = model_->filePath(index);
    bool following = following_;  // opening the folders above is not the user's doing
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        tree_->expand(above);
    following_ = following;
    tree_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void ShownFolder::scrollBack() {
    tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void ShownFolder::folderRead(const QString& folder) {
    // The closing slash keeps the match to whole names: "/data" counts as above "/data/tip" but
    // not above "/database". The root already ends in a slash.
    QString above = folder.endsWith('/') ? folder : folder + '/';
    if (!shown_.isEmpty() && (shown_ == folder || shown_.startsWith(above))) scrollBack();
}

}  // namespace tip::gui
