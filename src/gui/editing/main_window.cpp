/*
 * Builds the project editor's main window and decides which commands are available in it until the
 * program ends. build and buildMenus create the boxes, buttons and menus and connect them to the
 * window's commands. After a load, refillAfterLoad resets the editor state and refills the lists;
 * from then on updateCommands derives the available commands from state_.menuState and the write
 * mode. eventFilter sees keys, focus and mouse events before the watched boxes do, while
 * keyPressEvent gets the Enter they left unused. closeEvent guards the exit, except after
 * endFromRepair or fatalEnd, which set ended_ to end without further questions.
 */
#include "editing/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/set_data_path_dialog.h"
#include "app/splash_window.h"
#include "app/write_enable_dialog.h"
#include "editing/bulk_funding.h"
#include "editing/description.h"
#include "editing/entry_rules.h"
#include "editing/funding_grid.h"
#include "editing/integrity_check.h"
#include "editing/normalise_description.h"
#include "editing/other_info_dialog.h"

#include "editing/plan_reference_dialog.h"
#include "editing/record_dialogs.h"
#include "editing/record_operations.h"

#include "editing/sort_projects.h"
#include "storage/reference_files.h"

#include "presentation/confirm_edits_dialog.h"
#include "presentation/fonts_dialog.h"
#include "storage/help_file.h"
#include "storage/load_data_set.h"
#include "storage/save_data.h"
#include "storage/settings_files.h"

