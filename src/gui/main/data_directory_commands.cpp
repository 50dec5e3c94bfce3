#include "main/data_directory_commands.h"

#include <QGuiApplication>

#include "app/busy_notice.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/set_data_path_dialog.h"
#include "app/splash_window.h"
#include "app/write_enable_dialog.h"
#include "editing/edit_flow.h"
#include "editing/project_editor.h"
#include "main/main_window.h"
#include "reports/print_setup.h"
#include "storage/load_data_set.h"
#include "storage/open_data_set.h"
#include "storage/save_journal.h"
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

DataDirectoryCommands::DataDirectoryCommands(MainWindow& window)
    : window_(window), workspace_(window.workspace()) {}

bool DataDirectoryCommands::startUp(SplashWindow* splash, bool dataDirectoryGiven) {
    Environment& environment = workspace_.environment;
    DataSet& data = workspace_.data;
    auto step = [splash] {
        if (splash) splash->progressStep();
    };
    if (splash) splash->start();
    step();
    if (!dataDirectoryGiven) {
        auto drive = readDriveDef(environment.programDirectory);
        if (!drive) return true;  // the caller asks for the data directory once the window is up
        environment.dataDirectory = *drive;
    }
    step();
    // The data set is read into a new DataSet, the settings of this session with it.
    auto fresh = std::make_unique<DataSet>();
    fresh->settings = data.settings;
    std::optional<BusyScope> waitCursor;
    OpenSteps steps;
    steps.mayWrite = true;
    steps.readOnlyInstead = [this](const std::string& refusal) { return goOnReadOnly(refusal); };
    steps.beforeLoad = [&](const std::string& takenOver) {
        if (!takenOver.empty()) window_.prompter().message(toScreen(takenOver));
        waitCursor.emplace(window_.busy());
    };
    steps.progressStep = step;
    OpenedDataSet opened = openDataSet(*fresh, environment, steps);
    waitCursor.reset();
    if (opened.outcome == OpenOutcome::Refused) {
        window_.endQuietly();
        return false;
    }
    if (opened.fault && dataDirectoryGiven) {
        window_.fatalEnd(*opened.fault);
        return false;
    }
    if (opened.fault) {
        // drive.def names a directory that does not load: the user chooses another,
        // which starts read-only as at a first start, whatever this one's write.def said.
        tellLoadFault(*opened.fault);
        environment.dataDirectory.clear();
        data.settings = Settings{};
        return true;
    }
    showLoaded(std::move(fresh), opened.loaded, environment);
    workspace_.writeLock = std::move(opened.lock);
    if (!window_.repairPlanReferences()) return false;
    step();
    step();
    window_.showWriteMode();
    return true;
}

bool DataDirectoryCommands::holdForWriting(const Environment& environment,
                                           std::unique_ptr<DataSetLock>& lock) {
    LockAttempt attempt = lockDataSet(environment);
    if (attempt.ok()) {
        if (!attempt.takenOver.empty()) window_.prompter().message(toScreen(attempt.takenOver));
        lock = std::move(attempt.lock);
        return true;
    }
    if (!goOnReadOnly(attempt.refusal)) return false;
    workspace_.data.settings.writeMode = WriteMode::ReadOnly;  // this session only: write.def stays
    return true;
}

std::optional<DataError> DataDirectoryCommands::readDataSet(const Environment& environment,
                                                            const DataSetLock* writer) {
    auto fresh = std::make_unique<DataSet>();
    fresh->settings = workspace_.data.settings;  // the write mode and window state stay
    LoadResult loaded;
    try {
        BusyScope waitCursor(window_.busy());
        loaded = loadDataSet(*fresh, environment, writer);
    } catch (const DataError& error) {
        return error;
    }
    showLoaded(std::move(fresh), loaded, environment);
    return std::nullopt;
}

bool DataDirectoryCommands::goOnReadOnly(const std::string& refusal) {
    return window_.prompter().askYesNo(toScreen(refusal) + "\n\n" + OpenReadOnlyQuestion) ==
           Answer::Yes;
}

void DataDirectoryCommands::showLoaded(std::unique_ptr<DataSet> fresh, const LoadResult& loaded,
                                       const Environment& environment) {
    if (!loaded.recoveredSave.empty()) window_.prompter().message(toScreen(loaded.recoveredSave));
    // A functional class that is not in fc.lst was removed while reading: the division
    // is marked, and the user is told before anything else happens.
    for (const std::string& warning : loaded.warnings)
        window_.prompter().message(toScreen(warning));
    workspace_.data = std::move(*fresh);
    workspace_.tableMemory = TableMemory{};
    workspace_.loadedStamp = stampDataSet(workspace_.data, environment.dataDirectory);
    workspace_.dataLoaded = true;
    workspace_.outputTarget = outputTargetFor(workspace_.data.settings.printerChoice);
    window_.showDataSet(environment.dataDirectory);
}

std::optional<DataError> DataDirectoryCommands::readWithNotice(const Environment& environment,
                                                               const DataSetLock* writer) {
    window_.busy().showText("Reading Data Set");
    std::optional<DataError> fault = readDataSet(environment, writer);
    window_.busy().closeNotice();
    return fault;
}

void DataDirectoryCommands::tellLoadFault(const DataError& fault, const std::string& after) {
    window_.busy().closeNotice();
    window_.prompter().message(toScreen(fault.what() + after));
    if (fault.beeps()) {
        for (int i = 0; i < 200; ++i)
            window_.prompter().beep();
    }
}

