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

const char* const KeepChangesQuestion = "Do you want to keep the changes to the current project?";
const char* const KeepOtherQuestion =
    "Do you want to keep the changes you made to the \"Other Information\" section?";
const char* const SaveBeforeExitQuestion = "Save TIP project data before exiting ?";
const char* const AddingRefusal = "You are currently adding a project.  Please finish that first.";
const char* const PendingAddition =
    "You must first click on OK or Cancel in order to exit the addition of a project.";
const char* const KeepCurrentEditQuestion = "Do you want to keep the current edit?";

QLabel* labelFor(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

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
    labelTipNum_ = labelFor("LabelTIPNum", "TIP Number:", central);
    listTipNum_ = new QComboBox(central);
    listTipNum_->setObjectName("ListTIPNum");
    listTipNum_->setEditable(true);
    listTipNum_->setInsertPolicy(QComboBox::NoInsert);
    listTipNum_->setMinimumContentsLength(8);
    listTipNum_->installEventFilter(this);
    listTipNum_->lineEdit()->installEventFilter(this);
    labelPin_ = labelFor("LabelPIN", "PIN:", central);
    listPin_ = new QLineEdit(central);
    listPin_->setObjectName("ListPIN");
    labelType_ = labelFor("LabelType", "Project Type:", central);
    listType_ = new QComboBox(central);
    listType_->setObjectName("ListType");
    listType_->installEventFilter(this);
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
    toolTipDes_ = new QPlainTextEdit(central);
    toolTipDes_->setObjectName("ToolTipDes");
    toolTipDes_->setReadOnly(true);
    toolTipDes_->setMaximumHeight(80);
    toolTipDes_->hide();
    layout->addWidget(toolTipDes_);
    listDes_ = new QPlainTextEdit(central);
    listDes_->setObjectName("ListDes");
    listDes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listDes_->installEventFilter(this);
    listDes_->setMouseTracking(true);
    QFont printerFormat("Monospace", 10);
    printerFormat.setStyleHint(QFont::TypeWriter);
    listDes_->setFont(printerFormat);
    listDes_->setMaximumHeight(160);
    layout->addWidget(listDes_);

    grid_ =
        new FundingGrid(data_, prompter_, 1, 8, InvalidPhaseMessage, state_.shownRowCount, central);
    grid_->setTitle("Funding Information");
    grid_->setObjectName("FrameFunding");
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, central);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    ok_ = button("OK", "OK");
    cancel_ = button("Cancel", "Cancel");
    other_ = button("Other", "Other");
    previous_ = button("cmdPrevious", "Previous");
    next_ = button("NextButton", "Next");
    buttons->addStretch();
    layout->addLayout(buttons);
    setCentralWidget(central);
    central->setMouseTracking(true);
    central->installEventFilter(this);

    connect(listDiv_, &QComboBox::activated, this, [this] { chooseDivision(); });
    connect(listTipNum_, &QComboBox::activated, this, [this] { showProject(); });
    connect(listPin_, &QLineEdit::textEdited, this,
            [this](const QString& text) { fieldTextAccepted(listPin_, text); });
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
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(fileMenu_, "mnuFileData", "Set &Data Path", &MainWindow::setDataPath);
    add(fileMenu_, "mnuFileWrite", "&Write Enable", &MainWindow::writeEnable);
    saveAction_ = add(fileMenu_, "mnuFileSave", "&Save Data", &MainWindow::saveDataCommand);
    fileMenu_->addSeparator();
    add(fileMenu_, "mnuFileExit", "E&xit", &MainWindow::close);

    editMenu_ = menuBar()->addMenu("&Edit");
    editMenu_->setObjectName("mnuEdit");
    addAction_ = add(editMenu_, "mnuEditAdd", "&Add a Project", &MainWindow::addProjectCommand);
    changeAction_ =
        add(editMenu_, "mnuChangeTIPNum", "&Change TIP Number", &MainWindow::changeNumberCommand);
    deleteAction_ =
        add(editMenu_, "mnuEditDel", "&Delete Projects", &MainWindow::deleteProjectsCommand);
    moveAction_ = add(editMenu_, "mnuEditMove", "&Move a Project", &MainWindow::moveProjectCommand);
    add(editMenu_, "mnuEditEdit", "&Edit a Project", &MainWindow::editProjectRequest);
    add(editMenu_, "mnuEditPIN", "Edit by &PIN", &MainWindow::editByPinCommand);

    printMenu_ = menuBar()->addMenu("&Print");
    printMenu_->setObjectName("mnuPrint");
    QMenu* checks = printMenu_->addMenu("&Checks and Verifications");
    checks->setObjectName("mnuPrintChecks");
    add(checks, "mnuToolsData", "Check &Data Integrity", &MainWindow::checkDataIntegrityCommand);

    toolsMenu_ = menuBar()->addMenu("&Tools");
    toolsMenu_->setObjectName("mnuTools");
    sortAction_ = add(toolsMenu_, "mnuToolsSort", "&Sort Projects", &MainWindow::sortCommand);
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

