/*
 * Fills the main window's menu bar and builds a tool bar of picture buttons, with the work of each
 * command left to a handler the caller supplies. The constructor runs the build steps once; they
 * copy the handlers into signal connections and keep pointers to the menus, actions and pictures
 * whose availability changes later. apply turns a set of flags into enabled and visible states and
 * can be called whenever the flags change. suspend turns the five main menus off, and resume has
 * to follow it, because apply alone does not turn Tools and Help on again.
 */
#include "editing/main_menus.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace tip::gui {

// The window is the QObject parent, so it deletes this object along with itself. Each menu step
// appends to the menu bar, so the order of the calls is the order on the screen: File, Edit,
// Print, Tools, Help.
MainMenus::MainMenus(QMainWindow& window, const MenuCommands& commands)
    : QObject(&window), window_(window) {
    buildFileAndEdit(commands);
    buildPrint(commands);
    buildTools(commands);
    buildHelp(commands);
    buildToolBar(commands);
}

QAction* MainMenus::add(QMenu* menu, const char* name, const char* caption,
                        const MenuCommands::Handler& handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    // The lambda holds its own copy of the handler, so the MenuCommands object need not outlive
    // the constructor. A command with an empty handler still gets its entry, but choosing it does
    // nothing.
    if (handler) connect(action, &QAction::triggered, this, [handler] { handler(); });
    return action;
}

void MainMenus::buildFileAndEdit(const MenuCommands& c) {
    fileMenu_ = window_.menuBar()->addMenu("&File");
    fileMenu_->setObjectName("mnuFile");
    add(fileMenu_, "mnuFileData", "Set &Data Path", c.setDataPath);
    add(fileMenu_, "mnuFileWrite", "&Write Enable", c.writeEnable);
    // Only the actions that apply switches one by one are kept in members; the others are
    // available whenever the menu that holds them is.
    saveAction_ = add(fileMenu_, "mnuFileSave", "&Save Data", c.saveData);
    add(fileMenu_, "mnuToolsPrinter", "&Printer Setup", c.printerSetup);
    add(fileMenu_, "mnuFileExport", "&Export to Spreadsheet\u2026", c.exportSpreadsheet);
    fileMenu_->addSeparator();
    add(fileMenu_, "mnuFileExit", "E&xit", c.exit);

    editMenu_ = window_.menuBar()->addMenu("&Edit");
    editMenu_->setObjectName("mnuEdit");
    addAction_ = add(editMenu_, "mnuEditAdd", "&Add a Project", c.addProject);
    changeAction_ = add(editMenu_, "mnuChangeTIPNum", "&Change TIP Number", c.changeNumber);
    deleteAction_ = add(editMenu_, "mnuEditDel", "&Delete Projects", c.deleteProjects);
    moveAction_ = add(editMenu_, "mnuEditMove", "&Move a Project", c.moveProject);
    // This entry and the next are not held back by recordOperations: they stay available as long
    // as the Edit menu itself is.
    add(editMenu_, "mnuEditEdit", "&Edit a Project", c.editProject);
    add(editMenu_, "mnuEditPIN", "Edit by &PIN", c.editByPin);
}

void MainMenus::buildPrint(const MenuCommands& c) {
    printMenu_ = window_.menuBar()->addMenu("&Print");
    printMenu_->setObjectName("mnuPrint");
    add(printMenu_, "mnuPrintListings", "Project &Listings", c.listings);
    add(printMenu_, "mnuPrintSubset", "&Subset of Project Listings", c.subset);
    add(printMenu_, "mnuTables", "Summary &Tables", c.summaryTables);
    add(printMenu_, "mnuPrintWeb", "&Web Pages", c.webPages);
    add(printMenu_, "mnuPrintSite", "&Public Site\u2026", c.publicSite);
    QMenu* dot = printMenu_->addMenu("Printouts for &DOT");
    dot->setObjectName("mnuPrintDOT");
    add(dot, "mnuToolsTransmit", "&Electronic Transmittal", c.transmittal);
    add(dot, "mnuToolsRegion", "&Compare with Region", c.compareWithRegion);
    add(dot, "mnuToolsMonitor", "Project &Monitoring", c.monitoring);
    add(dot, "mnuToolsTable1", "&Summary Table 1 for Construction", c.constructionTable);
    QMenu* checks = printMenu_->addMenu("&Checks and Verifications");
    checks->setObjectName("mnuPrintChecks");
    add(checks, "mnuToolsPlanRef", "&Plan References for Each Project", c.planReferences);
    add(checks, "mnuPrintRA", "&Responsible Agency for Each Project", c.responsibleAgencies);
    add(checks, "mnuToolsThreshold", "Projects Over &Funding Threshold", c.overThreshold);
    add(checks, "mnuToolsLet", "Check &Letting Dates", c.lettingDates);
    add(checks, "mnuToolsData", "Check &Data Integrity", c.checkData);
    printMenu_->addSeparator();
    add(printMenu_, "mnuPrintReset", "&Reset Printer", c.resetPrinter);
}