namespace tip::gui {
namespace fs = std::filesystem;

namespace {

const char* const SaveBeforeExitQuestion = "Save TIP project data before exiting ?";
const char* const AddingRefusal = "You are currently adding a project.  Please finish that first.";
const char* const PrintingRefusal =
    "Don't exit until the printing is complete.  This should be fixed in a future version.";

// The parent owns the label; the object name lets it be found by name, as with the other widgets
// here.
QLabel* labelFor(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The widgets must exist before the calls below turn them off. The window starts with nothing to
// edit: the project boxes, the TIP number box and the row of buttons are all disabled, and only
// the division box can be used.
MainWindow::MainWindow(Environment environment, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      environment_(std::move(environment)),
      prompter_(prompter),
      busy_(new BusyNotice) {
    setObjectName("TIP");
    setWindowTitle("TIP");
    build();
    buildMenus();
    setProjectControlsEnabled(false);
    listTipNum_->setEnabled(false);
    labelTipNum_->setEnabled(false);
    for (QPushButton* button : {ok_, cancel_, other_, next_, previous_})
        button->setEnabled(false);
}

MainWindow::~MainWindow() = default;

void MainWindow::build() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* toolBar = new QWidget(central);
    toolBar->setObjectName("frmToolBar");
    auto* toolLayout = new QHBoxLayout(toolBar);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    // Appends one button to the tool bar per call, so the calls below also fix the order of the
    // pictures from left to right.
    auto picture = [&](const QString& name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(icon));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        toolLayout->addWidget(button);
        return button;
    };
    imgSave_ = picture("imgSave", QStyle::SP_DialogSaveButton, "Save Data");
    imgSaveD_ = picture("imgSaveD", QStyle::SP_DialogSaveButton, "Save Data");
    // Save and Sort each have a twin that is permanently disabled. It starts hidden, and
    // updateCommands shows it in place of the live picture when the command is not available.
    imgSaveD_->setEnabled(false);
    imgSaveD_->hide();
    imgSort_ = picture("imgSort", QStyle::SP_ArrowDown, "Sort Projects");
    imgSortD_ = picture("imgSortD", QStyle::SP_ArrowDown, "Sort Projects");
    imgSortD_->setEnabled(false);
    imgSortD_->hide();
    imgData_ = picture("imgData", QStyle::SP_DirIcon, "Data directory");
    toolLayout->addStretch();
    connect(imgSave_, &QToolButton::clicked, this, &MainWindow::saveDataCommand);
    connect(imgSort_, &QToolButton::clicked, this, &MainWindow::sortCommand);
    connect(imgData_, &QToolButton::clicked, this, &MainWindow::showDataDirectory);
    layout->addWidget(toolBar);

    auto* top = new QHBoxLayout;
    labelDiv_ = labelFor("LabelDiv", "Project Division:", central);
    listDiv_ = new QComboBox(central);
    listDiv_->setObjectName("ListDiv");
    listDiv_->setMinimumContentsLength(20);
    listDiv_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    labelTipNum_ = labelFor("LabelTIPNum", "TIP Number:", central);
    listTipNum_ = new QComboBox(central);
    listTipNum_->setObjectName("ListTIPNum");
    listTipNum_->setEditable(true);
    // Without NoInsert, Enter in an editable combo box would add the typed text to the list as a
    // new item, and the list would no longer hold just the numbers put there by the program.
    listTipNum_->setInsertPolicy(QComboBox::NoInsert);
    listTipNum_->setMinimumContentsLength(8);
    // The window watches both the box and the line edit inside it; eventFilter acts on the keys
    // and focus changes of the box itself.
    listTipNum_->installEventFilter(this);
    listTipNum_->lineEdit()->installEventFilter(this);
    labelPin_ = labelFor("LabelPIN", "PIN:", central);
    listPin_ = new QLineEdit(central);
    listPin_->setObjectName("ListPIN");
    labelType_ = labelFor("LabelType", "Project Type:", central);
    listType_ = new QComboBox(central);
    listType_->setObjectName("ListType");
    // The types arrive with the data set, after the window is built: measure them then.
    listType_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    listType_->installEventFilter(this);
    // The element type is spelled out because the boxes and labels are of different classes, from
    // which a braced list cannot deduce a common pointer type. The order of the list is the order
    // in the row.
    for (QWidget* w :
         std::initializer_list<QWidget*>{labelDiv_, listDiv_, labelTipNum_, listTipNum_, labelPin_,
                                         listPin_, labelType_, listType_}) {
        top->addWidget(w);
    }
    layout->addLayout(top);

    labelDes_ = labelFor("LabelDes", "Project Description", central);
    labelDes_->installEventFilter(this);
    labelDes_->setMouseTracking(true);
    layout->addWidget(labelDes_);
    // A read-only box between the heading and the description that stays hidden until the mouse
    // enters the heading; eventFilter shows and hides it.
    toolTipDes_ = new QPlainTextEdit(central);
    toolTipDes_->setObjectName("ToolTipDes");
    toolTipDes_->setReadOnly(true);
    toolTipDes_->setMaximumHeight(80);
    toolTipDes_->hide();
    layout->addWidget(toolTipDes_);
    listDes_ = new QPlainTextEdit(central);
    listDes_->setObjectName("ListDes");
    listDes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A description line cannot hold a tab: Tab and Shift+Tab move on, as in every box.
    listDes_->setTabChangesFocus(true);
    listDes_->installEventFilter(this);
    listDes_->setMouseTracking(true);
    QFont printerFormat("Monospace", 10);
    // The style hint makes Qt choose a typewriter face where no font called Monospace is
    // installed, so that the characters keep one width.
    printerFormat.setStyleHint(QFont::TypeWriter);
    listDes_->setFont(printerFormat);
    listDes_->setMaximumHeight(160);
    layout->addWidget(listDes_);

    // Funding rows 1 to 8: the arguments are the first row and the count, so the last is 1 + 8 - 1
    // = 8. The grid keeps references to data_ and prompter_, which must outlive it.
    grid_ =
        new FundingGrid(data_, prompter_, 1, 8, InvalidPhaseMessage, state_.shownRowCount, central);
    grid_->setTitle("Funding Information");
    grid_->setObjectName("FrameFunding");
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, central);
        b->setObjectName(name);
        b->setAutoDefault(true);  // Enter on a focused button presses that button
        buttons->addWidget(b);
        return b;
    };
    ok_ = button("OK", "OK");
    // OK is the default button: Enter reaches it through keyPressEvent.
    ok_->setAutoDefault(false);
    ok_->setDefault(true);
    cancel_ = button("Cancel", "Cancel");
    other_ = button("Other", "Other");
    previous_ = button("cmdPrevious", "Previous");
    next_ = button("NextButton", "Next");
    buttons->addStretch();
    layout->addLayout(buttons);
    setCentralWidget(central);
    central->setMouseTracking(true);
    central->installEventFilter(this);

