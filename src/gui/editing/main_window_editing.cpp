// The main window's project editing: choosing divisions and TIP numbers, showing,
// keeping and abandoning a project's edit, and the description box.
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
#include "app/help_text.h"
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
#include "presentation/confirm_edits_dialog.h"
#include "presentation/fonts_dialog.h"
#include "storage/load_data_set.h"
#include "storage/reference_files.h"
#include "storage/save_data.h"
#include "storage/settings_files.h"

namespace tip::gui {

namespace {

const char* const KeepChangesQuestion = "Do you want to keep the changes to the current project?";
const char* const KeepOtherQuestion =
    "Do you want to keep the changes you made to the \"Other Information\" section?";
const char* const PendingAddition =
    "You must first click on OK or Cancel in order to exit the addition of a project.";

}  // namespace

// ---- navigation ------------------------------------------------------------------------

// Leaves the project on the screen by the keep-or-discard rules. Returns false when it
// could not be kept (its description was refused) and so is still on the screen.
bool MainWindow::leaveShownProject() {
    if (!(state_.running.editing || state_.running.adding) || state_.screenProject == 0)
        return true;
    if (!detectChanges(data_, state_.screenProject, gatherScreen())) {
        discardProject();
    } else if (data_.settings.isWriteEnabled()) {
        confirmKeep(true);
    } else {
        prompter_.message(ReadOnlyDiscardMessage);
        discardProject();
    }
    return state_.screenProject == 0;
}

void MainWindow::chooseDivision() {
    if (!leaveShownProject()) {
        // The shown project stays, and so does the division chosen with it.
        listDiv_->setCurrentIndex(state_.currentDivision - 1);
        return;
    }
    state_.screenProject = 0;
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
    // Next, Previous and OK act on the project on the screen, and none is there now;
    // showing one enables them again.
    for (QPushButton* button : {next_, previous_, ok_})
        button->setEnabled(false);
    if (!state_.goNext) other_->setEnabled(false);
    focusTipNumbers();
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
    int left = state_.screenProject;
    if (left != 0) {
        if (!leaveShownProject()) {
            // The edit could not be kept: it stays on the screen, and no step is made.
            state_.goNext = state_.goPrevious = false;
            listTipNum_->setEditText(toScreen(data_.project(left).tipNumber()));
            return;
        }
        listTipNum_->setEditText(typed);
    }
    if (state_.stepping()) {
        state_.currentProject = left + (state_.goNext ? 1 : -1);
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
    // The project the PIN found is on the screen: what follows is ordinary editing.
    state_.pinLookup = false;
    if (!state_.running.adding) state_.running.editing = true;
    next_->setEnabled(state_.currentProject < data_.projectCount);
    previous_->setEnabled(state_.currentProject > 1);
    ok_->setEnabled(true);
}

// The shown project's values in the controls, as showing a project and adding one
// both put them there.
void MainWindow::displayProject() {
    const Project& project = data_.project(state_.currentProject);
    state_.screenProject = state_.currentProject;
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
    // A step goes from the project on the screen to its neighbour by index, never
    // outside 1..projectCount, whatever state the buttons were left in.
    int target = state_.screenProject + (next ? 1 : -1);
    if (state_.screenProject == 0 || target < 1 || target > data_.projectCount) return;
    (next ? state_.goNext : state_.goPrevious) = true;
    showProject();
}

// Focus that the window itself puts into the TIP number box arrives there even while a
// message box still holds the activation and no focus event comes; the rules of
// arriving focus apply all the same.
void MainWindow::focusTipNumbers() {
    if (listTipNum_->hasFocus()) return;
    listTipNum_->setFocus();
    if (!listTipNum_->hasFocus()) tipFocusIn();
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

void MainWindow::typeLeft() {
    if (state_.currentProject == 0) return;
    auto code = fromScreen(listType_->currentText());
    if (!code) return;
    if (auto status = airQualityForType(data_, *code)) {
        data_.project(state_.currentProject).field(field::airQuality) = *status;
    }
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
    // The screen's values belong to the project on the screen and to no other.
    if (state_.currentProject == 0 || state_.currentProject != state_.screenProject) return;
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
    if (auto problem = fundingTextProblem(screen)) {
        prompter_.message(toScreen(*problem));
        return;
    }
    bool changed = detectChanges(data_, state_.currentProject, screen);
    if (!data_.settings.isWriteEnabled() && changed) {
        prompter_.message(ReadOnlyDiscardMessage);
        state_.screenProject = 0;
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
    if (state_.currentProject != 0 && state_.currentProject == state_.screenProject) {
        if (!commitProject(data_, state_.currentProject, gatherScreen())) {
            prompter_.message(DescriptionTruncatedMessage);
        }
        state_.otherEdited = false;
    }
    state_.screenProject = 0;  // the screen's values are in the data set now
    state_.running.editing = false;
    if (!state_.stepping()) state_.currentProject = 0;
    state_.pinLookup = false;
    chooseDivision();
}

void MainWindow::leaveProject() {
    if (data_.settings.isWriteEnabled()) confirmKeepOther();
    state_.screenProject = 0;  // the screen's values are dropped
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
    toolTipDes_->setPlainText(helpFileText(environment_.dataDirectory, name)
                                  .value_or(QString("No hint is available: the help file %1 "
                                                    "was not found.")
                                                .arg(name)));
    toolTipDes_->show();
}

}  // namespace tip::gui
