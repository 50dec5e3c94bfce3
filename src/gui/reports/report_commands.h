// The main window's print commands: Printer Setup, Project Listings and the Subset of
// Project Listings through it, and Reset Printer. A listing job is formatted in core and
// delivered to the printer chosen in Printer Setup or into the print file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tip::gui {

class MainWindow;
struct PageChoice;
struct Workspace;

class ReportCommands {
  public:
    explicit ReportCommands(MainWindow& window);

    void printerSetup() { runPrinterSetup(false); }
    void listings() { runPrinterSetup(true); }
    void subset();
    void resetPrinter();

  private:
    // `subset`: only these projects' listings print (the subset and find results).
    void runPrinterSetup(bool listing,
                         std::optional<std::vector<std::string>> subset = std::nullopt);
    void printListingJob(const PageChoice& pages, std::optional<std::vector<std::string>> subset);

    MainWindow& window_;
    Workspace& workspace_;
};

}  // namespace tip::gui
