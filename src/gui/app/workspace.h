// What the parts of the main window share: the data set, where it came from and how it
// is held, the edit session, and what the reports and exports remember between runs.
// The main window owns it; the command classes and windows it opens work on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "editing/edit_session.h"
#include "model/data_set.h"
#include "reports/summary_tables.h"
#include "storage/data_set_lock.h"
#include "storage/data_set_stamp.h"
#include "storage/environment.h"

namespace tip::gui {

struct Workspace {
    Environment environment;
    DataSet data;
    EditSession session;
    bool dataLoaded = false;
    std::unique_ptr<DataSetLock> writeLock;      // held while write is enabled
    DataSetStamp loadedStamp;                    // the data set's files as last read or saved
    std::string outputTarget = "tip.out";        // where the next report goes
    std::filesystem::path pdfFile;               // the PDF file chosen last, offered again
    std::filesystem::path spreadsheetDirectory;  // where the spreadsheet files went last
    std::filesystem::path earlierDataDirectory;  // the data set compared with last
    std::filesystem::path siteDirectory;         // where the public site went last
    bool printing = false;                       // a listing or a table run is being printed
    TableMemory tableMemory;  // what Table 1 filled in, until the data is read again
    int fontEnlargement = 0;  // points the last full-screen layout added to the fonts
};

}  // namespace tip::gui
