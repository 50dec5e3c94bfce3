// The main window's print commands: Printer Setup, Project Listings, the Subset of
// Project Listings and the Summary Tables through it, Summary Table 1 for Construction
// at once, and Reset Printer. A job is formatted in core and delivered to the printer
// chosen in Printer Setup or into the print file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/table_job.h"

namespace tip::gui {

class MainWindow;
struct PageChoice;
struct Workspace;

class ReportCommands {
  public:
    explicit ReportCommands(MainWindow& window);

    void printerSetup() { runPrinterSetup(SetupFor::Settings); }
    void listings() { runPrinterSetup(SetupFor::Listing); }
    void subset();
    // printFoundListings: Printer Setup for the listing of exactly these projects.
    void foundListings(std::vector<std::string> tipNumbers) {
        runPrinterSetup(SetupFor::Listing, std::move(tipNumbers));
    }
    void summaryTables();
    void constructionTable();
    void resetPrinter();

  private:
    enum class SetupFor { Settings, Listing, Tables };
    // Printer Setup, then the job it was opened for when Print was pressed.
    // `subset`: only these projects' listings print (the subset and find results).
    void runPrinterSetup(SetupFor purpose,
                         std::optional<std::vector<std::string>> subset = std::nullopt);
    void printListingJob(const PageChoice& pages, std::optional<std::vector<std::string>> subset);
    void printTableJob(TableRunKind kind);

    MainWindow& window_;
    Workspace& workspace_;
    TableSelection tableSelection_;  // the Summary Tables dialog's choices
};

}  // namespace tip::gui