    // activated is sent only when the user picks an item, not when the program sets the index, so
    // filling the lists or clearing the choice does not start chooseDivision or showProject.
    connect(listDiv_, &QComboBox::activated, this, [this] { chooseDivision(); });
    connect(listTipNum_, &QComboBox::activated, this, [this] { showProject(); });
    // textEdited, unlike textChanged, is silent when the program sets the text, so the typing
    // rules apply to what the user enters and not to a PIN the program puts in the box.
    connect(listPin_, &QLineEdit::textEdited, this,
            [this](const QString& text) { acceptTypedField(listPin_, text, prompter_); });
    // textChanged is sent for changes by the program as well as for typing, so descriptionChanged
    // also runs when the box is filled by code.
    connect(listDes_, &QPlainTextEdit::textChanged, this, &MainWindow::descriptionChanged);
    connect(ok_, &QPushButton::clicked, this, &MainWindow::okAction);
    connect(cancel_, &QPushButton::clicked, this, &MainWindow::cancel);
    connect(other_, &QPushButton::clicked, this, &MainWindow::openOther);
    connect(next_, &QPushButton::clicked, this, [this] { step(true); });
    connect(previous_, &QPushButton::clicked, this, [this] { step(false); });
}

void MainWindow::buildMenus() {
    fileMenu_ = menuBar()->addMenu("&File");
    fileMenu_->setObjectName("mnuFile");
    // The slot parameter is generic so that an entry can take either a member function of the
    // window or a lambda. The window is the receiver in both cases, and the connection ends with
    // it.
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(fileMenu_, "mnuFileData", "Set &Data Path", &MainWindow::setDataPath);
    add(fileMenu_, "mnuFileWrite", "&Write Enable", &MainWindow::writeEnable);
    saveAction_ = add(fileMenu_, "mnuFileSave", "&Save Data", &MainWindow::saveDataCommand);
    // Printer Setup and Project Listings run the same routine; the flag tells it which of the two
    // was chosen.
    add(fileMenu_, "mnuToolsPrinter", "&Printer Setup", [this] { runPrinterSetup(false); });
    fileMenu_->addSeparator();
    // Exit goes through close, so it passes the same checks and questions in closeEvent as the
    // window's own close button.
    add(fileMenu_, "mnuFileExit", "E&xit", &MainWindow::close);

    editMenu_ = menuBar()->addMenu("&Edit");
    editMenu_->setObjectName("mnuEdit");
    addAction_ = add(editMenu_, "mnuEditAdd", "&Add a Project", &MainWindow::addProjectCommand);
    changeAction_ =
        add(editMenu_, "mnuChangeTIPNum", "&Change TIP Number", &MainWindow::changeNumberCommand);
    deleteAction_ =
        add(editMenu_, "mnuEditDel", "&Delete Projects", &MainWindow::deleteProjectsCommand);
    moveAction_ = add(editMenu_, "mnuEditMove", "&Move a Project", &MainWindow::moveProjectCommand);
    // These two entries have no member, so updateCommands does not switch them: they remain
    // available in read-only mode and go off only with the whole Edit menu.
    add(editMenu_, "mnuEditEdit", "&Edit a Project", &MainWindow::editProjectRequest);
    add(editMenu_, "mnuEditPIN", "Edit by &PIN", &MainWindow::editByPinCommand);

    printMenu_ = menuBar()->addMenu("&Print");
    printMenu_->setObjectName("mnuPrint");
    add(printMenu_, "mnuPrintListings", "Project &Listings", [this] { runPrinterSetup(true); });
    add(printMenu_, "mnuPrintSubset", "&Subset of Project Listings", &MainWindow::subsetCommand);
    add(printMenu_, "mnuPrintWeb", "&Web Pages", &MainWindow::webPagesCommand);
    QMenu* dot = printMenu_->addMenu("Printouts for &DOT");
    dot->setObjectName("mnuPrintDOT");
    add(dot, "mnuToolsTransmit", "&Electronic Transmittal", &MainWindow::transmittalCommand);
    add(dot, "mnuToolsRegion", "&Compare with Region", &MainWindow::compareCommand);
    add(dot, "mnuToolsMonitor", "Project &Monitoring", &MainWindow::monitoringCommand);
    QMenu* checks = printMenu_->addMenu("&Checks and Verifications");
    checks->setObjectName("mnuPrintChecks");
    add(checks, "mnuToolsData", "Check &Data Integrity", &MainWindow::checkDataIntegrityCommand);
    printMenu_->addSeparator();
    add(printMenu_, "mnuPrintReset", "&Reset Printer", &MainWindow::resetPrinterCommand);

    toolsMenu_ = menuBar()->addMenu("&Tools");
    toolsMenu_->setObjectName("mnuTools");
    sortAction_ = add(toolsMenu_, "mnuToolsSort", "&Sort Projects", &MainWindow::sortCommand);
    add(toolsMenu_, "mnuToolsDOT", "Check &DOT's Submital", &MainWindow::dotCheckCommand);
    alterAction_ = add(toolsMenu_, "mnuToolsAlter", "&Alter Choice Lists",
                       [this] { prompter_.message("This is not yet functional."); });
    utilitiesMenu_ = toolsMenu_->addMenu("&Utilities");
    utilitiesMenu_->setObjectName("mnuToolsUtilities");
    add(utilitiesMenu_, "mnuPack", "Pack &Funds", &MainWindow::packFundsCommand);
    dollarsMenu_ = utilitiesMenu_->addMenu("Roll Project &Dollars");
    dollarsMenu_->setObjectName("mnuToolsDollars");
    add(dollarsMenu_, "mnuToolsDollarsLeft", "Shift Project Funding to the &Left",
        [this] { shiftFundingCommand(true); });
    add(dollarsMenu_, "mnuToolsDollarsRight", "Shift Project Funding to the Right",
        [this] { shiftFundingCommand(false); });
    yearsMenu_ = utilitiesMenu_->addMenu("Shift Heading &Years");
    yearsMenu_->setObjectName("mnuToolsYears");
    add(yearsMenu_, "mnuToolsYearsLeft", "Shift Heading Years to the &Left",
        [this] { shiftYearsCommand(true); });
    add(yearsMenu_, "mnuToolsYearsRight", "Shift Heading Years to the &Right",
        [this] { shiftYearsCommand(false); });
    QMenu* customize = toolsMenu_->addMenu("&Customize");
    customize->setObjectName("mnuToolsCustomize");
    add(customize, "mnuToolsConfirm", "&Confirm Each Edit", &MainWindow::confirmEditsCommand);
    fontsAction_ = add(customize, "mnuToolsFonts", "&Fonts", &MainWindow::fontsCommand);
}

