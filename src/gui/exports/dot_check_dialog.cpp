/*
 * Lets the user pick a folder in a tree and a file in the list beside it, then runs the DOT
 * comparison on that file. The start folder and the clicked ones all go through openDirectory,
 * which moves directory_, the tree's current row and the file list together. check joins
 * directory_ with the current list entry, so those two must stay in step. The data set,
 * environment, prompter and busy notice are held by reference and must outlive the dialog.
 */
#include "exports/dot_check_dialog.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/busy_notice.h"
#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/shown_folder.h"
#include "exports/dot_check.h"

namespace tip::gui {

namespace {

const char* const Unavailable = "The drive chosen is unavailable.  Please choose another.";

}  // namespace

DotCheckDialog::DotCheckDialog(const DataSet& dataSet, const Environment& environment,
                               Prompter& prompter, BusyNotice& busy, QWidget* parent)
    : QDialog(parent), data_(dataSet), environment_(environment), prompter_(prompter), busy_(busy) {
    setObjectName("frmCheckDOT");
    setWindowTitle("Check DOT Submittal to FHWA");

    folders_ = new QFileSystemModel(this);
    // The tree's model lists folders only; the file names come from a separate QDir listing in
    // openDirectory.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    tree_ = new QTreeView(this);
    tree_->setObjectName("Dir1");
    tree_->setModel(folders_);
    // Column 0 is the name and stays; with the model's four columns, the loop hides 1, 2 and 3.
    for (int column = 1; column < folders_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->setHeaderHidden(true);
    shownFolder_ = new ShownFolder(tree_, folders_);
    files_ = new QListWidget(this);
    files_->setObjectName("File1");
    check_ = namedButton(this, "Check", "&Check");
    QPushButton* cancel = namedButton(this, "Cancel", "Cancel");
    QPushButton* helpButton = namedButton(this, "cmdHelp", "&Help");
    check_->setEnabled(false);

    connect(tree_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { openDirectory(folders_->filePath(index)); });
    connect(files_, &QListWidget::itemClicked, this, [this] { check_->setEnabled(true); });
    // Row -1 means that no file is current. The isEnabled test keeps Check off once check has
    // locked the list.
    connect(files_, &QListWidget::currentRowChanged, this,
            [this](int row) { check_->setEnabled(row >= 0 && files_->isEnabled()); });
    // A double click reaches check without passing the button, which is why check tests the
    // selection and the lock itself.
    connect(files_, &QListWidget::itemDoubleClicked, this, &DotCheckDialog::check);
    connect(check_, &QPushButton::clicked, this, &DotCheckDialog::check);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* lists = new QHBoxLayout;
    lists->addWidget(tree_, 1);
    lists->addWidget(files_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Choose the DOT's file and press Check.", this));
    layout->addLayout(lists);
    layout->addLayout(buttonRow({check_, cancel, helpButton}));
    resize(640, 400);

    // Must follow the creation of the tree, list and Check button, as openDirectory uses them all.
    // If the program directory cannot be read, the message appears and the list starts empty.
    openDirectory(QString::fromStdString(environment.programDirectory.string()));
    installContextHelp(this);
}

bool DotCheckDialog::openDirectory(const QString& directory) {
    QDir dir(directory);
    // Tested before anything is changed, so a refused folder leaves directory_, the file list and
    // the selection as they were.
    if (!dir.exists() || !dir.isReadable()) {
        prompter_.message(Unavailable);
        return false;
    }
    // Kept as an absolute path, so the file that check opens does not depend on the current
    // directory.
    directory_ = dir.absolutePath();
    QModelIndex index = folders_->index(directory_);
    tree_->setCurrentIndex(index);
    shownFolder_->show(index);
    files_->clear();
    files_->addItems(dir.entryList(QDir::Files, QDir::Name));
    // The new list has no chosen file yet, whatever was chosen in the folder before.
    check_->setEnabled(false);
    return true;
}

void DotCheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The constructor picks the folder before the dialog is on the screen, so the tree's scroll
    // position is set again at each show.
    shownFolder_->scrollBack();
}

void DotCheckDialog::check() {
    QListWidgetItem* chosen = files_->currentItem();
    if (!chosen || !files_->isEnabled()) return;
    busy_.showText("Working");
    files_->setEnabled(false);
    check_->setEnabled(false);
    std::filesystem::path file =
        std::filesystem::path(directory_.toStdString()) / chosen->text().toStdString();
    DotCheckResult result = checkDotSubmittal(data_, environment_, file);
    // The notice is taken down before a message box can open over it.
    busy_.closeNotice();
    // The message names the program directory, a path of the file system.
    if (!result.message.empty()) prompter_.message(QString::fromStdString(result.message));
    // The result of the check decides whether the dialog closes; an empty message alone does not
    // close it.
    if (result.dialog == DotDialogAfter::Close) accept();
}

}  // namespace tip::gui