void DataDirectoryCommands::askForDataDirectory() {
    fs::path driveDef = workspace_.environment.programDirectory / "drive.def";
    // Until a directory loads, the dialog comes back: the program has no data yet.
    for (;;) {
        SetDataPathDialog dialog(QString::fromStdString(driveDef.string()), {},
                                 DataPathRequest::FirstStart, window_.prompter(), &window_);
        if (dialog.exec() != QDialog::Accepted) return;
        Environment chosen = workspace_.environment;
        chosen.dataDirectory = dialog.selectedDirectory().toStdString();
        if (std::optional<DataError> fault = readWithNotice(chosen, nullptr)) {
            tellLoadFault(*fault);
            continue;
        }
        adoptDataDirectory(chosen, nullptr);
        // write.def is not read after a first start: the data stays read-only until enabled.
        window_.showWriteMode();
        window_.repairPlanReferences();
        return;
    }
}

void DataDirectoryCommands::adoptDataDirectory(const Environment& chosen,
                                               std::unique_ptr<DataSetLock> lock) {
    workspace_.environment = chosen;
    workspace_.writeLock = std::move(lock);
    WriteStatus status = writeDriveDef(workspace_.environment.programDirectory,
                                       workspace_.environment.dataDirectory.string());
    if (!status.ok()) window_.prompter().message(QString::fromStdString(status.error));
}

void DataDirectoryCommands::setDataPath() {
    Environment& environment = workspace_.environment;
    DataSet& data = workspace_.data;
    fs::path driveDef = environment.programDirectory / "drive.def";
    SetDataPathDialog dialog(QString::fromStdString(driveDef.string()),
                             QString::fromStdString(environment.dataDirectory.string()),
                             DataPathRequest::Change, window_.prompter(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    Environment chosen = environment;
    chosen.dataDirectory = dialog.selectedDirectory().toStdString();
    // An edit that could not be kept stays, and so does the data set it belongs to.
    if (!window_.flow().settleEditBeforeLeaving(KeepCurrentEditQuestion)) return;
    // Reading another data set replaces this one: its unsaved changes are saved first
    // or given up knowingly.
    if (data.settings.isWriteEnabled() && data.anyModified()) {
        Answer answer = window_.prompter().askYesNoCancel(SaveBeforeDataPathQuestion);
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes &&
            !window_.saveWithNotice("save before reading another data set"))
            return;
    }
    Settings kept = data.settings;
    std::unique_ptr<DataSetLock> lock;
    if (data.settings.isWriteEnabled()) {
        // The data set shown stays held until the chosen one has loaded.
        if (chosen.dataDirectory == environment.dataDirectory) {
            lock = std::move(workspace_.writeLock);
        } else if (!holdForWriting(chosen, lock)) {
            return;
        }
    }
    if (std::optional<DataError> fault = readWithNotice(chosen, lock.get())) {
        if (!workspace_.writeLock) workspace_.writeLock = std::move(lock);  // the same: held again
        data.settings = kept;
        tellLoadFault(*fault,
                      "\n\nThe data path stays '" + environment.dataDirectory.string() + "'.");
        return;
    }
    adoptDataDirectory(chosen, std::move(lock));
    window_.showWriteMode();
    window_.repairPlanReferences();
}

void DataDirectoryCommands::writeEnable() {
    Settings& settings = workspace_.data.settings;
    WriteEnableDialog dialog(settings.writeMode, settings.defaultWriteMode, &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    bool wasWriteEnabled = settings.isWriteEnabled();
    WriteEnableChange change = applyWriteEnableChoice(settings, dialog.choice());
    if (workspace_.dataLoaded && !wasWriteEnabled && settings.isWriteEnabled())
        takeDataSetForWriting();
    // Changes not yet saved keep the data set held, so that they can still be saved.
    if (!settings.isWriteEnabled() && !workspace_.data.anyModified() && workspace_.writeLock) {
        workspace_.loadedStamp =
            stampDataSet(workspace_.data, workspace_.environment.dataDirectory);
        workspace_.writeLock.reset();
    }
    window_.showWriteMode();
    if (change.defaultChanged && workspace_.dataLoaded) {
        WriteStatus status = writeSettingFile(workspace_.environment.dataDirectory, "write.def",
                                              writeDefBytes(settings.defaultWriteMode));
        if (!status.ok()) window_.prompter().message(QString::fromStdString(status.error));
    }
}

void DataDirectoryCommands::takeDataSetForWriting() {
    if (workspace_.writeLock) return;
    LockAttempt attempt = lockDataSet(workspace_.environment);
    if (!attempt.ok()) {
        window_.prompter().message(toScreen(attempt.refusal));
        workspace_.data.settings.writeMode = WriteMode::ReadOnly;
        return;
    }
    if (!attempt.takenOver.empty()) window_.prompter().message(toScreen(attempt.takenOver));
    workspace_.writeLock = std::move(attempt.lock);
    // What was read before may be older than what another program saved since. A
    // save found stopped part-way was only read through: holding the data set now,
    // this program finishes it by reading the data set again.
    const fs::path& directory = workspace_.environment.dataDirectory;
    bool stoppedSave = stoppedSaveWaits(directory);
    if (!stoppedSave && stampDataSet(workspace_.data, directory) == workspace_.loadedStamp) return;
    if (!stoppedSave) window_.prompter().message(ChangedSinceReadMessage);
    if (std::optional<DataError> fault =
            readWithNotice(workspace_.environment, workspace_.writeLock.get())) {
        tellLoadFault(*fault);
        workspace_.data.settings.writeMode = WriteMode::ReadOnly;
        workspace_.writeLock.reset();
        return;
    }
    window_.repairPlanReferences();
}

}  // namespace tip::gui
