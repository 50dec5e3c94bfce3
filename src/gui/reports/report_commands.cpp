/*
 * Takes a print command from its dialogs to delivery. runPrinterSetup shows Printer Setup, stores
 * the target and PDF file it ends with in the workspace, saves the settings and then starts the
 * listing or table job; the subset and summary table commands show a dialog of their own first and
 * then pass through it. Job structs are built from the workspace, so the target must be stored
 * there before the job to print is built. A job printed from the preview leaves its formatted
 * result in previewedListing_ or previewedTables_, which the print step that follows uses up
 * instead of formatting again.
 */
#include "reports/report_commands.h"

#include "app/busy_notice.h"
#include "app/command_host.h"
#include "app/prompter.h"
#include "app/workspace.h"
#include "reports/listing_job.h"
#include "reports/output_file_notice.h"
#include "reports/print_delivery.h"
#include "reports/print_preview_window.h"
#include "reports/print_progress.h"
#include "reports/printer_setup_dialog.h"
#include "reports/subset_dialog.h"
#include "reports/summary_tables_dialog.h"
#include "storage/settings_files.h"

namespace tip::gui {

// Both references are bound once here, so the host and its workspace must outlive this object.
ReportCommands::ReportCommands(CommandHost& host) : host_(host), workspace_(host.workspace()) {}

void ReportCommands::runPrinterSetup(SetupFor purpose,
                                     std::optional<std::vector<std::string>> subset) {
    if (!workspace_.dataLoaded) return;
    Settings& settings = workspace_.data.settings;
    // No return may come between this call and resumeMenus, or the menus would stay suspended.
    host_.suspendMenus();
    PageChoice pages;
    bool listing = purpose == SetupFor::Listing;
    OutputChoice output{workspace_.outputTarget, workspace_.pdfFile,
                        workspace_.environment.currentDirectory};
    PrinterSetupDialog dialog(
        settings.print, settings.printerChoice, workspace_.environment.installedPrinters(), output,
        purpose != SetupFor::Settings, listing, pages, host_.prompter(), host_.mainWindow());
    // A result kept from an earlier preview must not go out in place of this job. The reset comes
    // before exec, because the preview callbacks fill these members while the dialog is open.
    previewedListing_.reset();
    previewedTables_.reset();
    if (listing) {
        // The callback holds pages and subset by reference, which works because the dialog that
        // owns it dies with this function. It therefore sees the pages as the dialog has set them
        // by the time Preview is pressed.
        dialog.offerPreview([&](const std::string& target, QWidget* parent) {
            return previewListing(pages, subset, target, parent);
        });
    } else if (purpose == SetupFor::Tables) {
        dialog.offerPreview([this](const std::string& target, QWidget* parent) {
            return previewTables(target, parent);
        });
    }
    bool accepted = dialog.exec() == QDialog::Accepted;
    host_.resumeMenus();
    // Choosing a printer, the print file or a PDF file holds even when the dialog is
    // cancelled, like the other settings changed in it.
    workspace_.outputTarget = dialog.outputTarget();
    workspace_.pdfFile = dialog.pdfFile();
    if (!accepted) return;
    const std::filesystem::path& dataDirectory = workspace_.environment.dataDirectory;
    WriteStatus status = writeDefaults(settings.print, dataDirectory);
    // The printer file is written after the defaults succeeded, so status keeps the first error. A
    // choice of 2 is written; no choice, or 0, leaves printer.def as it was.
    if (status.ok() && settings.printerChoice && *settings.printerChoice > 0) {
        status =
            writeSettingFile(dataDirectory, "printer.def", printerDefBytes(settings.printerChoice));
    }
    // A failed save is reported but does not stop the job, which takes its settings from memory.
    if (!status.ok()) host_.prompter().message(QString::fromStdString(status.error));
    if (purpose == SetupFor::Tables) {
        printTableJob(TableRunKind::Selected, dialog.chosenPdfFile());
    } else if (listing) {
        printListingJob(pages, std::move(subset), dialog.chosenPdfFile());
    }
}

// Used for the preview and for the print alike, so both format from the same settings. The start
// page counts only when the settings ask for one; otherwise it is 0, whatever page was entered
// earlier.
ListingJob ReportCommands::listingJob(const PageChoice& pages,
                                      std::optional<std::vector<std::string>> subset) const {
    const PrintSettings& settings = workspace_.data.settings.print;
    ListingJob job;
    job.settings = settings;
    job.pages = pages.pages;
    job.startPage = settings.startsAtChosenPage() ? pages.startPage : 0;
    job.subset = std::move(subset);
    job.outputTarget = workspace_.outputTarget;
    return job;
}

// The preview formats what Print would without changing the data: a preview closed
// without printing leaves the projects as they were. Print from the preview takes the
// job's step on the data, as Print does.
bool ReportCommands::previewListing(const PageChoice& pages,
                                    const std::optional<std::vector<std::string>>& subset,
                                    const std::string& outputTarget, QWidget* parent) {
    ListingJob job = listingJob(pages, subset);
    FormattedListing formatted;
    {
        // The inner block ends the busy state before the modal preview window opens.
        BusyScope waitCursor(host_.busy());
        formatted = formatListingJob(workspace_.data, workspace_.environment, job);
    }
    PrintPreviewWindow preview(formatted.bytes, outputTarget, parent);
    if (preview.exec() != QDialog::Accepted) return false;
    // Kept only after the user printed from the preview, so a filled previewedListing_ tells
    // printListingJob that these bytes are the ones to deliver.
    previewedListing_ = std::move(formatted);
    return true;
}

void ReportCommands::printListingJob(const PageChoice& pages,
                                     std::optional<std::vector<std::string>> subset,
                                     const std::filesystem::path& chosen) {
    DataSet& data = workspace_.data;
    ListingJob job = listingJob(pages, std::move(subset));
    // Asked before any formatting. A refusal also drops the previewed bytes and leaves
    // lastPageFormatted untouched.
    if (!mayWriteOutputFile(workspace_.environment, job.outputTarget, host_.prompter(), chosen)) {
        previewedListing_.reset();
        return;
    }
    ListingJobResult result;
    {
        BusyScope waitCursor(host_.busy());
        PrintProgress progress(job.settings.individualPages, host_.mainWindow());
        progress.show();
        // The callback refers to the local progress window, and job outlives that window:
        // pageStarted must not be called after this block.
        job.pageStarted = [&progress](int page, bool printed) { progress.page(page, printed); };
        workspace_.printing = true;
        result = previewedListing_ ? deliverPreviewedListing(job)
                                   : runListingJob(data, workspace_.environment, job);
        workspace_.printing = false;
        progress.close();
    }
    // Recorded before the status is looked at, so a failed job updates the last page as well.
    data.settings.print.lastPageFormatted = result.lastPage;
    if (result.status != ListingJobStatus::Delivered) {
        host_.prompter().message(QString::fromStdString(result.error));
        return;
    }
    tellOutputFile(workspace_.environment, job.outputTarget, host_.prompter());
    if (data.settings.print.exitsWhenDone()) host_.mainWindow()->close();
}

// The pages were formatted for the preview: the progress window shows the last of
// them while the bytes go out.
ListingJobResult ReportCommands::deliverPreviewedListing(const ListingJob& job) {
    // Moving the value out leaves the optional engaged, so it needs the reset to count as empty;
    // otherwise a later print would take the moved-from listing for a preview.
    FormattedListing formatted = std::move(*previewedListing_);
    previewedListing_.reset();
    // lastPage has to be read before formatted is moved into the delivery call.
    if (job.pageStarted) job.pageStarted(formatted.result.lastPage, true);
    return printFormattedListing(workspace_.data, workspace_.environment, job,
                                 std::move(formatted));
}

// The dialog is modal, as Printer Setup after it is.
void ReportCommands::summaryTables() {
    if (!workspace_.dataLoaded) return;
    host_.suspendMenus();
    SummaryTablesDialog dialog(workspace_.data.tableCaptions.entries(), tableSelection_,
                               host_.mainWindow());
    bool accepted = dialog.exec() == QDialog::Accepted;
    // Resumed before Printer Setup opens, since runPrinterSetup suspends and resumes the menus
    // itself. If Printer Setup is then cancelled, tableSelection_ keeps its ticks, because they
    // are cleared in printTableJob.
    host_.resumeMenus();
    // With nothing ticked there is no run: Printer Setup only edits the settings.
    if (accepted)
        runPrinterSetup(tableSelection_.count() > 0 ? SetupFor::Tables : SetupFor::Settings);
}

// Prints to the target already in force, without Printer Setup. No PDF file was picked for this
// job, so replacing an existing file is not taken as confirmed.
void ReportCommands::constructionTable() {
    if (!workspace_.dataLoaded) return;
    printTableJob(TableRunKind::ConstructionTable);
}

TableJob ReportCommands::tableJob(TableRunKind kind) const {
    TableJob job;
    job.kind = kind;
    job.settings = workspace_.data.settings.print;
    job.selection = tableSelection_;
    job.outputTarget = workspace_.outputTarget;
    // The callback captures this, so the job must not be kept beyond the life of this object.
    job.tell = [this](const std::string& message) {
        host_.prompter().message(QString::fromStdString(message));
    };
    return job;
}

// Formatting writes nothing (tipcheck.dat is written as the run is delivered), and
// what Table 1 fills in is kept aside until the run prints.
bool ReportCommands::previewTables(const std::string& outputTarget, QWidget* parent) {
    // Formatting works on a copy of the workspace's table memory. printTableJob puts the copy into
    // the workspace when the run is printed; closing the preview discards it.
    PreviewedTables previewed{{}, workspace_.tableMemory};
    {
        BusyScope waitCursor(host_.busy());
        previewed.output = formatTableJob(workspace_.data, workspace_.environment,
                                          tableJob(TableRunKind::Selected), previewed.memory);
    }
    PrintPreviewWindow preview(runStream(previewed.output), outputTarget, parent);
    if (preview.exec() != QDialog::Accepted) return false;
    previewedTables_ = std::move(previewed);
    return true;
}

// A run with nothing ticked only saved the settings. Closing the window is refused
// while the run prints; the program ends after it when the settings say so.
void ReportCommands::printTableJob(TableRunKind kind, const std::filesystem::path& chosen) {
    if (kind == TableRunKind::Selected && tableSelection_.count() == 0) return;
    DataSet& data = workspace_.data;
    TableJob job = tableJob(kind);
    // Check Data alone writes tipcheck.dat and prints nothing.
    bool printsReports =
        kind == TableRunKind::ConstructionTable ||
        tableSelection_.count() > (tableSelection_.has(table_choice::CheckData) ? 1 : 0);
    // With Check Data alone the count is 1, and 1 > 1 is false, so no question about the output
    // file is asked. Check Data and one table give 2 > 1, one table by itself gives 1 > 0, and
    // both ask.
    if (printsReports &&
        !mayWriteOutputFile(workspace_.environment, job.outputTarget, host_.prompter(), chosen)) {
        previewedTables_.reset();
        tableSelection_ = TableSelection{};
        return;
    }
    TableJobResult result;
    {
        BusyScope waitCursor(host_.busy());
        workspace_.printing = true;
        // A preview holds a run of the ticked tables, so a construction run formats its own. The
        // previewed memory is taken over before delivery and stays even if delivery fails.
        if (previewedTables_ && kind == TableRunKind::Selected) {
            workspace_.tableMemory = std::move(previewedTables_->memory);
            result = deliverTableRun(workspace_.environment, job, previewedTables_->output);
        } else {
            result = runTableJob(data, workspace_.environment, job, workspace_.tableMemory);
        }
        previewedTables_.reset();
        workspace_.printing = false;
    }
    // The ticks are used up whether or not the run succeeded; the job worked from its own copy of
    // them.
    tableSelection_ = TableSelection{};
    if (!result.ok()) {
        host_.prompter().message(QString::fromStdString(result.error));
        return;
    }
    // A run that delivered no report, such as Check Data alone, has no output file to announce.
    if (result.reportsDelivered > 0)
        tellOutputFile(workspace_.environment, job.outputTarget, host_.prompter());
    if (data.settings.print.exitsWhenDone()) host_.mainWindow()->close();
}

void ReportCommands::resetPrinter() {
    // The qualified name is needed: a plain resetPrinter would find this member function instead
    // of the one in tip.
    WriteStatus status = tip::resetPrinter(
        workspace_.environment, workspace_.data.settings.printerChoice, workspace_.outputTarget);
    if (!status.ok()) host_.prompter().message(QString::fromStdString(status.error));
}

// The subset dialog is modal: the main window's record commands would change the
// projects its lists stand for.
void ReportCommands::subset() {
    if (!workspace_.dataLoaded || host_.refusedAsBusy()) return;
    SubsetDialog dialog(workspace_.data, workspace_.environment, host_.prompter(),
                        host_.mainWindow());
    if (dialog.exec() != QDialog::Accepted) return;
    // The members are handed over as a list of their own, and with a subset given the listing job
    // is limited to them.
    runPrinterSetup(SetupFor::Listing, dialog.memberTipNumbers());
}

}  // namespace tip::gui
