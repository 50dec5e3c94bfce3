// The main window's data directory: start-up, Set Data Path and Write Enable. A data
// set is read into a new DataSet and taken only once it has loaded, so that a
// directory that does not load leaves the shown data set, its unsaved changes and
// drive.def as they were. While write is enabled the window holds the data set
// (tipdata.lck), so that no second program saves over its changes.
#include <QGuiApplication>

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/set_data_path_dialog.h"
#include "app/splash_window.h"
#include "app/write_enable_dialog.h"
#include "editing/main_window.h"
#include "reports/print_setup.h"
#include "storage/load_data_set.h"
#include "storage/settings_files.h"

namespace tip::gui {

namespace fs = std::filesystem;

namespace {

const char* const KeepCurrentEditQuestion = "Do you want to keep the current edit?";
const char* const OpenReadOnlyQuestion = "Do you want to open the data set read-only?";
const char* const SaveBeforeDataPathQuestion =
    "Save TIP project data before changing the data path ?";
const char* const ChangedSinceReadMessage =
    "The data set was changed by another program after this program read it.  It has been "
    "read again, so that saving does not undo those changes.";

}  // namespace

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
    // The write mode comes first: a writer holds the data set before reading it, so
    // that nobody saves it in between.
    readStartUpSettings(data_, environment_);
    std::unique_ptr<DataSetLock> lock;
    if (data_.settings.isWriteEnabled() && !holdForWriting(environment_, lock)) {
        state_.loading = false;
        endQuietly();
        return false;
    }
    std::optional<DataError> fault = readDataSet(splash, environment_);
    state_.loading = false;
    if (fault && dataDirectoryGiven) {
        fatalEnd(*fault);
        return false;
    }
    if (fault) {
        // drive.def names a directory that does not load: the user chooses another,
        // which starts read-only as at a first start, whatever this one's write.def said.
        tellLoadFault(*fault);
        environment_.dataDirectory.clear();
        data_.settings = Settings{};
        return true;
    }
    writeLock_ = std::move(lock);
    if (!repairPlanReferences()) return false;
    step();
    if (data_.settings.startWindowState == 2) setWindowState(Qt::WindowMaximized);
    step();
    if (data_.settings.isWriteEnabled()) {
        showWriteEnabled();
    } else {
        showReadOnly();
    }
    return true;
}

bool MainWindow::holdForWriting(const Environment& environment,
                                std::unique_ptr<DataSetLock>& lock) {
    LockAttempt attempt = lockDataSet(environment);
    if (attempt.ok()) {
        if (!attempt.takenOver.empty()) prompter_.message(toScreen(attempt.takenOver));
        lock = std::move(attempt.lock);
        return true;
    }
    Answer answer = prompter_.askYesNo(toScreen(attempt.refusal) + "\n\n" + OpenReadOnlyQuestion);
    if (answer != Answer::Yes) return false;
    data_.settings.writeMode = 0;  // for this session only: write.def stays as it is
    return true;
}

std::optional<DataError> MainWindow::readDataSet(SplashWindow* splash,
                                                 const Environment& environment) {
    auto fresh = std::make_unique<DataSet>();
    fresh->settings = data_.settings;  // the write mode and window state stay
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LoadResult loaded;
    try {
        loaded = loadDataSet(*fresh, environment, [splash] {
            if (splash) splash->progressStep();
        });
    } catch (const DataError& error) {
        QGuiApplication::restoreOverrideCursor();
        return error;
    }
    QGuiApplication::restoreOverrideCursor();
    if (!loaded.recoveredSave.empty()) prompter_.message(toScreen(loaded.recoveredSave));
    data_ = std::move(*fresh);
    loadedStamp_ = stampDataSet(data_, environment.dataDirectory);
    dataLoaded_ = true;
    outputTarget_ = outputTargetFor(data_.settings.printerChoice);
    fillLists();
    return std::nullopt;
}

void MainWindow::tellLoadFault(const DataError& fault, const std::string& after) {
    busy_->closeNotice();
    prompter_.message(toScreen(fault.what() + after));
    if (fault.beeps()) {
        for (int i = 0; i < 200; ++i)
            prompter_.beep();
    }
}

void MainWindow::askForDataDirectory() {
    fs::path driveDef = environment_.programDirectory / "drive.def";
    // Until a directory loads, the dialog comes back: the program has no data yet.
    for (;;) {
        SetDataPathDialog dialog(QString::fromStdString(driveDef.string()), {}, true, prompter_,
                                 this);
        if (dialog.exec() != QDialog::Accepted) return;
        Environment chosen = environment_;
        chosen.dataDirectory = dialog.selectedDirectory().toStdString();
        busy_->showText("Reading Data Set");
        std::optional<DataError> fault = readDataSet(nullptr, chosen);
        busy_->closeNotice();
        if (fault) {
            tellLoadFault(*fault);
            continue;
        }
        adoptDataDirectory(chosen, nullptr);
        // write.def is not read after a first start: the data stays read-only until enabled.
        showReadOnly();
        repairPlanReferences();
        return;
    }
}