void MainMenus::buildTools(const MenuCommands& c) {
    toolsMenu_ = window_.menuBar()->addMenu("&Tools");
    toolsMenu_->setObjectName("mnuTools");
    findAction_ = add(toolsMenu_, "mnuToolsFind", "&Find Projects", c.findProjects);
    sortAction_ = add(toolsMenu_, "mnuToolsSort", "&Sort Projects", c.sort);
    add(toolsMenu_, "mnuToolsDOT", "Check &DOT's Submital", c.dotCheck);
    add(toolsMenu_, "mnuToolsCompare", "Co&mpare with Another Data Set\u2026", c.compareDataSets);
    add(toolsMenu_, "mnuToolsCompareRevision", "Compare with a Version or &Revision\u2026",
        c.compareWithRevision);
    // The history of the project on the screen: the Tools menu stays open while one is
    // shown, and Ctrl+H reaches it from any box of the editor.
    QAction* history =
        add(toolsMenu_, "mnuToolsHistory", "Project &History\u2026", c.projectHistory);
    history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    add(toolsMenu_, "mnuToolsVersions", "&Versions\u2026", c.versions);
    alterAction_ = add(toolsMenu_, "mnuToolsAlter", "&Alter Choice Lists", c.alterChoiceLists);
    // Pack Funds, Roll Project Dollars and Shift Heading Years all hang under this menu, so
    // turning it off puts them out of reach whatever their own flags say: with utilities false and
    // rollDollars true, the dollars menu is enabled but cannot be opened.
    utilitiesMenu_ = toolsMenu_->addMenu("&Utilities");
    utilitiesMenu_->setObjectName("mnuToolsUtilities");
    add(utilitiesMenu_, "mnuPack", "Pack &Funds", c.packFunds);
    dollarsMenu_ = utilitiesMenu_->addMenu("Roll Project &Dollars");
    dollarsMenu_->setObjectName("mnuToolsDollars");
    add(dollarsMenu_, "mnuToolsDollarsLeft", "Shift Project Funding to the &Left",
        c.shiftFundingLeft);
    add(dollarsMenu_, "mnuToolsDollarsRight", "Shift Project Funding to the Right",
        c.shiftFundingRight);
    yearsMenu_ = utilitiesMenu_->addMenu("Shift Heading &Years");
    yearsMenu_->setObjectName("mnuToolsYears");
    add(yearsMenu_, "mnuToolsYearsLeft", "Shift Heading Years to the &Left", c.shiftYearsLeft);
    add(yearsMenu_, "mnuToolsYearsRight", "Shift Heading Years to the &Right", c.shiftYearsRight);
    QMenu* customize = toolsMenu_->addMenu("&Customize");
    customize->setObjectName("mnuToolsCustomize");
    add(customize, "mnuToolsConfirm", "&Confirm Each Edit", c.confirmEdits);
    fontsAction_ = add(customize, "mnuToolsFonts", "&Fonts", c.fonts);
    add(customize, "mnuToolsScreen", "&Screen Adjustments", c.screenAdjustments);
}

void MainMenus::buildHelp(const MenuCommands& c) {
    helpMenu_ = window_.menuBar()->addMenu("&Help");
    helpMenu_->setObjectName("mnuHelp");
    add(helpMenu_, "mnuHelpContext", "&Context Sensitive Help", c.contextHelp);
}