void MainWindow::setProjectControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{listPin_, listType_, listDes_, grid_,
                                                      labelPin_, labelType_, labelDes_}) {
        w->setEnabled(enabled);
    }
}

// ---- start-up ------------------------------------------------------------------------

bool MainWindow::startUp(SplashWindow* splash, bool dataDirectoryGiven) {
    state_.loading = true;
    auto step = [splash] {
        if (splash) splash->progressStep();
    };
    if (splash) splash->start();
    step();
    if (!dataDirectoryGiven) {
        auto drive = readDriveDef(environment_.programDirectory);
        if (!drive) {
            state_.loading = false;
            return true;  // the caller asks for the data directory once the window is up
        }
        environment_.dataDirectory = *drive;
    }
    step();
    bool loaded = loadData(splash);
    state_.loading = false;
    if (!loaded) return false;
    step();
    readStartUpSettings(data_, environment_);
    if (data_.settings.startWindowState == 2) setWindowState(Qt::WindowMaximized);
    step();
    if (data_.settings.writeMode == 1) {
        showWriteEnabled();
    } else {
        showReadOnly();
    }
    return true;
}

bool MainWindow::loadData(SplashWindow* splash) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        loadDataSet(data_, environment_, [splash] {
            if (splash) splash->progressStep();
        });
    } catch (const DataError& error) {
        QGuiApplication::restoreOverrideCursor();
        fatalEnd(error);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    dataLoaded_ = true;
    fillLists();
    return repairPlanReferences();
}

bool MainWindow::repairPlanReferences() {
    for (int p = nextInvalidPlanReference(data_, 0); p != 0;
         p = nextInvalidPlanReference(data_, p)) {
        PlanReferenceDialog dialog(data_, p, this);
        connect(&dialog, &PlanReferenceDialog::saveAllRequested, this, &MainWindow::saveWithNotice);
        dialog.exec();
        switch (dialog.choice()) {
            case PlanReferenceDialog::Choice::Replace:
                replacePlanReference(data_, p, dialog.replacement());
                break;
            case PlanReferenceDialog::Choice::AddToList:
                if (auto refusal = addPlanReference(data_, environment_,
                                                    data_.project(p).field(field::planReference))) {
                    prompter_.message(toScreen(*refusal));
                }
                break;
            case PlanReferenceDialog::Choice::Delete:
                replacePlanReference(data_, p, {});
                break;
            case PlanReferenceDialog::Choice::Skip:
                break;
            case PlanReferenceDialog::Choice::Exit:
                endFromRepair();
                return false;
        }
    }
    return true;
}

void MainWindow::endFromRepair() {
    if (data_.settings.isWriteEnabled() && data_.anyModified()) {
        for (;;) {
            Answer answer = prompter_.askYesNoCancel("Save TIP project data before exiting ?");
            if (answer == Answer::Cancel) continue;
            if (answer == Answer::Yes) saveWithNotice();
            break;
        }
    }
    exitCode_ = 0;
    ended_ = true;
    hide();
    QCoreApplication::exit(0);
}

void MainWindow::refillAfterLoad() {
    fillLists();
    setProjectControlsEnabled(false);
    listTipNum_->setEnabled(false);
    unlockMenus();
}

void MainWindow::fillLists() {
    listDiv_->clear();
    for (const Division& division : data_.divisions)
        listDiv_->addItem(toScreen(division.name));
    listDiv_->setCurrentIndex(-1);
    grid_->setTables();
    grid_->applyFonts(data_.settings.fonts);
    listTipNum_->clear();
    shownNumbers_.clear();
    state_ = EditorState{};
}

