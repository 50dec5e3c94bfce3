/*
 * Builds a folder tree over the file system and tracks which readable directory is picked in it.
 * Tree signals lead to choose(), which tests the folder with isReadableDirectory() and then sets
 * selected_ and the OK button together. A ShownFolder keeps the opening folder in view while the
 * model loads in the background. The request kind decides whether the start message shows and
 * whether Cancel and Help can be used.
 */
#include "app/set_data_path_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/shown_folder.h"

namespace tip::gui {

namespace {

const QString StartText =
    "The main data directory is unknown.  Please specify one now.  The main data directory is "
    "the directory with the Listings, User, Program and Help directories.  These directories "
    "hold all the TIP data.";
const QString UnavailableText = "The drive chosen is unavailable.  Please choose another.";

}  // namespace

SetDataPathDialog::SetDataPathDialog(const QString& driveDefPath,
                                     const QString& currentDataDirectory, DataPathRequest request,
                                     Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      prompter_(prompter),
      model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this)) {
    bool startingUp = request == DataPathRequest::FirstStart;
    setObjectName("frmPath");
    setWindowTitle("Set Data Path");

    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setReadOnly(true);
    model_->setRootPath("/");

    tree_->setObjectName("Dir1");
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    // Column 0 holds the folder name; the model's remaining columns are file details that the tree
    // has no use for.
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* startMessage = new QLabel(StartText, this);
    startMessage->setObjectName("StartMessage");
    startMessage->setWordWrap(true);
    startMessage->setVisible(startingUp);

    auto* defaultPath = new QLabel("The file with the path is '" + driveDefPath + "'.", this);
    defaultPath->setObjectName("DefaultPath");
    defaultPath->setWordWrap(true);

    DialogButtons buttons = makeDialogButtons(this);
    ok_ = buttons.ok;
    ok_->setObjectName("OKButton");
    cancel_ = buttons.cancel;
    QPushButton* help = namedButton(this, "HelpButton", "Help");
    buttons.row->addWidget(help);
    // Only choose() enables OK, so the dialog cannot be accepted through it before a readable
    // directory is picked.
    ok_->setEnabled(false);
    // At the first start there is nothing to go back to, and no data directory holds
    // the help files yet.
    cancel_->setEnabled(!startingUp);
    help->setEnabled(!startingUp);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(startMessage);
    layout->addWidget(tree_, 1);
    layout->addWidget(defaultPath);
    layout->addLayout(buttons.row);
    resize(480, 440);

    // With nothing known yet the tree opens where the program was started, which is
    // where a data directory is most often found, but nothing is picked for the user.
    QModelIndex opening =
        model_->index(currentDataDirectory.isEmpty() ? QDir::currentPath() : currentDataDirectory);
    shownFolder_ = new ShownFolder(tree_, model_);
    // The index is invalid when the path does not exist. The tree then opens with nothing current,
    // and OK stays disabled until the user picks a folder.
    if (opening.isValid()) {
        // This runs before currentChanged is connected below, so making the folder current does
        // not pick it. A known data directory is therefore picked by the explicit choose() call,
        // which needs ok_ to exist already.
        tree_->setCurrentIndex(opening);
        shownFolder_->show(opening);
        if (!currentDataDirectory.isEmpty()) choose(opening);
    }

    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { choose(current); });
    // Enter or a double-click on the directory where the tree stands picks it too.
    connect(tree_, &QTreeView::activated, this,
            [this](const QModelIndex& index) { choose(index); });
    installContextHelp(this);
}

void SetDataPathDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    shownFolder_->scrollBack();
}

// The Qt checks reject missing paths, plain files and folders without read permission. Opening a
// directory_iterator then proves that the system really lists the folder, which permission bits
// alone do not. The error_code overload reports a failure to open without throwing, and an empty
// directory passes because only the error counts.
bool SetDataPathDialog::isReadableDirectory(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir() || !QDir(path).isReadable()) return false;
    std::error_code error;
    std::filesystem::directory_iterator listing(
        std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    return !error;
}

// Keeps selected_ and OK in step: OK is enabled exactly when selected_ holds a path that passed
// the check. An invalid index clears both silently, while an unreadable folder clears both and
// also shows a message, so an earlier good choice is not kept after a bad one.
void SetDataPathDialog::choose(const QModelIndex& index) {
    if (!index.isValid()) {
        selected_.clear();
        ok_->setEnabled(false);
        return;
    }
    QString path = model_->filePath(index);
    if (isReadableDirectory(path)) {
        selected_ = path;
        ok_->setEnabled(true);
    } else {
        selected_.clear();
        ok_->setEnabled(false);
        prompter_.message(UnavailableText);
    }
}

void SetDataPathDialog::keyPressEvent(QKeyEvent* event) {
    // Escape stands for Cancel, so it does nothing while Cancel is disabled.
    if (event->key() == Qt::Key_Escape && !cancel_->isEnabled()) {
        event->accept();
        return;
    }
    // QDialog's own handler rejects the dialog on Escape, which is why that key must not get this
    // far while Cancel is disabled.
    QDialog::keyPressEvent(event);
}

}  // namespace tip::gui
