/*
 * Lets the user gather projects into a subset by double-clicking them between two lists, and saves
 * or loads such a subset as a file. subset_ holds the membership and the lists mirror it, so
 * handlers change subset_ first and then the screen. The subset list is refilled after every
 * change, so its rows match subset_.inside(). The outside list keeps emptied cells, so its rows
 * can drift from subset_.outside(), and its entries are found by the slot number stored in their
 * items.
 */
#include "reports/subset_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "storage/file_access.h"
#include "storage/subset_file.h"
#include "text/counted.h"

namespace tip::gui {

namespace {

// A list shown in columns, filled top to bottom.
QListWidget* columnList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    return list;
}

// Item data key for an entry's slot, which identifies the project independently of its row.
const int SlotRole = Qt::UserRole;

// Every cell of the list's columns is as wide as its widest entry, so that cells never
// change place when an entry leaves or returns.
void fill(QListWidget* list, const std::vector<ProjectSubset::Entry>& entries) {
    // This deletes the list's items, so an item pointer into the list is dangling once fill has
    // run.
    list->clear();
    int widest = 0;
    for (const ProjectSubset::Entry& entry : entries) {
        auto* item = new QListWidgetItem(toScreen(entry.text), list);
        item->setData(SlotRole, entry.slot);
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(item->text()));
    }
    // The margin is three average characters across and 4 pixels down: with a widest entry of 60,
    // an average character of 7 and a font height of 16, cells are 81 by 20.
    list->setGridSize(QSize(widest + 3 * list->fontMetrics().averageCharWidth(),
                            list->fontMetrics().height() + 4));
}

// The entry of `entries` that stands for the project in `slot`; -1 when none does.
int entryOf(const std::vector<ProjectSubset::Entry>& entries, int slot) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].slot == slot) return static_cast<int>(i);
    }
    return -1;
}

// An entry that left the list keeps its cell, empty and out of reach, so that the
// entries after it stay where the user sees them.
void leaveCell(QListWidgetItem* item) {
    // The slot stays stored in the item, which is how leave finds this cell again when the project
    // returns.
    item->setText({});
    item->setFlags(Qt::NoItemFlags);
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
    // These make sense only with something in the subset; updateButtons disables them while it is
    // empty, so OK cannot be clicked for an empty subset.
    needMembers_ = {ok, save, clear};

    connect(outside_, &QListWidget::itemDoubleClicked, this, &SubsetDialog::join);
    connect(inside_, &QListWidget::itemDoubleClicked, this, &SubsetDialog::leave);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, [this] {
        subset_.clear();
        refresh();
    });
    connect(save, &QPushButton::clicked, this, &SubsetDialog::saveToFile);
    connect(getFile, &QPushButton::clicked, this, &SubsetDialog::getFile);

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
    // Needs both lists and needMembers_ to be set up already, as it fills the former and enables
    // the latter.
    refresh();
    installContextHelp(this);
}

void SubsetDialog::refresh() {
    fill(outside_, subset_.outside());
    fill(inside_, subset_.inside());
    updateButtons();
}

void SubsetDialog::updateButtons() {
    for (QPushButton* b : needMembers_)
        b->setEnabled(!subset_.empty());
}

// A double-click moves one project and nothing else on the screen: the entry's cell in
// the outside list empties, and the subset list is refilled where it was scrolled.
void SubsetDialog::join(QListWidgetItem* item) {
    // The row cannot serve as the index. With slots 4, 7 and 9 outside, once 7 has joined, 9 is
    // still in row 2 but has index 1 in subset_.outside(). The index is looked up before add,
    // which changes that list.
    int i = entryOf(subset_.outside(), item->data(SlotRole).toInt());
    if (item->flags() == Qt::NoItemFlags || i < 0) return;
    subset_.add(static_cast<std::size_t>(i));
    leaveCell(item);
    refillInside();
    updateButtons();
}

void SubsetDialog::leave(QListWidgetItem* item) {
    // Read first, because refillInside deletes the item.
    int slot = item->data(SlotRole).toInt();
    // The row serves as the index here, since the inside list is refilled after every change and
    // has no emptied cells.
    subset_.remove(static_cast<std::size_t>(inside_->row(item)));
    refillInside();
    updateButtons();
    if (slot == 0) return;  // a value of a subset file that named no project
    int i = entryOf(subset_.outside(), slot);
    // Looks for the cell the project left when it joined and restores its text and flags there, so
    // the other cells stay put. If the project is not found outside, i is -1 and the loop is
    // skipped.
    for (int row = 0; row < outside_->count() && i >= 0; ++row) {
        QListWidgetItem* cell = outside_->item(row);
        if (cell->data(SlotRole).toInt() != slot) continue;
        cell->setText(toScreen(indexed(subset_.outside(), i).text));
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        return;
    }
    // The project has no cell yet (the subset came from a file): list it anew.
    fill(outside_, subset_.outside());
}

// The list wraps into columns and so scrolls sideways. Its position is read before the refill
// clears the list and set again afterwards; Qt limits it to the new range if the list became
// shorter.
void SubsetDialog::refillInside() {
    int across = inside_->horizontalScrollBar()->value();
    fill(inside_, subset_.inside());
    inside_->horizontalScrollBar()->setValue(across);
}

void SubsetDialog::saveToFile() {
    auto name =
        prompter_.askText("Enter the name of the file to save to without an extension.", {});
    // Cancelling the question and leaving the name empty are treated alike: nothing is written and
    // the user is told so.
    if (!name || name->isEmpty()) {
        prompter_.message("The subset of projects was not saved.");
        return;
    }
    WriteStatus status =
        saveSubsetFile(environment_, name->toStdString(), subset_.memberTipNumbers());
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
}

void SubsetDialog::getFile() {
    GetFileDialog dialog(subsetFileNames(environment_), this);
    // OK can be pressed with no file selected, in which case chosen() is empty and the subset
    // stays as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().empty()) return;
    SubsetFileRead file = readSubsetFile(environment_.dataDirectory, dialog.chosen());
    // The file is read completely before subset_ is touched, so a failed read leaves the current
    // subset in place.
    if (!file.ok()) {
        prompter_.message(QString::fromStdString(file.error));
        return;
    }
    subset_.load(file.values);
    // Both lists are rebuilt, because loading can move many projects at once; the outside list
    // loses its emptied cells.
    refresh();
}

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
    // A double-click makes the entry current and accepts, so it has the same effect as selecting
    // it and pressing OK.
    connect(files_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files_);
    layout->addLayout(buttonRow({ok, cancel}));
}

// The current entry's name, or an empty string when there is none, as with an empty list; callers
// must check for that.
std::string GetFileDialog::chosen() const {
    QListWidgetItem* item = files_->currentItem();
    return item ? item->text().toStdString() : std::string();
}

}  // namespace tip::gui
