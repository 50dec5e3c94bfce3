/*
 * Builds the window's parts around one Workspace, routes each menu command to the part that
 * carries it out, and guards the ways out of the program. Which commands are open is worked out
 * from the session's menu lock and the write mode, so code that changes either has to call
 * applyCommands or showWriteMode afterwards. Saves made here run under the busy notice and end in
 * tellSave, whose result decides whether a close may go on. There are two kinds of end: closeEvent
 * asks about edits and unsaved changes, while fatalEnd and endQuietly set ended_ first, so that a
 * later close passes unasked.
 */
#include "main/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "app/busy_notice.h"
#include "app/context_help.h"
#include "app/help_window.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/edit_flow.h"
#include "editing/integrity_check.h"
#include "editing/main_menus.h"
#include "editing/plan_reference_dialog.h"
#include "editing/project_editor.h"
#include "editing/project_history_window.h"
#include "editing/record_commands.h"
#include "exports/export_commands.h"
#include "main/data_commands.h"
#include "main/data_directory_commands.h"
#include "main/versions_window.h"
#include "presentation/screen_dialog.h"
#include "presentation/screen_layout.h"
#include "reports/check_commands.h"
#include "reports/report_commands.h"
#include "screen/help_topics.h"
#include "search/find_dialog.h"
#include "storage/reference_files.h"
#include "storage/save_data.h"
#include "storage/settings_files.h"