// Disabling the grid disables every box within it, and enabling it brings back only those not
// disabled on their own. The TIP number box, its label and the buttons are not covered; callers
// have to set them separately.
void MainWindow::setProjectControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{listPin_, listType_, listDes_, grid_,
                                                      labelPin_, labelType_, labelDes_}) {
        w->setEnabled(enabled);
    }
}

// ---- start-up ------------------------------------------------------------------------

bool MainWindow::repairPlanReferences() {
    // Project numbers start at 1, so 0 serves both as the starting point and as the sign that no
    // invalid reference is left. After each answer the search goes on from project p.
    for (int p = nextInvalidPlanReference(data_, 0); p != 0;
         p = nextInvalidPlanReference(data_, p)) {
        PlanReferenceDialog dialog(data_, p, this);
        // The dialog can ask for a save while it is still open, so the repairs made so far can be
        // stored before the remaining ones are dealt with.
        connect(&dialog, &PlanReferenceDialog::saveAllRequested, this, &MainWindow::saveWithNotice);
        dialog.exec();
        switch (dialog.choice()) {
            case PlanReferenceDialog::Choice::Replace:
                replacePlanReference(data_, p, dialog.replacement());
                break;
            case PlanReferenceDialog::Choice::AddToList:
                // addPlanReference gives back a text only when it refuses. The user is told, and
                // the loop carries on from this project without asking again here.
                if (auto refusal = addPlanReference(data_, environment_,
                                                    data_.project(p).field(field::planReference))) {
                    prompter_.message(toScreen(*refusal));
                }
                break;
            case PlanReferenceDialog::Choice::Delete:
                // Deleting is a replacement by an empty reference.
                replacePlanReference(data_, p, {});
                break;
            case PlanReferenceDialog::Choice::Skip:
                break;
            case PlanReferenceDialog::Choice::Exit:
                // The end of the program has already been set going when false is returned, so the
                // caller must not carry on with the start-up.
                endFromRepair();
                return false;
        }
    }
    return true;
}

