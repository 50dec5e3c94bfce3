/*
 * Lists the named versions in the data set's history, marks the saved state as a new one, and
 * writes an earlier revision out to a directory. refresh loads the versions into versions_ and
 * builds the rows in the same order, so that a row number finds its version. Both ways of writing
 * out, by chosen row or by typed number, meet in writeOut. Marking needs write mode and the write
 * lock, and first offers to save pending changes through the function passed in. openVersions runs
 * the window modally with the main menus suspended.
 */
#include "main/versions_window.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/busy_notice.h"
#include "app/command_host.h"
#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/workspace.h"

namespace tip::gui {
namespace {

const char* const ReadOnlyMarkRefusal =
    "A version is marked in write-enabled mode only: only the program that holds the data set "
    "for writing writes its history.";
const char* const UnsavedChangesQuestion =
    "The data set has changes that are not saved yet. A version names the saved state, "
    "without them.\n\nSave the changes first? (No marks the saved state without them.)";
const char* const VersionNamePrompt =
    "Name of the version (for example \"2027-2030 TIP as adopted 14 Oct 2026\"):";
const char* const RevisionNumberPrompt = "Number of the revision to write out:";
const char* const NoVersionsNote = "No version has been marked yet.";
const char* const NoHistoryNote =
    "This data set has no history yet: its next save records the data set as it stands.";

}  // namespace

// `saveData` has to tell its own failures and return false for them, because mark then stops
// without a word.
VersionsWindow::VersionsWindow(CommandHost& host, std::function<bool()> saveData, QWidget* parent)
    : QDialog(parent), host_(host), saveData_(std::move(saveData)) {
    setObjectName("frmVersions");
    setWindowTitle("Versions");

    auto* listLabel = new QLabel("&Versions:", this);
    list_ = new QTreeWidget(this);
    list_->setObjectName("lstVersions");
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({"Name", "Revision", "When", "Who"});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    listLabel->setBuddy(list_);
    note_ = new QLabel(this);
    note_->setObjectName("lblNote");
    note_->setWordWrap(true);

    QPushButton* mark = namedButton(this, "cmdMark", "&Mark the Saved State\u2026");
    // A member, unlike the other buttons, because refresh switches it on and off with the list.
    writeOut_ = namedButton(this, "cmdWriteOut", "&Write Out\u2026");
    QPushButton* revision = namedButton(this, "cmdWriteRevision", "Write Out a &Revision\u2026");
    QPushButton* help = namedButton(this, "cmdHelp", "&Help");
    QPushButton* close = namedButton(this, "cmdClose", "Close");
    close->setDefault(true);
    connect(mark, &QPushButton::clicked, this, &VersionsWindow::mark);
    connect(writeOut_, &QPushButton::clicked, this, &VersionsWindow::writeOutVersion);
    connect(revision, &QPushButton::clicked, this, &VersionsWindow::writeOutRevision);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, help, &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(list_, 1);
    layout->addWidget(note_);
    layout->addLayout(buttonRow({mark, writeOut_, revision, help, close}));
    resize(760, 420);
    installContextHelp(this);
    // Called only now, since it fills the list, the note and the state of the Write Out button,
    // which must all exist.
    refresh();
    list_->setFocus();
}

void VersionsWindow::refresh() {
    try {
        versions_ = listVersions(host_.workspace().environment);
        bool anyRevision = lastRevision(host_.workspace().environment).has_value();
        // A history without revisions is told in preference to a missing version, as it is the
        // reason for it. With at least one version the note is empty.
        note_->setText(!anyRevision ? NoHistoryNote : versions_.empty() ? NoVersionsNote : "");
    } catch (const HistoryError& e) {
        // listVersions may have succeeded before lastRevision threw. Clearing keeps the list, the
        // note and the button in agreement.
        versions_.clear();
        note_->setText("The history could not be read: " + toScreen(e.what()));
    }
    list_->clear();
    for (const VersionInfo& v : versions_) {
        // Giving the list as parent appends the row and hands over ownership, so row 0 is
        // versions_[0] and the next clear() deletes the item.
        auto* item = new QTreeWidgetItem(list_, {toScreen(v.name), QString::number(v.revision),
                                                 toScreen(v.when), toScreen(v.user)});
        item->setTextAlignment(1, Qt::AlignRight);
    }
    // Selects the last row, row 2 of three; the test keeps an empty list from asking for row -1.
    if (!versions_.empty())
        list_->setCurrentItem(list_->topLevelItem(list_->topLevelItemCount() - 1));
    writeOut_->setEnabled(!versions_.empty());
}

void VersionsWindow::mark() {
    Workspace& w = host_.workspace();
    Prompter& prompter = host_.prompter();
    // The lock is tested as well as the mode because it is dereferenced for markVersion below.
    if (!w.data.settings.isWriteEnabled() || !w.writeLock) {
        prompter.message(ReadOnlyMarkRefusal);
        return;
    }
    // Settled before the name is asked for. No goes on with the changes still unsaved, and the
    // version then names the state without them.
    if (w.data.anyModified()) {
        Answer answer = prompter.askYesNoCancel(UnsavedChangesQuestion);
        if (answer == Answer::Cancel) return;
        // A save that failed was told; the version waits for the user's next move.
        if (answer == Answer::Yes && !saveData_()) return;
    }
    std::optional<QString> typed = prompter.askText(VersionNamePrompt, {});
    if (!typed) return;
    QString problem;
    // Empty when the typed text cannot be converted; `problem` then holds the text to show.
    std::optional<std::string> name = fromScreen(typed->trimmed(), &problem);
    if (!name) {
        prompter.message(problem);
        return;
    }
    Outcome outcome = markVersion(w.environment, *w.writeLock, *name, w.environment.programName);
    if (!outcome.ok()) {
        prompter.message(toScreen(outcome.error));
        return;
    }
    // Reads the list from the history again, so the new version appears as it was stored.
    refresh();
}

void VersionsWindow::writeOutVersion() {
    // With no current row the index is -1, and the test below makes the button do nothing.
    int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || row >= static_cast<int>(versions_.size())) return;
    const VersionInfo& version = versions_[static_cast<std::size_t>(row)];
    writeOut(version.revision, "Version " + toScreen(version.name));
}