void MainMenus::buildToolBar(const MenuCommands& c) {
    // Built without a parent; the layout or window that takes it in becomes its owner.
    toolBar_ = new QWidget;
    toolBar_->setObjectName("frmToolBar");
    auto* toolLayout = new QHBoxLayout(toolBar_);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    // Each call appends a button to the layout, so the pictures stand from left to right in the
    // order of the calls below.
    auto picture = [&](const char* name, QStyle::StandardPixmap icon, const char* tip) {
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(name);
        button->setIcon(window_.style()->standardIcon(icon));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        toolLayout->addWidget(button);
        return button;
    };
    // Each picture has a disabled twin that stands in its place while it is not available.
    imgSave_ = picture("imgSave", QStyle::SP_DialogSaveButton, "Save Data");
    imgSaveD_ = picture("imgSaveD", QStyle::SP_DialogSaveButton, "Save Data");
    // The twin stays disabled for good and starts hidden. Until the first apply the live picture
    // is the one shown; after that apply swaps the two by visibility.
    imgSaveD_->setEnabled(false);
    imgSaveD_->hide();
    imgSort_ = picture("imgSort", QStyle::SP_ArrowDown, "Sort Projects");
    imgSortD_ = picture("imgSortD", QStyle::SP_ArrowDown, "Sort Projects");
    imgSortD_->setEnabled(false);
    imgSortD_->hide();
    QToolButton* imgData = picture("imgData", QStyle::SP_DirIcon, "Data directory");
    imgFind_ = picture("imgFind", QStyle::SP_FileDialogContentsView, "Find Projects");
    imgFindD_ = picture("imgFindD", QStyle::SP_FileDialogContentsView, "Find Projects");
    imgFindD_->setEnabled(false);
    imgFindD_->hide();
    toolLayout->addStretch();
    // The handlers of these three pictures are connected without a test and so must be set:
    // calling an empty std::function throws std::bad_function_call.
    connect(imgSave_, &QToolButton::clicked, this, [h = c.saveData] { h(); });
    connect(imgSort_, &QToolButton::clicked, this, [h = c.sort] { h(); });
    connect(imgData, &QToolButton::clicked, this, [h = c.showDataDirectory] { h(); });
    // The find command may be left out; its picture is then still built, but a click on it has no
    // effect.
    if (c.findProjects)
        connect(imgFind_, &QToolButton::clicked, this, [h = c.findProjects] { h(); });
}

// Tools and Help are not touched here. File, Print and Edit are set outright, so a call between
// suspend and resume would turn them on again where the flags allow it.
void MainMenus::apply(const Commands& c) {
    fileMenu_->setEnabled(c.fileMenu);
    printMenu_->setEnabled(c.printMenu);
    editMenu_->setEnabled(c.editMenu);
    saveAction_->setEnabled(c.save);
    for (QAction* action : {addAction_, changeAction_, deleteAction_, moveAction_})
        action->setEnabled(c.recordOperations);
    sortAction_->setEnabled(c.sort);
    alterAction_->setEnabled(c.alterChoiceLists);
    utilitiesMenu_->setEnabled(c.utilities);
    dollarsMenu_->setEnabled(c.rollDollars);
    yearsMenu_->setEnabled(c.shiftYears);
    fontsAction_->setEnabled(c.fonts);
    // Exactly one picture of each pair is visible, because the twin takes the negated flag. Save
    // and Sort have a picture flag apart from the flag of their menu action, so the two can
    // differ.
    imgSave_->setVisible(c.savePicture);
    imgSave_->setEnabled(c.savePicture);
    imgSaveD_->setVisible(!c.savePicture);
    imgSort_->setVisible(c.sortPicture);
    imgSort_->setEnabled(c.sortPicture);
    imgSortD_->setVisible(!c.sortPicture);
    // Find has a single flag, which its menu entry and its picture share.
    findAction_->setEnabled(c.findProjects);
    imgFind_->setVisible(c.findProjects);
    imgFind_->setEnabled(c.findProjects);
    imgFindD_->setVisible(!c.findProjects);
}

void MainMenus::suspend() {
    for (QMenu* menu : {fileMenu_, editMenu_, printMenu_, toolsMenu_, helpMenu_})
        menu->setEnabled(false);
}

// All five menus go on first because apply never enables Tools or Help; apply then turns off what
// the flags forbid. In the opposite order, a File menu with fileMenu false would end up enabled.
void MainMenus::resume(const Commands& commands) {
    for (QMenu* menu : {fileMenu_, editMenu_, printMenu_, toolsMenu_, helpMenu_})
        menu->setEnabled(true);
    apply(commands);
}

}  // namespace tip::gui
