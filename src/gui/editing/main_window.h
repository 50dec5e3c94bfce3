// The main window TIP: the project editor and the hub of the program. It owns the
// data set, shows one project at a time for editing in place, and runs start-up,
// saving and the exit sequence. The rules it applies live in the core; the window
// gathers what its controls show and calls them.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "editing/editor_state.h"
#include "editing/screen_edit.h"
#include "exports/transmittal.h"
#include "model/data_error.h"
#include "model/data_set.h"
#include "reports/print_setup.h"
#include "storage/data_set_lock.h"
#include "storage/data_set_stamp.h"
#include "storage/environment.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tip::gui {

class BusyNotice;
class FundingGrid;
struct PageChoice;
class Prompter;
class SplashWindow;

class MainWindow : public QMainWindow {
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

    DataSet& data() { return data_; }
    const EditorState& state() const { return state_; }
    const Environment& environment() const { return environment_; }
    FundingGrid* grid() const { return grid_; }
    bool ended() const { return ended_; }
    // The program's exit code once it has ended: 2 after a fatal data error.
    int exitCode() const { return exitCode_; }

    // The screen's edit of the shown project.
    ScreenEdit gatherScreen() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build();
    void buildMenus();
    void fillLists();
    void setProjectControlsEnabled(bool enabled);
    void fatalEnd(const DataError& error);
    void endQuietly();

    // The data directory (main_window_data.cpp).
    // Reads the data set of `environment` and shows it in place of the shown one; a
    // data set that does not load changes nothing and is returned.
    std::optional<DataError> readDataSet(SplashWindow* splash, const Environment& environment);
    // Shows why a data set did not load, `after` added to the message.
    void tellLoadFault(const DataError& fault, const std::string& after = {});
    // Takes `environment`'s data set for writing into `lock`. When another program
    // holds it, asks whether to go on read-only (write mode 0 for this session).
    // Returns false when the user declines.
    bool holdForWriting(const Environment& environment, std::unique_ptr<DataSetLock>& lock);
    // Write Enable: holds the shown data set, and reads it again when another program
    // saved it since it was read. Refused: the write mode goes back to read-only.
    void takeDataSetForWriting();
    // Makes `chosen` the data directory (drive.def is written) with `lock` held.
    void adoptDataDirectory(const Environment& chosen, std::unique_ptr<DataSetLock> lock);

    // Navigation and state.
    void chooseDivision();
    void showProject();
    void displayProject();
    void fillTipNumbers();
    bool leaveShownProject();
    void focusTipNumbers();
    void tipKey(QKeyEvent* key, bool& consume);
    void tipFocusIn();
    void lockMenus();
    void unlockMenus();
    void updateCommands();
    void setMenusEnabled(bool enabled);
    void showReadOnly();
    void showWriteEnabled();
    void typeLeft();
    void editProjectRequest();
    bool refused(Request request);
    void addProjectCommand();
    void changeNumberCommand();
    void deleteProjectsCommand();
    void moveProjectCommand();
    void runRecordDialog(Request request, bool RunningOperations::*flag, QDialog& dialog);
    void editByPinCommand();

    // Keeping and abandoning edits.
    void okAction();
    void commit();
    void leaveProject();
    void discardProject();
    void confirmKeep(bool discardOnNo);
    void confirmKeepOther();
    void cancel();
    void openOther();
    void step(bool next);

    // Description box.
    void descriptionChanged();
    void setDescriptionText(const QString& text);
    void showDescriptionFonts(const QPoint& where);
    void showDescriptionHint();

    // Commands.
    void saveDataCommand();
    bool saveWithNotice();
    void setDataPath();
    void writeEnable();
    void confirmEditsCommand();
    void fontsCommand();
    void showDataDirectory();
    bool refusedAsBusy();
    void sortCommand();
    void webPagesCommand();
    void runExport(const char* notice, const std::function<ExportResult()>& exportData);
    void transmittalCommand();
    void compareCommand();
    void monitoringCommand();
    void dotCheckCommand();
    void subsetCommand();
    void packFundsCommand();
    void shiftFundingCommand(bool left);
    void shiftYearsCommand(bool left);
    void checkDataIntegrityCommand();
    bool repairPlanReferences();
    void endFromRepair();
    void refillAfterLoad();
    // `subset`: only these projects' listings print (the subset and find results).
    void runPrinterSetup(bool listing, const std::vector<std::string>* subset = nullptr);
    void resetPrinterCommand();
    void printListingJob(const PageChoice& pages, const std::vector<std::string>* subset);
    void writeDivisionDef(int position);

    Environment environment_;
    std::unique_ptr<DataSetLock> writeLock_;  // held while write is enabled
    DataSetStamp loadedStamp_;                // the data set's files as last read or saved
    std::string outputTarget_ = "tip.out";    // where the next report goes
    bool printing_ = false;                   // a listing is being printed
    Prompter& prompter_;
    DataSet data_;
    EditorState state_;
    ScreenEdit otherBuffer_;  // the Other dialog's confirmed edit: fields 4-16, rows 9-10
    std::unique_ptr<BusyNotice> busy_;
    bool ended_ = false;
    int exitCode_ = 0;
    bool dataLoaded_ = false;
    bool settingDescription_ = false;
    QString textBeforeKey_;
    int writtenDivisionPosition_ = -2;  // none written yet
    QStringList shownNumbers_;          // the entries of ListTIPNum
    QStringList shownTypes_;            // the entries of ListType

    QComboBox* listDiv_ = nullptr;
    QComboBox* listTipNum_ = nullptr;
    QLineEdit* listPin_ = nullptr;
    QComboBox* listType_ = nullptr;
    QPlainTextEdit* listDes_ = nullptr;
    QLabel* labelDiv_ = nullptr;
    QLabel* labelTipNum_ = nullptr;
    QLabel* labelPin_ = nullptr;
    QLabel* labelType_ = nullptr;
    QLabel* labelDes_ = nullptr;
    QPlainTextEdit* toolTipDes_ = nullptr;
    FundingGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* other_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* previous_ = nullptr;
    QToolButton* imgSave_ = nullptr;
    QToolButton* imgSaveD_ = nullptr;
    QToolButton* imgData_ = nullptr;
    QToolButton* imgSort_ = nullptr;
    QToolButton* imgSortD_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QMenu* utilitiesMenu_ = nullptr;
    QMenu* dollarsMenu_ = nullptr;
    QMenu* yearsMenu_ = nullptr;
    QAction* sortAction_ = nullptr;
    QAction* alterAction_ = nullptr;
    QAction* addAction_ = nullptr;
    QAction* changeAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* moveAction_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* fontsAction_ = nullptr;
};

}  // namespace tip::gui