void VersionsWindow::writeOutRevision() {
    Prompter& prompter = host_.prompter();
    std::optional<long long> last;
    try {
        // Asked anew, as refresh does not keep it. The number serves as the offered answer and as
        // the upper limit.
        last = lastRevision(host_.workspace().environment);
    } catch (const HistoryError& e) {
        prompter.message("The history could not be read: " + toScreen(e.what()));
        return;
    }
    if (!last) {
        prompter.message(NoHistoryNote);
        return;
    }
    std::optional<QString> typed = prompter.askText(RevisionNumberPrompt, QString::number(*last));
    if (!typed) return;
    bool number = false;
    // Text that is no number, or too large for a long long, leaves `number` false. With 12 as the
    // last revision, 1 and 12 pass while 0, 13 and "x" are refused.
    long long revision = typed->trimmed().toLongLong(&number);
    if (!number || revision < 1 || revision > *last) {
        prompter.message("There is no revision " + typed->trimmed() + ": the revisions are 1 to " +
                         QString::number(*last) + ".");
        return;
    }
    writeOut(revision, "Revision " + QString::number(revision));
}

void VersionsWindow::writeOut(long long revision, const QString& what) {
    Workspace& w = host_.workspace();
    Prompter& prompter = host_.prompter();
    // The first time the folder holding the data directory is offered, afterwards the one that
    // held the last target, so several revisions can be written side by side.
    std::filesystem::path offered =
        lastTarget_.empty() ? w.environment.dataDirectory.parent_path() : lastTarget_;
    std::optional<QString> chosen = prompter.askDirectory(
        "Write Out " + what + " (an empty directory)", QString::fromStdString(offered.string()));
    if (!chosen) return;
    std::filesystem::path target(chosen->toStdString());
    // Remembered before the write, so the place is offered again even if the write fails.
    lastTarget_ = target.parent_path();
    Outcome outcome;
    {
        // The block ends the busy notice before the outcome is shown.
        BusyScope busy(host_.busy(), "Writing Out " + what);
        outcome = writeRevisionOut(w.environment, revision, target);
    }
    prompter.message(outcome.ok() ? what + " was written out to " + *chosen + "."
                                  : toScreen(outcome.error));
}

void openVersions(CommandHost& host, const std::function<bool()>& saveData) {
    // Without a data set nothing happens; when busy, refusedAsBusy has told the reason. Both
    // returns come before suspendMenus, since a return between it and resumeMenus would leave the
    // menus off.
    if (!host.workspace().dataLoaded || host.refusedAsBusy()) return;
    host.suspendMenus();
    VersionsWindow window(host, saveData, host.mainWindow());
    window.exec();
    host.resumeMenus();
}

}  // namespace tip::gui