void MainWindow::askForDataDirectory() {
    fs::path driveDef = environment_.programDirectory / "drive.def";
    SetDataPathDialog dialog(QString::fromStdString(driveDef.string()), {}, true, prompter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    environment_.dataDirectory = dialog.selectedDirectory().toStdString();
    WriteStatus status =
        writeDriveDef(environment_.programDirectory, environment_.dataDirectory.string());
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
    busy_->showText("Reading Data Set");
    bool loaded = loadData(nullptr);
    busy_->closeNotice();
    // write.def is not read after a first start: the data stays read-only until enabled.
    if (loaded) showReadOnly();
}

void MainWindow::fatalEnd(const DataError& error) {
    busy_->closeNotice();
    prompter_.message(toScreen(error.what()));
    if (error.beeps()) {
        for (int i = 0; i < 200; ++i)
            prompter_.beep();
    }
    exitCode_ = 2;
    ended_ = true;
    hide();
    QCoreApplication::exit(2);
}

// ---- navigation ------------------------------------------------------------------------

void MainWindow::leaveShownProject() {
    if (!(state_.running.editing || state_.running.adding) || state_.pinLookup ||
        state_.currentProject == 0) {
        return;
    }
    if (!detectChanges(data_, state_.currentProject, gatherScreen())) {
        discardProject();
    } else if (data_.settings.isWriteEnabled()) {
        confirmKeep(true);
    } else {
        prompter_.message(ReadOnlyDiscardMessage);
        discardProject();
    }
}

void MainWindow::chooseDivision() {
    leaveShownProject();
    listPin_->clear();
    listPin_->setProperty("accepted", QString());
    setDescriptionText({});
    int chosen = listDiv_->currentIndex();
    state_.currentDivision = chosen < 0 ? 0 : chosen + 1;
    if (state_.currentDivision != 0 && data_.division(state_.currentDivision).projectCount > 0)
        lockMenus();
    fillTipNumbers();
    listTipNum_->setCurrentIndex(-1);
    listTipNum_->setEditText({});
    QStringList types;
    for (const ProjectType& type : data_.projectTypes) {
        if (!type.code.empty()) types << toScreen(type.code);
    }
    if (types != shownTypes_) {
        listType_->clear();
        listType_->addItems(types);
        shownTypes_ = types;
    }
    listType_->setCurrentIndex(-1);
    cancel_->setEnabled(true);
    listTipNum_->setEnabled(true);
    labelTipNum_->setEnabled(true);
    setProjectControlsEnabled(false);
    grid_->clear();
    if (!state_.goNext) other_->setEnabled(false);
    listTipNum_->setFocus();
    if (state_.pinLookup) {
        showProject();
    } else if (!state_.stepping()) {
        state_.currentProject = 0;
    }
    writeDivisionDef(state_.currentDivision - 1);
}

// The lists are rebuilt only when their entries change: choosing the same division
// again, as every project shown does, keeps them.
void MainWindow::fillTipNumbers() {
    QStringList numbers;
    if (state_.currentDivision != 0) {
        for (int k = 1; k <= data_.projectCount; ++k) {
            const Project& project = data_.project(data_.orderAt(k));
            if (project.divisionIndex == state_.currentDivision)
                numbers << toScreen(project.tipNumber());
        }
    }
    if (numbers != shownNumbers_) {
        listTipNum_->clear();
        listTipNum_->addItems(numbers);
        shownNumbers_ = numbers;
    }
}

void MainWindow::showProject() {
    if (state_.projectShown) state_.pinLookup = false;
    state_.projectShown = true;
    QString typed = listTipNum_->currentText();
    if (state_.currentProject != 0 && !state_.pinLookup) {
        leaveShownProject();
        listTipNum_->setEditText(typed);
    }
    if (state_.goNext || state_.goPrevious) {
        state_.currentProject += state_.goNext ? 1 : -1;
        int division = data_.project(state_.currentProject).divisionIndex;
        if (listDiv_->currentIndex() != division - 1) {
            listDiv_->setCurrentIndex(division - 1);
            chooseDivision();
        }
        state_.goNext = state_.goPrevious = false;
    }
    if (state_.currentProject != 0) {
        listTipNum_->setEditText(toScreen(data_.project(state_.currentProject).tipNumber()));
    } else {
        auto text = fromScreen(listTipNum_->currentText());
        state_.currentProject = text ? findProjectByTipNumber(data_, *text) : 0;
        if (state_.currentProject == 0) {
            prompter_.message("TIP number " + listTipNum_->currentText() + " doesn't exist.");
            listTipNum_->setEditText({});
            listTipNum_->setFocus();
            return;
        }
    }
    displayProject();
    if (!state_.running.adding) state_.running.editing = true;
    next_->setEnabled(state_.currentProject < data_.projectCount);
    previous_->setEnabled(state_.currentProject > 1);
    ok_->setEnabled(true);
}

// The shown project's values in the controls, as showing a project and adding one
// both put them there.
void MainWindow::displayProject() {
    const Project& project = data_.project(state_.currentProject);
    // The box's item follows its text, so that leaving the box does not pick the item again.
    QString shown = toScreen(project.tipNumber());
    listTipNum_->setCurrentIndex(listTipNum_->findText(shown));
    listTipNum_->setEditText(shown);
    state_.menuState = 2;
    updateCommands();
    setProjectControlsEnabled(true);
    other_->setEnabled(true);
    setDescriptionText({});
    grid_->clear();
    state_.shownRowCount = project.fundingCount;
    grid_->fill(screenEditOf(data_, state_.currentProject));
    listPin_->setText(toScreen(project.field(field::pin)));
    listPin_->setProperty("accepted", listPin_->text());
    listType_->setCurrentIndex(listType_->findText(toScreen(project.field(field::projectType))));
    setDescriptionText(toScreen(showDescription(project, false)));
    state_.descriptionChanges = 0;
}

void MainWindow::step(bool next) {
    (next ? state_.goNext : state_.goPrevious) = true;
    showProject();
}

void MainWindow::tipFocusIn() {
    state_.tipKeyCount = 1;
    if (state_.running.adding) {
        state_.running.adding = false;
    } else if (state_.addAwaitingCommit) {
        prompter_.message(PendingAddition);
    }
}

void MainWindow::tipKey(QKeyEvent* key, bool& consume) {
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    bool empty = listTipNum_->currentText().isEmpty();
    // The user types the number only; the division's prefix is put before it.
    if (enter) consume = true;
    if (state_.tipKeyCount > 1 && !empty && enter) {
        QString prefix = state_.currentDivision
                             ? toScreen(data_.division(state_.currentDivision).tipPrefix)
                             : "";
        listTipNum_->setEditText(prefix + listTipNum_->currentText());
        showProject();
        state_.tipKeyCount = 0;
    } else if (state_.tipKeyCount == 1 && !empty && enter) {
        state_.tipKeyCount = 0;
    }
    ++state_.tipKeyCount;
}

void MainWindow::lockMenus() {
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
    imgSort_->setVisible(!locked && writable);
    imgSort_->setEnabled(!locked && writable);
    imgSortD_->setVisible(locked || !writable);
}

void MainWindow::showReadOnly() {
    setWindowTitle("TIP (Read-Only)");
    updateCommands();
}

void MainWindow::showWriteEnabled() {
    setWindowTitle("TIP (Write-Enabled)");
    updateCommands();
}

void MainWindow::typeLeft() {
    if (state_.currentProject == 0) return;
    auto code = fromScreen(listType_->currentText());
    if (!code) return;
    if (auto status = airQualityForType(data_, *code)) {
        data_.project(state_.currentProject).field(field::airQuality) = *status;
    }
}

bool MainWindow::refused(Request request) {
    auto refusal = refusalFor(request, state_.running);
    if (refusal) prompter_.message(QString::fromStdString(*refusal));
    return refusal.has_value();
}

void MainWindow::addProjectCommand() {
    if (refused(Request::AddProject)) return;
    for (QPushButton* button : {other_, ok_, cancel_})
        button->setEnabled(false);
    if (state_.currentDivision == 0) {
        prompter_.message("First choose a project division.");
        return;
    }
    int d = state_.currentDivision;
    state_.running.adding = true;
    AddProjectDialog dialog(data_, d, prompter_, this);
    dialog.exec();
    ok_->setEnabled(true);
    cancel_->setEnabled(true);
    if (dialog.addedProject() == 0) return;  // adding stays set until the TIP box next has focus
    int p = dialog.addedProject();
    fillTipNumbers();
    if (!state_.otherEdited) applyAddDefaults(data_, d, otherBuffer_.otherFields);
    for (int n = field::jurisdiction; n <= field::airQuality; ++n)
        data_.project(p).field(n) = otherBuffer_.otherField(n);
    confirmKeepOther();
    state_.currentProject = p;
    displayProject();
    listPin_->setFocus();
    state_.addAwaitingCommit = true;
}

void MainWindow::changeNumberCommand() {
    ChangeNumberDialog dialog(data_, prompter_, this);
    runRecordDialog(Request::ChangeTipNumber, &RunningOperations::changingNumber, dialog);
}

void MainWindow::deleteProjectsCommand() {
    DeleteProjectsDialog dialog(data_, this);
    runRecordDialog(Request::DeleteProjects, &RunningOperations::deleting, dialog);
}

void MainWindow::moveProjectCommand() {
    MoveProjectDialog dialog(data_, prompter_, this);
    runRecordDialog(Request::MoveProject, &RunningOperations::moving, dialog);
}

// Runs a record dialog under its refusal rule with its operation flag set; afterwards
// OK and Cancel come back and the TIP list of the chosen division is up to date.
void MainWindow::runRecordDialog(Request request, bool RunningOperations::*flag, QDialog& dialog) {
    if (refused(request)) return;
    for (QPushButton* button : {other_, ok_, cancel_})
        button->setEnabled(false);
    state_.running.*flag = true;
    dialog.exec();
    state_.running.*flag = false;
    ok_->setEnabled(true);
    cancel_->setEnabled(true);
    fillTipNumbers();
    listTipNum_->setCurrentIndex(-1);
    if (state_.currentDivision != 0 && data_.division(state_.currentDivision).projectCount > 0) {
        lockMenus();
    } else {
        unlockMenus();
    }
}

void MainWindow::editByPinCommand() {
    if (refused(Request::EditProject)) return;
    state_.running.editing = true;
    state_.pinLookup = true;
    EditByPinDialog dialog(data_, prompter_, this);
    dialog.exec();
    if (int p = dialog.foundProject(); p != 0) {
        state_.currentProject = p;
        listDiv_->setCurrentIndex(data_.project(p).divisionIndex - 1);
        chooseDivision();
        return;
    }
    // Nothing was shown through the dialog: nothing is being edited.
    state_.running.editing = false;
    state_.pinLookup = false;
}

void MainWindow::editProjectRequest() {
    if (auto refusal = refusalFor(Request::EditProject, state_.running)) {
        prompter_.message(QString::fromStdString(*refusal));
        return;
    }
    prompter_.message(state_.currentDivision == 0
                          ? "You are in edit mode.  Choose a project division."
                          : "You are in edit mode.  Choose a TIP number.");
}

// ---- keeping and abandoning ------------------------------------------------------------

ScreenEdit MainWindow::gatherScreen() const {
    ScreenEdit screen;
    if (state_.currentProject != 0) screen = screenEditOf(data_, state_.currentProject);
    screen.pin = fromScreen(listPin_->text()).value_or("");
    screen.projectType = fromScreen(listType_->currentText()).value_or("");
    screen.descriptionText = fromScreen(listDes_->toPlainText().replace("\n", "\r\n")).value_or("");
    screen.descriptionChanges = state_.descriptionChanges;
    screen.otherEdited = state_.otherEdited;
    screen.adding = state_.running.adding;
    screen.shownRowCount = state_.shownRowCount;
    grid_->gather(screen);
    // The Other dialog's confirmed edit stands for fields 4 to 16 and rows 9 and 10.
    if (screen.otherEdited || screen.adding) {
        screen.otherFields = otherBuffer_.otherFields;
        screen.row(9) = otherBuffer_.row(9);
        screen.row(10) = otherBuffer_.row(10);
    }
    return screen;
}

void MainWindow::okAction() {
    state_.addAwaitingCommit = false;
    if (state_.currentProject == 0) return;
    if (data_.settings.isWriteEnabled()) {
        auto text = fromScreen(listDes_->toPlainText().replace("\n", "\r\n")).value_or("");
        Normalised normalised = normaliseDescription(text, data_.countyPrefixes);
        for (const std::string& message : normalised.messages) {
            prompter_.message(toScreen(message));
            ++state_.descriptionChanges;
        }
        if (!normalised.messages.empty()) setDescriptionText(toScreen(normalised.text));
    }
    auto screen = gatherScreen();
    if (auto problem = descriptionTextProblem(screen.descriptionText)) {
        prompter_.message(toScreen(*problem));
        return;
    }
    bool changed = detectChanges(data_, state_.currentProject, screen);
    if (!data_.settings.isWriteEnabled() && changed) {
        prompter_.message(ReadOnlyDiscardMessage);
        state_.running.editing = false;
        if (!state_.stepping()) state_.currentProject = 0;
        state_.pinLookup = state_.projectShown = false;
        chooseDivision();
        return;
    }
    commit();
    for (QPushButton* button : {next_, ok_, previous_})
        button->setEnabled(false);
}

void MainWindow::commit() {
    if (state_.currentProject != 0) {
        if (!commitProject(data_, state_.currentProject, gatherScreen())) {
            prompter_.message(DescriptionTruncatedMessage);
        }
        state_.otherEdited = false;
    }
    state_.running.editing = false;
    if (!state_.stepping()) state_.currentProject = 0;
    state_.pinLookup = false;
    chooseDivision();
}

void MainWindow::leaveProject() {
    if (data_.settings.isWriteEnabled()) confirmKeepOther();
    state_.running.editing = false;
    state_.otherEdited = false;
    state_.currentDivision = 0;
    if (!state_.stepping()) state_.currentProject = 0;
    state_.pinLookup = state_.projectShown = false;
    unlockMenus();
    chooseDivision();
    listTipNum_->setEnabled(false);
    labelTipNum_->setEnabled(false);
}

void MainWindow::discardProject() {
    leaveProject();
    chooseDivision();
}

void MainWindow::confirmKeep(bool discardOnNo) {
    bool keep =
        data_.settings.confirmEdits != 1 || prompter_.askYesNo(KeepChangesQuestion) == Answer::Yes;
    if (keep) {
        okAction();
    } else if (discardOnNo) {
        discardProject();
    }
}

void MainWindow::confirmKeepOther() {
    if (!data_.settings.isWriteEnabled() || !state_.otherEdited) return;
    if (data_.settings.confirmEdits != 1 || prompter_.askYesNo(KeepOtherQuestion) == Answer::Yes)
        okAction();
}

void MainWindow::openOther() {
    if (state_.currentProject == 0) return;
    for (QPushButton* button : {other_, ok_, cancel_, next_, previous_})
        button->setEnabled(false);
    OtherInfoDialog dialog(data_, state_.currentProject, otherBuffer_, state_.otherEdited,
                           state_.running.adding, state_.shownRowCount, prompter_, this);
    if (dialog.exec() == QDialog::Accepted) {
        otherBuffer_ = dialog.confirmed();
        state_.otherEdited = true;
    }
    for (QPushButton* button : {ok_, cancel_, other_})
        button->setEnabled(true);
    next_->setEnabled(!state_.addAwaitingCommit && state_.currentProject != data_.projectCount);
    previous_->setEnabled(!state_.addAwaitingCommit && state_.currentProject != 1);
}

void MainWindow::cancel() {
    state_.addAwaitingCommit = false;
    listDiv_->setCurrentIndex(-1);
    leaveProject();
    for (QPushButton* button : {next_, previous_, ok_, cancel_})
        button->setEnabled(false);
}

// ---- description -----------------------------------------------------------------------

void MainWindow::setDescriptionText(const QString& text) {
    settingDescription_ = true;
    listDes_->setPlainText(QString(text).replace("\r\n", "\n"));
    settingDescription_ = false;
}

void MainWindow::descriptionChanged() {
    if (settingDescription_) return;
    ++state_.descriptionChanges;
    QString text = listDes_->toPlainText();
    QString problem;
    auto bytes = fromScreen(QString(text).replace("\n", "\r\n"), &problem);
    // A description that already needs more lines than allowed (from a file edited
    // by hand) may still be shortened: only a key that adds a line is refused.
    if (bytes && (descriptionFits(*bytes) ||
                  descriptionLineCount(*bytes) <=
                      descriptionLineCount(fromScreen(textBeforeKey_).value_or("")))) {
        return;
    }
    setDescriptionText(textBeforeKey_);
    listDes_->moveCursor(QTextCursor::End);
    prompter_.message(bytes ? DescriptionFullMessage : problem);
}

void MainWindow::showDescriptionFonts(const QPoint& where) {
    QMenu menu(this);
    menu.setObjectName("DescriptionFonts");
    bool small = listDes_->font().pointSizeF() <= 10;
    QAction* change = menu.addAction(small ? "Increase Font Size" : "Show Printer Format");
    change->setObjectName("Change_0");
    if (menu.exec(where) != change) return;
    QFont font = listDes_->font();
    font.setPointSizeF(small ? 12 : 10);
    listDes_->setFont(font);
    if (toolTipDes_->isVisible()) showDescriptionHint();
}

void MainWindow::showDescriptionHint() {
    if (!dataLoaded_) return;
    const char* name = listDes_->font().pointSizeF() <= 10 ? "desfont.hlp" : "desprint.hlp";
    auto text = readHelpFile(environment_.dataDirectory, name);
    toolTipDes_->setPlainText(
        text ? toScreen(*text).replace("\r\n", "\n")
             : QString("No hint is available: the help file %1 was not found.").arg(name));
    toolTipDes_->show();
}

// ---- commands --------------------------------------------------------------------------

bool MainWindow::saveWithNotice() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busy_->showText("Saving Project Data");
    SaveResult result = saveData(data_, environment_);
    busy_->closeNotice();
    QGuiApplication::restoreOverrideCursor();
    if (result.refused) prompter_.message(ReadOnlyRefusal);
    for (const std::string& error : result.errors)
        prompter_.message(toScreen(error));
    return result.ok();
}