void MainWindow::endFromRepair() {
    // In read-only mode, or with nothing changed, there is nothing to ask and the program ends at
    // once.
    if (data_.settings.isWriteEnabled() && data_.anyModified()) {
        for (;;) {
            Answer answer = prompter_.askYesNoCancel("Save TIP project data before exiting ?");
            // The user has already chosen to exit, so Cancel does not call it off: the question
            // comes back until the answer is Yes or No.
            if (answer == Answer::Cancel) continue;
            if (answer == Answer::Yes) saveWithNotice();
            break;
        }
    }
    exitCode_ = 0;
    // Set before the window is hidden and the event loop told to stop, so that a close event
    // arriving from here on is accepted by closeEvent without asking again.
    ended_ = true;
    hide();
    QCoreApplication::exit(0);
}

void MainWindow::refillAfterLoad() {
    // fillLists replaces the whole editor state but leaves the menus as they were, so unlockMenus
    // comes last to bring the commands into line with the new state.
    fillLists();
    setProjectControlsEnabled(false);
    listTipNum_->setEnabled(false);
    unlockMenus();
}

void MainWindow::fillLists() {
    listDiv_->clear();
    for (const Division& division : data_.divisions)
        listDiv_->addItem(toScreen(division.name));
    // Adding the first item to an empty combo box selects it. The index goes back to -1 so that no
    // division appears chosen before the user picks one.
    listDiv_->setCurrentIndex(-1);
    grid_->setTables();
    grid_->applyFonts(data_.settings.fonts);
    listTipNum_->clear();
    // The number box and shownNumbers_ are emptied together, so that neither keeps entries from
    // before the load.
    shownNumbers_.clear();
    state_ = EditorState{};
}

void MainWindow::fatalEnd(const DataError& error) {
    // The busy notice goes first, so that it is not left standing while the message waits for an
    // answer.
    busy_->closeNotice();
    prompter_.message(toScreen(error.what()));
    if (error.beeps()) {
        for (int i = 0; i < 200; ++i)
            prompter_.beep();
    }
    // The code is kept in exitCode_ as well as passed to QCoreApplication::exit, which has no
    // effect when no event loop is running yet. 2 marks the failure, against 0 for the end chosen
    // in endFromRepair.
    exitCode_ = 2;
    ended_ = true;
    hide();
    QCoreApplication::exit(2);
}

void MainWindow::lockMenus() {
    // Sets state 1 even when the state was 2, so a call after a project was shown gives the Edit
    // menu back while the data-wide commands stay locked.
    state_.menuState = 1;
    updateCommands();
}

void MainWindow::unlockMenus() {
    state_.menuState = 0;
    updateCommands();
}

// The commands as the menu lock and the write mode allow them: a chosen division with
// projects locks the data-wide ones, a shown project the Edit menu too, and read-only
// mode the commands that change the data set.
void MainWindow::updateCommands() {
    // States 1 and 2 both count as locked; only 2 also closes the Edit menu. In state 1 with
    // read-only data, for example, File and Print are off, while Edit opens but its add, change,
    // delete and move entries are grey.
    bool locked = state_.menuState >= 1;
    bool writable = data_.settings.isWriteEnabled();
    fileMenu_->setEnabled(!locked);
    printMenu_->setEnabled(!locked);
    editMenu_->setEnabled(state_.menuState != 2);
    saveAction_->setEnabled(writable);
    for (QAction* action : {addAction_, changeAction_, deleteAction_, moveAction_})
        action->setEnabled(writable);
    sortAction_->setEnabled(!locked && writable);
    alterAction_->setEnabled(!locked && writable);
    utilitiesMenu_->setEnabled(!locked);
    dollarsMenu_->setEnabled(!locked && writable);
    yearsMenu_->setEnabled(!locked && writable);
    fontsAction_->setEnabled(!locked);
    imgSave_->setVisible(!locked);
    imgSave_->setEnabled(!locked);
    imgSaveD_->setVisible(locked);
    // The twin's condition is the exact opposite of the live picture's, so one of the two is
    // always visible and the tool bar keeps its shape.
    imgSort_->setVisible(!locked && writable);
    imgSort_->setEnabled(!locked && writable);
    imgSortD_->setVisible(locked || !writable);
}

void MainWindow::showReadOnly() {
    // The title is set from here, but the commands follow the write mode in data_.settings, so
    // that setting must be changed before this is called. The same holds for showWriteEnabled.
    setWindowTitle("TIP (Read-Only)");
    updateCommands();
}

void MainWindow::showWriteEnabled() {
    setWindowTitle("TIP (Write-Enabled)");
    updateCommands();
}

