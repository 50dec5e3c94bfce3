// The main window's export commands: the web pages, the public site, the files for the
// state DOT and the region (Electronic Transmittal, Compare with Region, Project
// Monitoring) and the check of the DOT's submittal. Each runs with the busy notice and
// then shows its message or what stopped it.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "exports/transmittal.h"

namespace tip::gui {

class CommandHost;
struct Workspace;

class ExportCommands {
  public:
    explicit ExportCommands(CommandHost& host);

    void webPages();
    // Public Site: the static site of the data set as the editor holds it (its unsaved
    // changes too) into a directory the user names; afterwards the user may open its
    // first page in the browser. The data set is only read.
    void publicSite();
    // Export to Spreadsheet: projects.csv and funding.csv of the data set as it stands
    // in the editor (its unsaved changes too) into a directory the user chooses.
    void spreadsheet();
    // Compare with Another Data Set: the amendment report of the data set as the editor
    // holds it (its unsaved changes too) against a data directory the user chooses.
    void compareDataSets();
    // Compare with a Version or Revision: the same report against the data set as the
    // history holds it at a named version or a revision the user chooses.
    void compareWithRevision();
    void transmittal();
    void compareWithRegion();
    void monitoring();
    void dotCheck();

  private:
    // The exports wait for the record operations and the edit to end; false (told)
    // when one is running or no data set is loaded.
    bool mayRun();
    // A directory chooser offering `remembered`, or `first` until one was chosen; the
    // choice is remembered for the run.
    std::optional<QString> chooseDirectory(const char* caption, std::filesystem::path& remembered,
                                           const std::filesystem::path& first);
    // Loads the earlier copy with `loadEarlier` (which returns what to tell of the load,
    // if anything) and shows the amendment report of the data set against it;
    // `earlierName` names that copy in the window and in any message.
    void compareWith(const QString& earlierName,
                     const std::function<std::string(DataSet&)>& loadEarlier);
    void runExport(const char* notice, const std::function<CommandOutcome()>& exportData);

    CommandHost& host_;
    Workspace& workspace_;
};

}  // namespace tip::gui