void MainWindow::adoptDataDirectory(const Environment& chosen, std::unique_ptr<DataSetLock> lock) {
    environment_ = chosen;
    writeLock_ = std::move(lock);
    WriteStatus status =
        writeDriveDef(environment_.programDirectory, environment_.dataDirectory.string());
    if (!status.ok()) prompter_.message(QString::fromStdString(status.error));
}

void MainWindow::setDataPath() {
    fs::path driveDef = environment_.programDirectory / "drive.def";
    SetDataPathDialog dialog(QString::fromStdString(driveDef.string()),
                             QString::fromStdString(environment_.dataDirectory.string()), false,
                             prompter_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    Environment chosen = environment_;
    chosen.dataDirectory = dialog.selectedDirectory().toStdString();
    if ((state_.running.editing || state_.running.adding) && state_.currentProject != 0) {
        bool keep = data_.settings.confirmEdits != 1 ||
                    prompter_.askYesNo(KeepCurrentEditQuestion) == Answer::Yes;
        if (keep) {
            okAction();
        } else {
            discardProject();
        }
    }
    // Reading another data set replaces this one: its unsaved changes are saved first
    // or given up knowingly.
    if (data_.settings.isWriteEnabled() && data_.anyModified()) {
        Answer answer = prompter_.askYesNoCancel(SaveBeforeDataPathQuestion);
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes && !saveWithNotice()) return;
    }
    Settings kept = data_.settings;
    std::unique_ptr<DataSetLock> lock;
    if (data_.settings.isWriteEnabled()) {
        // The data set shown stays held until the chosen one has loaded.
        if (chosen.dataDirectory == environment_.dataDirectory) {
            lock = std::move(writeLock_);
        } else if (!holdForWriting(chosen, lock)) {
            return;
        }
    }
    busy_->showText("Reading Data Set");
    std::optional<DataError> fault = readDataSet(nullptr, chosen);
    busy_->closeNotice();
    if (fault) {
        if (!writeLock_) writeLock_ = std::move(lock);  // the same directory: held again
        data_.settings = kept;
        tellLoadFault(*fault,
                      "\n\nThe data path stays '" + environment_.dataDirectory.string() + "'.");
        return;
    }
    adoptDataDirectory(chosen, std::move(lock));
    setProjectControlsEnabled(false);
    unlockMenus();
    if (data_.settings.isWriteEnabled()) {
        showWriteEnabled();
    } else {
        showReadOnly();
    }
    repairPlanReferences();
}

void MainWindow::writeEnable() {
    WriteEnableDialog dialog(data_.settings.writeMode, data_.settings.defaultWriteMode, this);
    if (dialog.exec() != QDialog::Accepted) return;
    bool wasWriteEnabled = data_.settings.isWriteEnabled();
    bool defaultChanged = false;
    applyWriteEnableChoice(data_.settings, dialog.chosenWriteMode(),
                           dialog.chosenDefaultWriteMode(), defaultChanged);
    if (dataLoaded_ && !wasWriteEnabled && data_.settings.isWriteEnabled()) takeDataSetForWriting();
    // Changes not yet saved keep the data set held, so that they can still be saved.
    if (!data_.settings.isWriteEnabled() && !data_.anyModified() && writeLock_) {
        loadedStamp_ = stampDataSet(data_, environment_.dataDirectory);
        writeLock_.reset();
    }
    if (data_.settings.isWriteEnabled()) {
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

void MainWindow::takeDataSetForWriting() {
    if (writeLock_) return;
    LockAttempt attempt = lockDataSet(environment_);
    if (!attempt.ok()) {
        prompter_.message(toScreen(attempt.refusal));
        data_.settings.writeMode = 0;
        return;
    }
    if (!attempt.takenOver.empty()) prompter_.message(toScreen(attempt.takenOver));
    writeLock_ = std::move(attempt.lock);
    // What was read before may be older than what another program saved since.
    if (stampDataSet(data_, environment_.dataDirectory) == loadedStamp_) return;
    prompter_.message(ChangedSinceReadMessage);
    busy_->showText("Reading Data Set");
    std::optional<DataError> fault = readDataSet(nullptr, environment_);
    busy_->closeNotice();
    if (fault) {
        tellLoadFault(*fault);
        data_.settings.writeMode = 0;
        writeLock_.reset();
        return;
    }
    setProjectControlsEnabled(false);
    unlockMenus();
    repairPlanReferences();
}

void MainWindow::endQuietly() {
    exitCode_ = 0;
    ended_ = true;
    hide();
    QCoreApplication::exit(0);
}

}  // namespace tip::gui
