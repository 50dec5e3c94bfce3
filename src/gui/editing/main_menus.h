// The main window's menus and tool bar: every command's action under its name, the
// pictures of the tool bar, and the availability the edit session allows applied to
// them. What a command does is the handler it is built with.
#pragma once

#include <QObject>
#include <functional>

#include "editing/edit_session.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolButton;
class QWidget;

namespace tip::gui {

// The handler of each command of the menus and the tool bar.
struct MenuCommands {
    using Handler = std::function<void()>;
    // File
    Handler setDataPath, writeEnable, saveData, printerSetup, exportSpreadsheet, exit;
    // Edit
    Handler addProject, changeNumber, deleteProjects, moveProject, editProject, editByPin;
    // Print
    Handler listings, subset, summaryTables, webPages, publicSite, transmittal, compareWithRegion,
        monitoring, constructionTable, planReferences, responsibleAgencies, overThreshold,
        lettingDates, checkData, resetPrinter;
    // Tools
    Handler sort, dotCheck, compareDataSets, alterChoiceLists, packFunds, shiftFundingLeft,
        shiftFundingRight, shiftYearsLeft, shiftYearsRight, confirmEdits, fonts, findProjects,
        screenAdjustments, projectHistory, versions, compareWithRevision;
    // Help
    Handler contextHelp;
    // The tool bar's data directory picture.
    Handler showDataDirectory;
};

class MainMenus : public QObject {
    Q_OBJECT

  public:
    // Builds the menu bar of `window` and the tool bar (for the window to place).
    MainMenus(QMainWindow& window, const MenuCommands& commands);

    QWidget* toolBar() const { return toolBar_; }
    // Enables and shows what `commands` allows.
    void apply(const Commands& commands);
    // Every main menu off while a modal utility runs, or back to `commands`.
    void suspend();
    void resume(const Commands& commands);

  private:
    void buildFileAndEdit(const MenuCommands& commands);
    void buildPrint(const MenuCommands& commands);
    void buildTools(const MenuCommands& commands);
    void buildHelp(const MenuCommands& commands);
    void buildToolBar(const MenuCommands& commands);
    QAction* add(QMenu* menu, const char* name, const char* caption,
                 const MenuCommands::Handler& handler);

    QMainWindow& window_;
    QWidget* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* utilitiesMenu_ = nullptr;
    QMenu* dollarsMenu_ = nullptr;
    QMenu* yearsMenu_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* addAction_ = nullptr;
    QAction* changeAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* moveAction_ = nullptr;
    QAction* sortAction_ = nullptr;
    QAction* alterAction_ = nullptr;
    QAction* fontsAction_ = nullptr;
    QToolButton* imgSave_ = nullptr;
    QToolButton* imgSaveD_ = nullptr;
    QToolButton* imgSort_ = nullptr;
    QToolButton* imgSortD_ = nullptr;
    QAction* findAction_ = nullptr;
    QToolButton* imgFind_ = nullptr;
    QToolButton* imgFindD_ = nullptr;
};

}  // namespace tip::gui
