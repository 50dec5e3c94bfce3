/*
 * Shows which recorded revisions changed one project and lets an earlier state be put back on the
 * screen. openProjectHistory reads the revisions and runs the window modally; the constructor
 * describes each revision once, for the list and for changes_. Selecting a row runs showChosen,
 * which rebuilds the recorded state as text and sets the buttons, and Restore passes a rebuilt
 * Project to the callback. revisions_, changes_ and the rows of the list share one order, so a row
 * index serves all three and none may be sorted or shortened alone.
 */
#include "editing/project_history_window.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/command_host.h"
#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/workspace.h"
#include "editing/description.h"
#include "editing/edit_flow.h"
#include "editing/screen_edit.h"
#include "exports/data_set_diff.h"
#include "exports/revision_changes.h"
#include "model/data_error.h"
#include "storage/reference_files.h"

namespace tip::gui {
namespace {

const char* const NoProjectShown =
    "Show a project first: History lists the revisions of the project on the screen.";
const char* const NoHistoryYet =
    "This data set has no history yet: its next save records the data set as it stands and "
    "the save itself.";
const char* const ProjectUnchanged = "No revision recorded in the history changed this project.";
const char* const ReadOnlyNote =
    "Read-only: Restore puts an earlier state on the screen in write-enabled mode only.";
const char* const DeletedNote =
    "This revision deleted the project: there is no state after it to restore. Shown: the "
    "project as it stood before.";

// The column of the funding table: wide enough for an amount and its phase.
constexpr int AmountWidth = 12;

// Fund sources count from 1. With 5 sources, an index of 0 or 6 gives "?", so the row is still
// printed and no lookup goes out of range.
QString fundSourceCode(const DataSet& data, int index) {
    if (index < 1 || index > static_cast<int>(data.fundSources.size())) return "?";
    return toScreen(data.fundSource(index).code);
}

// The funding rows as a table: the fund source, then each year column's amount and
// phase under the data set's year headings.
void appendFunding(QStringList& lines, const DataSet& data, const Project& project) {
    lines << "Funding:";
    // Two spaces and eight blanks match the indent and the padded fund source code of the rows
    // below, so the first amount column ends at character 22 in both.
    QString heading = QString("  %1").arg("", -8);
    for (int c = 1; c <= YearColumnCount; ++c)
        heading += toScreen(yearColumnHeading(data, c)).rightJustified(AmountWidth);
    lines << heading;
    // The cells are read in their screen form, which gives each amount as text together with its
    // phase.
    ScreenEdit screen = screenEditOf(project);
    for (int r = 1; r <= project.fundingCount; ++r) {
        const ScreenRow& row = screen.row(r);
        QString line = "  " + fundSourceCode(data, row.fundSourceIndex).leftJustified(8);
        for (int c = 1; c <= YearColumnCount; ++c) {
            const ScreenCell& cell = row.cell(c);
            // Without an amount the cell stays blank, whatever its phase. An amount "1200" with
            // phase "C" becomes "1200 C" and gets six blanks in front. A text longer than the
            // column is not cut but pushes the rest of its row to the right.
            QString amount = cell.amountText.empty()
                                 ? QString()
                                 : toScreen(cell.amountText) + " " + toScreen(cell.phase);
            line += amount.rightJustified(AmountWidth);
        }
        lines << line;
    }
    if (project.fundingCount == 0) lines << "  (none)";
}

// Every field with its caption, the description and the funding of `project`, which
// `state` holds.
QString projectText(const DataSet& data, const ProjectState& state, const Project& project) {
    QStringList lines;
    lines << diffFieldName(field::tipNumber).c_str() + QString(": ") +
                 toScreen(project.tipNumber()) + "   (in " + toScreen(state.divisionFile) + ")";
    // This relies on the field numbers from pin to planType4 forming one unbroken run. Empty
    // fields keep their caption here, while the table group below is left out when empty.
    for (int n = field::pin; n <= field::planType4; ++n)
        lines << toScreen(diffFieldName(n)) + ": " + toScreen(project.field(n));
    if (!project.field(field::tableGroup).empty())
        lines << toScreen(diffFieldName(field::tableGroup)) + ": " +
                     toScreen(project.field(field::tableGroup));
    lines << "Description:";
    for (int i = 1; i <= project.descriptionCount; ++i)
        lines << "  " + toScreen(project.descriptionLine(i));
    appendFunding(lines, data, project);
    return lines.join('\n');
}

// Gives "user@host", or the user alone when the revision names no host.
QString who(const RevisionInfo& info) {
    return toScreen(info.user) + (info.host.empty() ? "" : "@" + toScreen(info.host));
}

}  // namespace

ProjectHistoryWindow::ProjectHistoryWindow(const DataSet& dataSet, const std::string& tipNumber,
                                           std::vector<ProjectRevision> revisions,
                                           bool dataSetHasHistory, Restorer restorer,
                                           Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      data_(dataSet),
      revisions_(std::move(revisions)),
      restorer_(std::move(restorer)),
      prompter_(prompter) {
    setObjectName("frmHistory");
    setWindowTitle("History of Project " + toScreen(tipNumber));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* listLabel = new QLabel("Re&visions that changed the project:", this);
    list_ = new QTreeWidget(this);
    list_->setObjectName("lstRevisions");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({"No.", "When", "Who", "Kind", "Command", "What changed"});
    RevisionDescriber describer(data_);
    for (const ProjectRevision& r : revisions_) {
        const RevisionInfo& info = r.revision;
        // Each revision gets an entry, even one without any lines, because showChosen finds the
        // entry by row number. The reference holds only until the next emplace_back, so it must
        // not be kept beyond this pass.
        QStringList& changes = changes_.emplace_back();
        for (const std::string& line : describer.describe(r))
            changes << toScreen(line);
        auto* item = new QTreeWidgetItem(list_, {QString::number(info.number), toScreen(info.when),
                                                 who(info), toScreen(revisionKindName(info.kind)),
                                                 toScreen(info.command), changes.join("; ")});
        item->setTextAlignment(0, Qt::AlignRight);
        item->setToolTip(5, changes.join('\n'));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    listLabel->setBuddy(list_);

    auto* stateLabel = new QLabel("The project &after the chosen revision:", this);
    state_ = new QPlainTextEdit(this);
    state_->setObjectName("txtState");
    // Comes before setTextInteractionFlags, because setReadOnly sets those flags itself and would
    // take keyboard selection away again.
    state_->setReadOnly(true);
    state_->setLineWrapMode(QPlainTextEdit::NoWrap);
    state_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    state_->setTabChangesFocus(true);
    // Read by the keys as well: the arrows and Page Down move through the funding.
    state_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    stateLabel->setBuddy(state_);

    note_ = new QLabel(this);
    note_->setObjectName("lblNote");
    note_->setWordWrap(true);
    // This text outlasts the showChosen call at the end of the constructor: with no revision
    // chosen, that method returns before it touches the note.
    if (revisions_.empty()) note_->setText(dataSetHasHistory ? ProjectUnchanged : NoHistoryYet);

    restore_ = namedButton(this, "cmdRestore", "&Restore");
    QPushButton* help = namedButton(this, "cmdHelp", "&Help");
    close_ = namedButton(this, "cmdClose", "Close");
    connect(restore_, &QPushButton::clicked, this, &ProjectHistoryWindow::restoreChosen);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, help, &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(list_, 1);
    layout->addWidget(stateLabel);
    layout->addWidget(state_, 3);
    layout->addWidget(note_);
    layout->addLayout(buttonRow({restore_, help, close_}));
    setTabOrder(list_, state_);
    setTabOrder(state_, restore_);
    setTabOrder(restore_, help);
    setTabOrder(help, close_);
    resize(980, 860);

    // Connected only now, when the note and the buttons that showChosen writes to exist.
    connect(list_, &QTreeWidget::currentItemChanged, this, &ProjectHistoryWindow::showChosen);
    installContextHelp(this);
    // Revisions come oldest first, so the last row is the newest one.
    if (!revisions_.empty())
        list_->setCurrentItem(list_->topLevelItem(list_->topLevelItemCount() - 1));
    // Needed for the empty list, where no selection signal comes: it turns Restore off and makes
    // Close the default button.
    showChosen();
    list_->setFocus();
}

// Without a current item the index is -1, which the cast would turn into a huge number, so
// chosen() has to be checked first.
std::size_t ProjectHistoryWindow::chosenRow() const {
    return static_cast<std::size_t>(list_->indexOfTopLevelItem(list_->currentItem()));
}

// The pointer leads into revisions_, which does not change after construction. Null means that no
// row is selected.
const ProjectRevision* ProjectHistoryWindow::chosen() const {
    int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || row >= static_cast<int>(revisions_.size())) return nullptr;
    return &revisions_[static_cast<std::size_t>(row)];
}

void ProjectHistoryWindow::showChosen() {
    const ProjectRevision* r = chosen();
    // Restoring needs a chosen revision, a state after it, and a callback, which is empty in
    // read-only mode.
    bool restorable = r && r->after && restorer_;
    restore_->setEnabled(restorable);
    // Enter restores when there is something to restore, and closes otherwise.
    restore_->setDefault(restorable);
    close_->setDefault(!restorable);
    if (!r) {
        state_->clear();
        return;
    }
    // A deletion has no state after it, so the state before it is shown instead.
    const std::optional<ProjectState>& shown = r->after ? r->after : r->before;
    // The deletion note goes first: in read-only mode a deleted project shows DeletedNote, not
    // ReadOnlyNote.
    if (!r->after) {
        note_->setText(DeletedNote);
    } else {
        note_->setText(restorer_ ? QString() : ReadOnlyNote);
    }
    if (!shown) {
        state_->clear();
        return;
    }
    // Built ahead of the try block so that the readable and the unreadable form both open with the
    // changes.
    QString changes = "What changed:\n  " + changes_[chosenRow()].join("\n  ") + "\n\n";
    try {
        state_->setPlainText(changes + projectText(data_, *shown, projectFromState(data_, *shown)));
    } catch (const std::exception& e) {
        // A state this program cannot read back is shown as the history holds it.
        state_->setPlainText(changes +
                             "This state cannot be read as a project: " + toScreen(e.what()) +
                             "\n\n" + toScreen(shown->record).replace("\r\n", "\n"));
        // Takes back the enabling above, since Restore would have to read the same state.
        restore_->setEnabled(false);
    }
}

// Tests the conditions of showChosen again, so a call without a restorable state does nothing. The
// window closes only when the callback returns true; after a failure another revision can be
// chosen.
void ProjectHistoryWindow::restoreChosen() {
    const ProjectRevision* r = chosen();
    if (!r || !r->after || !restorer_) return;
    Project earlier;
    try {
        earlier = projectFromState(data_, *r->after);
    } catch (const std::exception& e) {
        prompter_.message("This state cannot be restored: " + toScreen(e.what()));
        return;
    }
    if (restorer_(earlier)) accept();
}

// Collects what the window needs before opening it: the TIP number of the project on the screen,
// its revisions and, in write-enabled mode, a way back into the edit flow.
void openProjectHistory(CommandHost& host, EditFlow& flow) {
    Workspace& w = host.workspace();
    int shown = w.session.screenProject();
    if (!w.dataLoaded || shown == 0) {
        host.prompter().message(NoProjectShown);
        return;
    }
    std::string tipNumber = w.data.project(shown).tipNumber();
    std::vector<ProjectRevision> revisions;
    bool dataSetHasHistory = false;
    try {
        revisions = projectHistory(w.environment, tipNumber);
        // A revision of this project already proves that there is a history, so lastRevision is
        // asked only when the list is empty. A HistoryError from either call ends in the same
        // message.
        dataSetHasHistory = !revisions.empty() || lastRevision(w.environment).has_value();
    } catch (const HistoryError& e) {
        host.prompter().message("The history could not be read: " + toScreen(e.what()));
        return;
    }
    ProjectHistoryWindow::Restorer restorer;
    // In read-only mode the function stays empty, and the window takes that as its sign to keep
    // Restore off. Capturing flow by reference works because the window is gone before this
    // function returns.
    if (w.data.settings.isWriteEnabled())
        restorer = [&flow](const Project& earlier) { return flow.restore(earlier); };
    // The menus stay suspended while exec() runs its own event loop and come back however the
    // window was closed.
    host.suspendMenus();
    ProjectHistoryWindow window(w.data, tipNumber, std::move(revisions), dataSetHasHistory,
                                std::move(restorer), host.prompter(), host.mainWindow());
    window.exec();
    host.resumeMenus();
}

}  // namespace tip::gui