namespace tip::gui {

namespace {

const char* const SaveBeforeExitQuestion = "Save TIP project data before exiting ?";
const char* const AddingRefusal = "You are currently adding a project.  Please finish that first.";
const char* const PrintingRefusal =
    "Don't exit until the printing is complete.  This should be fixed in a future version.";

}  // namespace

// The prompter is kept by reference and has to outlive the window. The busy notice gets no Qt
// parent; the unique_ptr alone owns it.
MainWindow::MainWindow(Environment environment, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), prompter_(prompter), busy_(new BusyNotice) {
    // Filled before build, since the parts made there are given the workspace to work on.
    workspace_.environment = std::move(environment);
    setObjectName("TIP");
    setWindowTitle("TIP");
    build();
}

// Defaulted here and not in the header, because the header only declares the types behind the
// unique_ptr members, and deleting them needs the full definitions.
MainWindow::~MainWindow() = default;

// The order of construction matters: the edit flow takes the editor, and the record commands take
// both. The flow and the record commands also receive a callback to applyCommands, which uses
// menus_; that pointer stays null until near the end of this method, so no part may call back
// while it is being constructed.
void MainWindow::build() {
    Workspace& w = workspace_;
    editor_ = new ProjectEditor(w.data, w.session, prompter_);
    flow_ = new EditFlow(
        w.data, w.session, *editor_, prompter_, [this] { applyCommands(); },
        [this](int position) { writeDivisionDef(position); }, this);
    records_ = std::make_unique<RecordCommands>(w.data, w.session, *editor_, *flow_, prompter_,
                                                [this] { applyCommands(); });
    dataDirectory_ = std::make_unique<DataDirectoryCommands>(*this);
    dataCommands_ = std::make_unique<DataCommands>(*this);
    reports_ = std::make_unique<ReportCommands>(*this);
    exports_ = std::make_unique<ExportCommands>(*this);
    checks_ = std::make_unique<CheckCommands>(*this);

    MenuCommands c;
    // The menu lambdas copy these plain pointers, not the unique_ptrs. They stay good because each
    // part is made once and kept for the window's life; replacing a part later would leave its
    // menu commands pointing at a deleted object.
    DataDirectoryCommands* directory = dataDirectory_.get();
    DataCommands* commands = dataCommands_.get();
    ReportCommands* reports = reports_.get();
    RecordCommands* records = records_.get();
    ExportCommands* exports = exports_.get();
    CheckCommands* checks = checks_.get();
    c.setDataPath = [directory] { directory->setDataPath(); };
    c.writeEnable = [directory] { directory->writeEnable(); };
    c.saveData = [commands] { commands->saveData(); };
    c.printerSetup = [reports] { reports->printerSetup(); };
    // Goes through close(), so that the menu command meets the same questions in closeEvent as the
    // title bar's close button.
    c.exit = [this] { close(); };
    c.addProject = [records] { records->addProject(); };
    c.changeNumber = [records] { records->changeNumber(); };
    c.deleteProjects = [records] { records->deleteProjects(); };
    c.moveProject = [records] { records->moveProject(); };
    c.editProject = [records] { records->editProject(); };
    c.editByPin = [records] { records->editByPin(); };
    c.listings = [reports] { reports->listings(); };
    c.subset = [reports] { reports->subset(); };
    c.summaryTables = [reports] { reports->summaryTables(); };
    c.constructionTable = [reports] { reports->constructionTable(); };
    c.planReferences = [checks] { checks->planReferences(); };
    c.responsibleAgencies = [checks] { checks->responsibleAgencies(); };
    c.overThreshold = [checks] { checks->overThreshold(); };
    c.lettingDates = [checks] { checks->lettingDates(); };
    c.webPages = [exports] { exports->webPages(); };
    c.publicSite = [exports] { exports->publicSite(); };
    c.exportSpreadsheet = [exports] { exports->spreadsheet(); };
    c.compareDataSets = [exports] { exports->compareDataSets(); };
    c.compareWithRevision = [exports] { exports->compareWithRevision(); };
    c.transmittal = [exports] { exports->transmittal(); };
    c.compareWithRegion = [exports] { exports->compareWithRegion(); };
    c.monitoring = [exports] { exports->monitoring(); };
    c.checkData = [commands] { commands->checkDataIntegrity(); };
    c.resetPrinter = [reports] { reports->resetPrinter(); };
    c.sort = [commands] { commands->sort(); };
    c.dotCheck = [exports] { exports->dotCheck(); };
    c.alterChoiceLists = [this] { prompter_.message("This is not yet functional."); };
    c.packFunds = [commands] { commands->packFunds(); };
    c.shiftFundingLeft = [commands] { commands->shiftFunding(ShiftDirection::Left); };
    c.shiftFundingRight = [commands] { commands->shiftFunding(ShiftDirection::Right); };
    c.shiftYearsLeft = [commands] { commands->shiftYears(ShiftDirection::Left); };
    c.shiftYearsRight = [commands] { commands->shiftYears(ShiftDirection::Right); };
    c.confirmEdits = [commands] { commands->confirmEdits(); };
    c.fonts = [commands] { commands->fonts(); };
    c.showDataDirectory = [commands] { commands->showDataDirectory(); };
    c.findProjects = [this] { openFind(*this, *editor_, *reports_); };
    c.contextHelp = [this] {
        prompter_.message(contextHelpMessage(workspace_.session.menuLock()));
    };
    c.screenAdjustments = [this] { ScreenDialog(*screenLayout_, this).exec(); };
    c.projectHistory = [this] { openProjectHistory(*this, *flow_); };
    // The versions window gets the save as a function and learns from its result whether the
    // changes reached the disk before it marks a version.
    c.versions = [this] { openVersions(*this, [this] { return saveWithNotice("Save Data"); }); };
    menus_ = new MainMenus(*this, c);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(menus_->toolBar());
    // The editor was created without a parent. Adding it to this layout makes it a child of the
    // central widget, and so the window deletes it.
    layout->addWidget(editor_);
    setCentralWidget(central);
    screenLayout_ = new ScreenLayout(*this, *editor_, w, *busy_);
    // The directory is fetched by a function at the time of use, because another data directory
    // can be chosen while the window lives; a copy taken here would go stale.
    new HelpDesk([this] { return workspace_.environment.dataDirectory; }, this);
    // The filter holds back help for the division label alone, when the session does not allow it;
    // for other controls it answers true.
    installContextHelp(this, [this](const QString& control) {
        return control != "LabelDiv" || divisionHelpAllowed(workspace_.session);
    });
}

FundingGrid* MainWindow::grid() const {
    return editor_->grid();
}

ScreenEdit MainWindow::gatherScreen() const {
    return flow_->gatherScreen();
}

bool MainWindow::startUp(SplashWindow* splash, bool dataDirectoryGiven) {
    // After a fatal error the program is ending, so the layout is not started and main returns the
    // exit code.
    if (!dataDirectory_->startUp(splash, dataDirectoryGiven)) return false;
    screenLayout_->startUp();
    return true;
}

void MainWindow::askForDataDirectory() {
    dataDirectory_->askForDataDirectory();
}

// ---- commands and the write mode --------------------------------------------------------

void MainWindow::applyCommands() {
    // Worked out afresh from the lock and the write mode at each call; nothing is remembered
    // between calls, so an extra call does no harm.
    menus_->apply(
        commandsFor(workspace_.session.menuLock(), workspace_.data.settings.isWriteEnabled()));
}

void MainWindow::suspendMenus() {
    // Counted, not flagged, since several utilities can be open at once; each call needs its own
    // resumeMenus.
    ++menusSuspended_;
    menus_->suspend();
}

void MainWindow::resumeMenus() {
    // The menus come back with the last utility: with two open, the first call takes the count
    // from 2 to 1 and returns, the second takes it to 0 and goes on. At 0 the first test fails, so
    // a surplus call cannot drive the count negative and merely applies the commands again.
    if (menusSuspended_ > 0 && --menusSuspended_ > 0) return;
    menus_->resume(
        commandsFor(workspace_.session.menuLock(), workspace_.data.settings.isWriteEnabled()));
}

void MainWindow::showWriteMode() {
    setWindowTitle(workspace_.data.settings.isWriteEnabled() ? "TIP (Write-Enabled)"
                                                             : "TIP (Read-Only)");
    applyCommands();
}

void MainWindow::showDataSet(const std::filesystem::path& dataDirectory) {
    editor_->fillLists(dataDirectory);
    flow_->reset();
    editor_->setProjectControlsEnabled(false);
    editor_->setTipNumbersEnabled(false);
    // Last, because it reads the menu lock as the reset above has left it.
    applyCommands();
}

// On true the user has already been told the reason, so a caller simply returns and adds no
// message of its own.
bool MainWindow::refusedAsBusy() {
    auto refusal = busyCheck(workspace_.session.running());
    if (refusal) prompter_.message(QString::fromStdString(*refusal));
    return refusal.has_value();
}

bool MainWindow::saveWithNotice(const std::string& command) {
    SaveResult result;
    {
        // The inner block takes the notice down before tellSave puts up its messages; that is why
        // `result` is declared outside it.
        BusyScope busy(*busy_, "Saving Project Data");
        result = saveData(workspace_.data, workspace_.environment, command);
    }
    return tellSave(result);
}

bool MainWindow::tellSave(const SaveResult& result) {
    if (result.refused) prompter_.message(ReadOnlyRefusal);
    for (const std::string& error : result.errors)
        prompter_.message(toScreen(error));
    // The save was made: the history's trouble is told, never a reason to keep editing.
    if (!result.historyProblem.empty()) prompter_.message(toScreen(result.historyProblem));
    return result.ok();
}

void MainWindow::writeDivisionDef(int position) {
    // Stepping through one division's projects chooses it again and again; the file
    // is written when the choice changes.
    if (!workspace_.dataLoaded || position == writtenDivisionPosition_) return;
    // Choosing positions 3, 3 and 5 in turn writes the file twice, for the first 3 and for 5.
    writtenDivisionPosition_ = position;
    writeSettingFile(workspace_.environment.dataDirectory, "division.def",
                     divisionDefBytes(position));
}

// ---- plan references -------------------------------------------------------------------

bool MainWindow::repairPlanReferences() {
    DataSet& data = workspace_.data;
    // Projects are numbered from 1, so 0 serves both as the start of the search and as the sign
    // that none is left. Each search starts from the last project shown, so Skip moves on and does
    // not bring up the same project again.
    for (int p = nextInvalidPlanReference(data, 0); p != 0; p = nextInvalidPlanReference(data, p)) {
        PlanReferenceDialog dialog(data, p, this);
        // The dialog can ask for a save while it is still open. It lives for one round of the
        // loop, and the connection goes with it.
        connect(&dialog, &PlanReferenceDialog::saveAllRequested, this,
                [this] { saveWithNotice("Save Data (plan reference repair)"); });
        dialog.exec();
        switch (dialog.choice()) {
            case PlanReferenceDialog::Choice::Replace:
                replacePlanReference(data, p, dialog.replacement());
                break;
            case PlanReferenceDialog::Choice::AddToList:
                // A refusal is told and the pass goes on with the next invalid reference.
                if (auto refusal = addPlanReference(data, workspace_.environment,
                                                    data.project(p).field(field::planReference))) {
                    prompter_.message(toScreen(*refusal));
                }
                break;
            case PlanReferenceDialog::Choice::Delete:
                replacePlanReference(data, p, {});
                break;
            case PlanReferenceDialog::Choice::Skip:
                break;
            case PlanReferenceDialog::Choice::Exit:
                // The program is already ending when false is returned, so the caller has to stop
                // its own work and not go on to use the window.
                endFromRepair();
                return false;
        }
    }
    return true;
}

void MainWindow::endFromRepair() {
    if (workspace_.data.settings.isWriteEnabled() && workspace_.data.anyModified()) {
        for (;;) {
            Answer answer = prompter_.askYesNoCancel(SaveBeforeExitQuestion);
            // Exit was already chosen in the dialog and there is no state to return to, so Cancel
            // only brings the question up again; Yes or No leaves the loop.
            if (answer == Answer::Cancel) continue;
            if (answer == Answer::Yes) saveWithNotice("save at exit");
            break;
        }
    }
    endQuietly();
}

// ---- the end ---------------------------------------------------------------------------

void MainWindow::fatalEnd(const DataError& error) {
    // Closed first, because a load or another long step may have failed with the notice still up,
    // and the message should stand alone.
    busy_->closeNotice();
    prompter_.message(toScreen(error.what()));
    if (error.beeps()) {
        for (int i = 0; i < 200; ++i)
            prompter_.beep();
    }
    // The code is set in two places for two situations. During start-up the event loop is not
    // running and QCoreApplication::exit has no effect, so main returns exitCode_; later on, the
    // exit call below ends the running loop with the same code.
    exitCode_ = 2;
    // From here on closeEvent accepts at once, with no question and no file written.
    ended_ = true;
    hide();
    QCoreApplication::exit(2);
}

// Neither asks nor saves. A caller that should offer a save does so beforehand, as endFromRepair
// does.
void MainWindow::endQuietly() {
    exitCode_ = 0;
    ended_ = true;
    hide();
    QCoreApplication::exit(0);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Such events can arrive while the constructor is still at work, before build has made the
    // layout, hence the null test. The type is tested first because the cast below holds for this
    // type of event only.
    if (event->type() == QEvent::WindowStateChange && screenLayout_)
        screenLayout_->onMainWindowResize(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    // The progress window lets events through while a job prints.
    Workspace& w = workspace_;
    // Tested before anything else is asked or written: the job is still running and the window
    // must stay as it is.
    if (w.printing) {
        prompter_.message(PrintingRefusal);
        event->ignore();
        return;
    }
    // From here a refusal is noted and not returned at once, because the window position and
    // state.def further down are written even when the window stays open.
    bool refused = false;
    if (w.session.running().adding) {
        prompter_.message(AddingRefusal);
        refused = true;
    }
    // An edit that was to be kept and could not be keeps the window open, so that
    // nothing typed is lost.
    if (w.data.settings.isWriteEnabled() && w.session.running().editing &&
        w.session.currentProject() != 0 && !flow_->confirmKeep(EditFlow::OnNo::LeaveAsItIs)) {
        refused = true;
    }
    // With a refusal already noted the window stays open, so there is no point in asking about a
    // save.
    if (!refused && w.dataLoaded) {
        WriteStatus status = writeDefaults(w.data.settings.print, w.environment.dataDirectory);
        // Print defaults that could not be stored are told, but they do not keep the window open.
        if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
        if (w.data.settings.isWriteEnabled() && w.data.anyModified()) {
            // No leaves `refused` false: the window closes and the unsaved changes are given up.
            // Yes closes it only if the save wrote everything.
            Answer answer = prompter_.askYesNoCancel(SaveBeforeExitQuestion);
            // A save that fails keeps the window open, so that nothing is lost.
            if (answer == Answer::Cancel ||
                (answer == Answer::Yes && !saveWithNotice("save at exit")))
                refused = true;
        }
    }
    if (w.dataLoaded) {
        // The layout keeps the window state as the window is maximised and restored.
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            screenLayout_->writePosition();
        writeSettingFile(w.environment.dataDirectory, "state.def",
                         stateDefBytes(w.data.settings.startWindowState));
    }
    if (refused) {
        event->ignore();
        return;
    }
    // No exit call is needed: by Qt's default, closing the last window ends the event loop.
    event->accept();
}

}  // namespace tip::gui
