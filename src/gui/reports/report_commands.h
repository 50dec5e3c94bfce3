// The main window's print commands: Printer Setup, Project Listings, the Subset of
// Project Listings and the Summary Tables through it, Summary Table 1 for Construction
// at once, and Reset Printer. A job is formatted in core and delivered to the printer
// chosen in Printer Setup, into the print file or into a PDF file. Printer Setup's
// Preview formats the job and shows it; printed from there, those bytes are delivered.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/listing_job.h"
#include "reports/table_job.h"

class QWidget;

namespace tip::gui {

class CommandHost;
struct PageChoice;
struct Workspace;

class ReportCommands {
  public:
    explicit ReportCommands(CommandHost& host);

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
    // The jobs as Printer Setup's settings stand.
    ListingJob listingJob(const PageChoice& pages,
                          std::optional<std::vector<std::string>> subset) const;
    TableJob tableJob(TableRunKind kind) const;
    // The job formatted and shown in the preview; true when the user printed it from
    // there, its bytes kept for the print that follows.
    bool previewListing(const PageChoice& pages,
                        const std::optional<std::vector<std::string>>& subset,
                        const std::string& outputTarget, QWidget* parent);
    bool previewTables(const std::string& outputTarget, QWidget* parent);
    // The job printed: the bytes the preview showed when it was printed from there,
    // else formatted now. A file the job would replace is replaced only when the user
    // agrees, unless it is `chosen`, the PDF file picked for the job; once it went into
    // a file, the user is told which.
    void printListingJob(const PageChoice& pages, std::optional<std::vector<std::string>> subset,
                         const std::filesystem::path& chosen = {});
    ListingJobResult deliverPreviewedListing(const ListingJob& job);
    void printTableJob(TableRunKind kind, const std::filesystem::path& chosen = {});

    // A run of tables as the preview formatted it, with what its Table 1 filled in:
    // the memory changes only when the run prints.
    struct PreviewedTables {
        TableRunOutput output;
        TableMemory memory;
    };

    CommandHost& host_;
    Workspace& workspace_;
    TableSelection tableSelection_;  // the Summary Tables dialog's choices
    std::optional<FormattedListing> previewedListing_;
    std::optional<PreviewedTables> previewedTables_;
};

}  // namespace tip::gui