// ---- exit ------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program is already ending and any question about saving has been dealt with, so nothing
    // below may run again.
    if (ended_) {
        event->accept();
        return;
    }
    // The progress window lets events through while a job prints.
    if (printing_) {
        prompter_.message(PrintingRefusal);
        event->ignore();
        return;
    }
    bool refused = false;
    if (state_.running.adding) {
        prompter_.message(AddingRefusal);
        refused = true;
    }
    // Settles the edit of the project on the screen before anyModified is asked below, so that a
    // change it makes to the data set still counts towards the save question.
    if (data_.settings.isWriteEnabled() && state_.running.editing && state_.currentProject != 0)
        confirmKeep(false);
    // Without a loaded data set there are no defaults to write and nothing to save. A failed write
    // of the defaults is reported but does not stop the exit.
    if (!refused && dataLoaded_) {
        WriteStatus status = writeDefaults(data_.settings.print, environment_.dataDirectory);
        if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
        if (data_.settings.isWriteEnabled() && data_.anyModified()) {
            Answer answer = prompter_.askYesNoCancel(SaveBeforeExitQuestion);
            // A save that fails keeps the window open, so that nothing is lost.
            if (answer == Answer::Cancel || (answer == Answer::Yes && !saveWithNotice()))
                refused = true;
        }
    }
    if (dataLoaded_) {
        // 2 stands for maximized and 0 for any other state. It is written even when the exit was
        // refused, so the file follows the window as it was at the latest attempt to close.
        data_.settings.startWindowState = isMaximized() ? 2 : 0;
        writeSettingFile(environment_.dataDirectory, "state.def",
                         stateDefBytes(data_.settings.startWindowState));
    }
    if (refused) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---- events ----------------------------------------------------------------------------

// Enter that no box used for itself commits the shown project, as the default button
// of an editing form does; the description box keeps Enter for its line breaks.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    // OK is off when there is nothing to commit; Enter is then swallowed without effect.
    if (!ok_->isEnabled()) return;
    // Focus moves to OK first, so that the box being left applies its rules as it does
    // for a click on OK; a box that refuses to be left takes the focus back at once.
    ok_->setFocus(Qt::OtherFocusReason);
    // The zero timer lets the focus change and whatever it triggers finish first. If a box has
    // taken the focus back or OK has been disabled by then, the click is dropped and the project
    // is not committed.
    QTimer::singleShot(0, this, [this] {
        if (ok_->hasFocus() && ok_->isEnabled()) ok_->click();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    bool tipBox = watched == listTipNum_ || watched == listTipNum_->lineEdit();
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == listTipNum_) tipFocusIn();
            // While the description has the focus, OK gives up being the default button, since
            // Enter belongs to the text there. Leaving the box restores it.
            if (watched == listDes_) ok_->setDefault(false);
            break;
        case QEvent::FocusOut:
            if (watched == listDes_) ok_->setDefault(true);
            if (watched == listTipNum_) {
                // Both are reset as the TIP number box is left, so each visit to it starts with no
                // keys counted.
                state_.otherEdited = false;
                state_.tipKeyCount = 0;
            }
            if (watched == listType_) typeLeft();
            break;
        case QEvent::KeyPress:
            if (tipBox && watched == listTipNum_) {
                bool consume = false;
                tipKey(static_cast<QKeyEvent*>(event), consume);
                // Returning true stops the key here, so the box never sees one that tipKey has
                // used up.
                if (consume) return true;
            }
            if (watched == listDes_) {
                // The filter runs before the box handles the key, so this is the text as it stood
                // before the keystroke, without white space at either end.
                textBeforeKey_ = listDes_->toPlainText().trimmed();
            }
            break;
        case QEvent::MouseButtonPress:
            if (watched == labelDes_ &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // The menu of fonts needs a position on the screen, while the event's own position
                // is relative to the label. The press is used up here.
                showDescriptionFonts(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::Enter:
            if (watched == labelDes_) showDescriptionHint();
            // The hint goes away when the mouse enters the description box or the window's central
            // area, not on a timer.
            if (watched == listDes_ || watched == centralWidget()) toolTipDes_->hide();
            break;
        default:
            break;
    }
    // Whatever was not consumed above goes on to the watched widget, so the cases that only take
    // note of an event leave the box's normal behaviour as it is.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tip::gui