void MainWindow::saveDataCommand() {
    if (!dataLoaded_) return;
    saveWithNotice();
}

void MainWindow::setDataPath() {
    fs::path driveDef = environment_.programDirectory / "drive.def";
    SetDataPathDialog dialog(QString::fromStdString(driveDef.string()),
                             QString::fromStdString(environment_.dataDirectory.string()), false,
                             prompter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    environment_.dataDirectory = dialog.selectedDirectory().toStdString();
    WriteStatus status =
        writeDriveDef(environment_.programDirectory, environment_.dataDirectory.string());
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
    if ((state_.running.editing || state_.running.adding) && state_.currentProject != 0) {
        bool keep = data_.settings.confirmEdits != 1 ||
                    prompter_.askYesNo(KeepCurrentEditQuestion) == Answer::Yes;
        if (keep) {
            okAction();
        } else {
            discardProject();
        }
    }
    busy_->showText("Reading Data Set");
    int writeMode = data_.settings.writeMode;
    int defaultWriteMode = data_.settings.defaultWriteMode;
    bool loaded = loadData(nullptr);
    busy_->closeNotice();
    if (!loaded) return;
    data_.settings.writeMode = writeMode;
    data_.settings.defaultWriteMode = defaultWriteMode;
    setProjectControlsEnabled(false);
    unlockMenus();
}

void MainWindow::writeEnable() {
    WriteEnableDialog dialog(data_.settings.writeMode, data_.settings.defaultWriteMode, this);
    if (dialog.exec() != QDialog::Accepted) return;
    bool defaultChanged = false;
    applyWriteEnableChoice(data_.settings, dialog.chosenWriteMode(),
                           dialog.chosenDefaultWriteMode(), defaultChanged);
    if (data_.settings.writeMode == 1) {
        showWriteEnabled();
    } else {
        showReadOnly();
    }
    if (defaultChanged && dataLoaded_) {
        WriteStatus status = writeSettingFile(environment_.dataDirectory, "write.def",
                                              writeDefBytes(data_.settings.defaultWriteMode));
        if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
    }
}

void MainWindow::confirmEditsCommand() {
    ConfirmEditsDialog dialog(data_.settings, environment_.dataDirectory, prompter_, this);
    dialog.exec();
}

void MainWindow::fontsCommand() {
    setMenusEnabled(false);
    FontsDialog dialog(data_.settings.fonts, this);
    connect(&dialog, &FontsDialog::applied, this,
            [this] { grid_->applyFonts(data_.settings.fonts); });
    dialog.exec();
    setMenusEnabled(true);
}

void MainWindow::setMenusEnabled(bool enabled) {
    for (QMenu* menu : {fileMenu_, editMenu_, printMenu_, toolsMenu_})
        menu->setEnabled(enabled);
    if (enabled) updateCommands();
}

bool MainWindow::refusedAsBusy() {
    auto refusal = busyCheck(state_.running);
    if (refusal) prompter_.message(QString::fromStdString(*refusal));
    return refusal.has_value();
}

void MainWindow::sortCommand() {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    setMenusEnabled(false);
    state_.menuState = 1;
    busy_->showText("Sorting Projects");
    sortProjects(data_, true);
    busy_->closeNotice();
    state_.menuState = 0;
    setMenusEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}

void MainWindow::packFundsCommand() {
    if (!dataLoaded_) return;
    data_.markAllModified();
    saveWithNotice();
}

void MainWindow::shiftFundingCommand(bool left) {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QString question = QString("Do you want to move each project's funding one column to the %1?")
                           .arg(left ? "left" : "right");
    if (prompter_.askYesNo(question) != Answer::Yes) return;
    shiftFunding(data_, left ? ShiftDirection::Left : ShiftDirection::Right);
}

void MainWindow::shiftYearsCommand(bool left) {
    if (!dataLoaded_ || refusedAsBusy()) return;
    QString question = QString("Do you want to move the heading years one column to the %1?")
                           .arg(left ? "left" : "right");
    if (prompter_.askYesNo(question) != Answer::Yes) return;
    WriteStatus status =
        shiftYearHeadings(data_, environment_, left ? ShiftDirection::Left : ShiftDirection::Right);
    prompter_.message(status.ok() ? QString(NewYearHeadingsMessage)
                                  : QString::fromStdString(status.error));
}

void MainWindow::checkDataIntegrityCommand() {
    if (!dataLoaded_ || prompter_.askYesNo(IntegrityQuestion) != Answer::Yes) return;
    IntegrityStages stages;
    stages.stage = [this](const char* notice) { busy_->showText(notice); };
    stages.saved = [this](const SaveResult& result) {
        if (result.refused) prompter_.message(ReadOnlyRefusal);
        for (const std::string& error : result.errors)
            prompter_.message(toScreen(error));
    };
    IntegrityRun run;
    try {
        run = checkDataIntegrity(data_, environment_, stages);
    } catch (const DataError& error) {
        fatalEnd(error);
        return;
    }
    busy_->closeNotice();
    for (const IntegrityReport::Event& event : run.report.events) {
        if (event.messageBox) prompter_.message(toScreen(event.text));
    }
    for (const std::string& warning : run.rereadWarnings)
        prompter_.message(toScreen(warning));
    if (!run.report.writeError.empty())
        prompter_.message(QString::fromStdString(run.report.writeError));
    prompter_.message(toScreen(integrityFinalMessage(run.report)));
    refillAfterLoad();
}

void MainWindow::showDataDirectory() {
    prompter_.message("The data directory is '" +
                      QString::fromStdString(environment_.dataDirectory.string()) + "'.");
}

void MainWindow::writeDivisionDef(int position) {
    // Stepping through one division's projects chooses it again and again; the file
    // is written when the choice changes.
    if (!dataLoaded_ || position == writtenDivisionPosition_) return;
    writtenDivisionPosition_ = position;
    writeSettingFile(environment_.dataDirectory, "division.def", divisionDefBytes(position));
}

bool MainWindow::fieldTextAccepted(QLineEdit* box, const QString& text) {
    QString problem;
    auto bytes = fromScreen(text, &problem);
    if (bytes && fieldTextProblem(*bytes)) problem = FieldCharacterMessage;
    if (problem.isEmpty()) {
        box->setProperty("accepted", text);
        return true;
    }
    box->setText(box->property("accepted").toString());
    prompter_.message(problem);
    return false;
}

// ---- exit ------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    bool refused = false;
    if (state_.running.adding) {
        prompter_.message(AddingRefusal);
        refused = true;
    }
    if (data_.settings.isWriteEnabled() && state_.running.editing && state_.currentProject != 0)
        confirmKeep(false);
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

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    bool tipBox = watched == listTipNum_ || watched == listTipNum_->lineEdit();
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == listTipNum_) tipFocusIn();
            if (watched == listDes_) ok_->setDefault(false);
            break;
        case QEvent::FocusOut:
            if (watched == listTipNum_) {
                state_.otherEdited = false;
                state_.tipKeyCount = 0;
            }
            if (watched == listType_) typeLeft();
            break;
        case QEvent::KeyPress:
            if (tipBox && watched == listTipNum_) {
                bool consume = false;
                tipKey(static_cast<QKeyEvent*>(event), consume);
                if (consume) return true;
            }
            if (watched == listDes_) {
                textBeforeKey_ = listDes_->toPlainText().trimmed();
            }
            break;
        case QEvent::MouseButtonPress:
            if (watched == labelDes_ &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                showDescriptionFonts(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::Enter:
            if (watched == labelDes_) showDescriptionHint();
            if (watched == listDes_ || watched == centralWidget()) toolTipDes_->hide();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tip::gui
