// The main window TIP: the hub of the program. It owns the data set and the edit
// session, puts the project editor, the menus and the tool bar together, applies the
// commands the session allows, and runs the exit sequence. The data directory
// (start-up, Set Data Path, Write Enable), the record, data, report and export
// commands are parts of their own that work through it; those outside this folder
// (reports, exports, checks, Find) know it only as their CommandHost.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "app/command_host.h"
#include "app/workspace.h"
#include "editing/screen_edit.h"
#include "model/data_error.h"
#include "storage/save_data.h"

namespace tip::gui {

class BusyNotice;
class DataCommands;
class DataDirectoryCommands;
class EditFlow;
class CheckCommands;
class ExportCommands;
class FundingGrid;
class MainMenus;
class ProjectEditor;
class Prompter;
class RecordCommands;
class ReportCommands;
class ScreenLayout;
class SplashWindow;

class MainWindow : public QMainWindow, public CommandHost {
    Q_OBJECT

  public:
    MainWindow(Environment environment, Prompter& prompter, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: finds the data directory (drive.def beside the program,
    // `dataDirectoryGiven` when it was named on the command line), loads the data set
    // with progress steps on `splash`, and reads the write mode. Returns false when a
    // fatal data error ended the program (already told). A drive.def whose directory
    // does not load is told and leaves the data directory unknown, for
    // askForDataDirectory. With write enabled the data set is held for writing first;
    // when another program holds it, the user may go on read-only.
    bool startUp(SplashWindow* splash, bool dataDirectoryGiven);
    // Asks for the data directory when none is known (a first start, or a drive.def
    // that names a directory that does not load), until one loads or the user gives up.
    void askForDataDirectory();

    DataSet& data() { return workspace_.data; }
    const EditSession& state() const { return workspace_.session; }
    const Environment& environment() const { return workspace_.environment; }
    FundingGrid* grid() const;
    bool ended() const { return ended_; }
    // The program's exit code once it has ended: 2 after a fatal data error.
    int exitCode() const { return exitCode_; }
    // The screen's edit of the shown project.
    ScreenEdit gatherScreen() const;

    // ---- for the parts of the window ----
    Workspace& workspace() override { return workspace_; }
    Prompter& prompter() override { return prompter_; }
    BusyNotice& busy() override { return *busy_; }
    QWidget* mainWindow() override { return this; }
    ProjectEditor& editor() { return *editor_; }
    EditFlow& flow() { return *flow_; }
    MainMenus& menus() { return *menus_; }
    ReportCommands& reports() { return *reports_; }
    ScreenLayout& screenLayout() { return *screenLayout_; }
    // The commands the edit session and the write mode allow, applied to the menus.
    void applyCommands();
    void suspendMenus() override;
    void resumeMenus() override;
    // The title says the write mode, and the commands follow it.
    void showWriteMode();
    // A data set was read from `dataDirectory`: its lists, nothing chosen, the menus
    // unlocked.
    void showDataSet(const std::filesystem::path& dataDirectory);
    bool refusedAsBusy() override;
    // Saves with the busy notice; tells what failed. True when everything was written.
    // Saves the data set for `command` (named in the history) and tells the outcome.
    bool saveWithNotice(const std::string& command);
    // Tells what a save refused or could not write; true when everything was written.
    bool tellSave(const SaveResult& result);
    // The invalid plan references, one dialog each; false when the user chose to exit.
    bool repairPlanReferences();
    // Ends the program: after a fatal data error (told, with its beeps) with code 2, or
    // quietly with code 0.
    void fatalEnd(const DataError& error);
    void endQuietly();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void build();
    void endFromRepair();
    void writeDivisionDef(int position);

    Workspace workspace_;
    Prompter& prompter_;
    std::unique_ptr<BusyNotice> busy_;
    ProjectEditor* editor_ = nullptr;
    EditFlow* flow_ = nullptr;
    MainMenus* menus_ = nullptr;
    ScreenLayout* screenLayout_ = nullptr;
    std::unique_ptr<RecordCommands> records_;
    std::unique_ptr<DataDirectoryCommands> dataDirectory_;
    std::unique_ptr<DataCommands> dataCommands_;
    std::unique_ptr<ReportCommands> reports_;
    std::unique_ptr<ExportCommands> exports_;
    std::unique_ptr<CheckCommands> checks_;
    bool ended_ = false;
    int exitCode_ = 0;
    int writtenDivisionPosition_ = -2;  // none written yet
    int menusSuspended_ = 0;            // utilities open that keep the menus off
};

}  // namespace tip::gui
