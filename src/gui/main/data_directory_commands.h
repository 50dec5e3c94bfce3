// The main window's data directory: start-up, Set Data Path and Write Enable. A data
// set is read into a new DataSet and taken only once it has loaded, so that a
// directory that does not load leaves the shown data set, its unsaved changes and
// drive.def as they were. While write is enabled the window holds the data set
// (tipdata.lck), so that no second program saves over its changes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/data_error.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"
#include "storage/load_data_set.h"

namespace tip::gui {

class MainWindow;
class SplashWindow;
struct Workspace;

class DataDirectoryCommands {
  public:
    explicit DataDirectoryCommands(MainWindow& window);

    // See MainWindow::startUp and MainWindow::askForDataDirectory.
    bool startUp(SplashWindow* splash, bool dataDirectoryGiven);
    void askForDataDirectory();
    void setDataPath();
    void writeEnable();

  private:
    // Reads the data set of `environment` and shows it in place of the shown one; a
    // data set that does not load changes nothing and is returned. `writer` is the
    // hold of that data set for writing, null when it is only read (loadDataSet).
    std::optional<DataError> readDataSet(const Environment& environment, const DataSetLock* writer);
    // Shows the data set `fresh`, just loaded from `environment`, in place of the shown
    // one, after telling what the load found.
    void showLoaded(std::unique_ptr<DataSet> fresh, const LoadResult& loaded,
                    const Environment& environment);
    // readDataSet with the busy notice, for a data set chosen while the window is up.
    std::optional<DataError> readWithNotice(const Environment& environment,
                                            const DataSetLock* writer);
    // Shows why a data set did not load, `after` added to the message.
    void tellLoadFault(const DataError& fault, const std::string& after = {});
    // Asks, with `refusal`, whether to open the data set read-only; true for Yes.
    bool goOnReadOnly(const std::string& refusal);
    // Takes `environment`'s data set for writing into `lock`. When another program
    // holds it, asks whether to go on read-only (write mode 0 for this session).
    // Returns false when the user declines.
    bool holdForWriting(const Environment& environment, std::unique_ptr<DataSetLock>& lock);
    // Write Enable: holds the shown data set, and reads it again when another program
    // saved it since it was read. Refused: the write mode goes back to read-only.
    void takeDataSetForWriting();
    // Makes `chosen` the data directory (drive.def is written) with `lock` held.
    void adoptDataDirectory(const Environment& chosen, std::unique_ptr<DataSetLock> lock);

    MainWindow& window_;
    Workspace& workspace_;
};

}  // namespace tip::gui
