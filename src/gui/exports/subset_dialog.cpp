/*
 * Lets the user divide the projects of a data set into those outside and those inside a subset,
 * and keep the subset in a file. subset_ holds the division and the two lists merely mirror it. A
 * double-click passes the row number to subset_, after which refresh() rebuilds both lists, so
 * rows and entries must stay in the same order. Save to File writes the members' TIP numbers; Get
 * File lets GetFileDialog pick a name, reads that file and loads its values into subset_.
 */
#include "exports/subset_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "app/help_text.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "storage/file_access.h"
#include "storage/subset_file.h"

namespace tip::gui {

namespace {

// A list shown in columns, filled top to bottom.
QListWidget* columnList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    // Lays the items out again when the list is resized, so that the columns wrap at the new
    // height.
    list->setResizeMode(QListView::Adjust);
    return list;
}

// Adds one row for each entry, in order and without skipping, so that row 3 is entry 3. The
// double-click handlers rely on this: sorting or filtering the list here would make them move the
// wrong project.
void fill(QListWidget* list, const std::vector<ProjectSubset::Entry>& entries) {
    list->clear();
    for (const ProjectSubset::Entry& entry : entries)
        list->addItem(toScreen(entry.text));
}

}  // namespace

SubsetDialog::SubsetDialog(const DataSet& dataSet, const Environment& environment,
                           Prompter& prompter, QWidget* parent)
    : QDialog(parent), environment_(environment), prompter_(prompter), subset_(dataSet) {
    setObjectName("frmSubset");
    setWindowTitle("Make a Subset of Projects");
    outside_ = columnList(this, "ListTIPNum");
    inside_ = columnList(this, "lstSubset");
    QPushButton* ok = namedButton(this, "cmdOK", "OK");
    QPushButton* cancel = namedButton(this, "cmdCancel", "Cancel");
    QPushButton* clear = namedButton(this, "cmdClear", "Clear Subset");
    QPushButton* save = namedButton(this, "cmdSave", "Save to File");
    QPushButton* getFile = namedButton(this, "cmdGetFile", "Get File");
    QPushButton* helpButton = namedButton(this, "cmdHelp", "Help");
    // These three make sense only with a member in the subset, so refresh() turns them on and off
    // together; Cancel, Get File and Help stay usable while it is empty.
    needMembers_ = {ok, save, clear};

    connect(outside_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The row must be read before refresh(), which clears the list and deletes `item` with it.
        subset_.add(static_cast<std::size_t>(outside_->row(item)));
        refresh();
    });
    connect(inside_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        subset_.remove(static_cast<std::size_t>(inside_->row(item)));
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, [this] {
        subset_.clear();
        refresh();
    });
    connect(save, &QPushButton::clicked, this, &SubsetDialog::saveToFile);
    connect(getFile, &QPushButton::clicked, this, &SubsetDialog::getFile);
    connect(helpButton, &QPushButton::clicked, this, &SubsetDialog::help);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Projects not in Subset:", this), 0, 0);
    lists->addWidget(new QLabel("Projects in Subset:", this), 0, 1);
    lists->addWidget(outside_, 1, 0);
    lists->addWidget(inside_, 1, 1);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, cancel, clear, save, getFile, helpButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(720, 420);
    // Comes after the lists and needMembers_ are set up, since it uses them all; it gives the
    // lists their first rows and the buttons their first state.
    refresh();
}

// Has to follow every change to subset_, because nothing else brings the lists and buttons up to
// date. Both lists are rebuilt whole, since a move takes a row from one and adds it to the other.
void SubsetDialog::refresh() {
    fill(outside_, subset_.outside());
    fill(inside_, subset_.inside());
    for (QPushButton* b : needMembers_)
        b->setEnabled(!subset_.empty());
}

// Stores the subset under a name the user types, and leaves the dialog open whatever the result. A
// cancelled prompt and an empty name get the same message; a write that succeeds says nothing.
void SubsetDialog::saveToFile() {
    auto name = prompter_.askText("Enter the name of the file to save to without an extension.");
    if (!name || name->isEmpty()) {
        prompter_.message("The subset of projects was not saved.");
        return;
    }
    WriteStatus status =
        saveSubsetFile(environment_, name->toStdString(), subset_.memberTipNumbers());
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
}

// The subset changes only once the whole file has been read: cancelling, accepting with no file
// selected or a failed read all return before load() and leave the lists as they were.
void SubsetDialog::getFile() {
    GetFileDialog dialog(subsetFileNames(environment_), this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().empty()) return;
    std::string error;
    // The dialog returns a bare file name, so the data directory is put in front of it here.
    auto bytes = readWholeFile(environment_.dataDirectory / dialog.chosen(), &error);
    if (!bytes) {
        prompter_.message(QString::fromStdString("The subset file '" + dialog.chosen() +
                                                 "' cannot be read: " + error + "."));
        return;
    }
    subset_.load(readSubsetValues(*bytes));
    refresh();
}

void SubsetDialog::help() {
    prompter_.message(helpTextOrNotice(environment_.dataDirectory, "subset.hlp"));
}

// Offers the given names in a list and accepts on OK or on a double-click. OK works with no row
// selected too, so the caller has to expect an empty chosen().
GetFileDialog::GetFileDialog(const std::vector<std::string>& names, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmGetFile");
    setWindowTitle("Get Subset File");
    files_ = new QListWidget(this);
    files_->setObjectName("File1");
    for (const std::string& name : names)
        files_->addItem(QString::fromStdString(name));
    QPushButton* ok = namedButton(this, "cmdOK", "OK");
    QPushButton* cancel = namedButton(this, "cmdCancel", "Cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(files_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files_);
    layout->addLayout(buttonRow({ok, cancel}));
}

std::string GetFileDialog::chosen() const {
    QListWidgetItem* item = files_->currentItem();
    return item ? item->text().toStdString() : std::string();
}

}  // namespace tip::gui
