/*
 * Runs the export and comparison commands on the loaded data set. They begin with mayRun, directly
 * or through runExport, then ask for what they need, work under a busy notice and report the
 * outcome. The notices live in inner scopes, so they are gone before the closing messages. Both
 * comparisons meet in compareWith, to which each hands a function that loads its earlier copy.
 * Chosen directories are kept in the workspace and offered again the next time.
 */
#include "exports/export_commands.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/busy_notice.h"
#include "app/command_host.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/workspace.h"
#include "exports/compare_window.h"
#include "exports/dot_check_dialog.h"
#include "exports/earlier_revision_dialog.h"
#include "exports/project_monitoring.h"
#include "exports/public_site.h"
#include "exports/public_site_dialog.h"
#include "exports/revision_rules.h"
#include "exports/spreadsheet_export.h"
#include "exports/web_pages.h"
#include "exports/web_progress.h"
#include "storage/load_data_set.h"
#include "storage/revision_history.h"

namespace tip::gui {

namespace {

const char* const NoHistoryToCompare =
    "This data set has no history yet: there is no version or revision to compare with.";

// Where a site's first page is, as the user finds it: a relative directory stands under
// the current directory, as the writer takes it.
QString projectPagesText(int pages) {
    // Only 1 takes the singular; 0 gives "0 project pages".
    return pages == 1 ? QString("1 project page") : QString::number(pages) + " project pages";
}

}  // namespace

ExportCommands::ExportCommands(CommandHost& host) : host_(host), workspace_(host.workspace()) {}

bool ExportCommands::mayRun() {
    // The order matters: without loaded data the answer is false at once and refusedAsBusy is not
    // called.
    return workspace_.dataLoaded && !host_.refusedAsBusy();
}

void ExportCommands::webPages() {
    if (!mayRun()) return;
    WebPagesResult result;
    {
        BusyScope busy(host_.busy(), "Sorting Projects");
        WebProgress progress(host_.mainWindow());
        progress.show();
        // The first call takes down the sorting notice, and from then on the progress window alone
        // shows how far the work is.
        result = buildWebPages(workspace_.data, workspace_.environment, [&](int done, int total) {
            busy.closeNotice();
            progress.pageWritten(done, total);
        });
        progress.close();
    }
    Prompter& prompter = host_.prompter();
    // The two messages do not exclude each other: projects without a page are named even when the
    // run also ended in an error.
    if (!result.withoutPage.empty())
        prompter.message(toScreen(withoutPageMessage(result.withoutPage)));
    if (!result.ok()) prompter.message(QString::fromStdString(result.error));
}

void ExportCommands::publicSite() {
    if (!mayRun()) return;
    // A reference into the workspace, so the assignment after the dialog is what makes the next
    // call offer the same directory.
    std::filesystem::path& remembered = workspace_.siteDirectory;
    std::filesystem::path offered =
        remembered.empty() ? workspace_.environment.programDirectory / "tipsite" : remembered;
    Prompter& prompter = host_.prompter();
    PublicSiteDialog dialog(QString::fromStdString(offered.string()), prompter, host_.mainWindow());
    if (dialog.exec() != QDialog::Accepted) return;
    // Stored only after the dialog is accepted, but before writing, so a directory whose writing
    // failed is offered again.
    remembered = dialog.directory();
    PublicSiteResult result;
    // The pages are drawn between project pages: no menu may start another command then.
    host_.suspendMenus();
    {
        BusyScope busy(host_.busy(), "Writing the Public Site");
        WebProgress progress(host_.mainWindow(), "Writing the Public Site");
        progress.show();
        result = writePublicSite(workspace_.data, workspace_.environment, remembered,
                                 [&](int done, int total) {
                                     busy.closeNotice();
                                     progress.pageWritten(done, total);
                                 });
        progress.close();
    }
    host_.resumeMenus();
    // A failed write ends here, before the question about opening a first page.
    if (!result.ok()) {
        prompter.message(QString::fromStdString(result.error));
        return;
    }
    QString index = QString::fromStdString(result.indexPage.string());
    Answer open = prompter.askYesNo(
        "The public site was written with " + projectPagesText(result.projectPages) +
        ". Its first page is\n\n" + index + "\n\nOpen it in the browser?");
    // The browser is tried only after Yes, and the message with the path follows only if openUrl
    // returns false.
    if (open == Answer::Yes && !QDesktopServices::openUrl(QUrl::fromLocalFile(index)))
        prompter.message("No browser could be started. Open the page yourself:\n\n" + index);
}

// `remembered` is read and written: while it is empty, `first` is offered; a choice replaces it
// and is offered the next time. Cancelling returns no value and leaves it unchanged.
std::optional<QString> ExportCommands::chooseDirectory(const char* caption,
                                                       std::filesystem::path& remembered,
                                                       const std::filesystem::path& first) {
    QString offered = QString::fromStdString((remembered.empty() ? first : remembered).string());
    std::optional<QString> chosen = host_.prompter().askDirectory(caption, offered);
    if (chosen) remembered = std::filesystem::path(chosen->toStdString());
    return chosen;
}

void ExportCommands::spreadsheet() {
    if (!mayRun()) return;
    std::optional<QString> chosen =
        chooseDirectory("Export to Spreadsheet", workspace_.spreadsheetDirectory,
                        workspace_.environment.programDirectory);
    if (!chosen) return;
    // chooseDirectory has just stored the user's choice here, so this is the same folder as
    // `chosen`.
    const std::filesystem::path& directory = workspace_.spreadsheetDirectory;
    Prompter& prompter = host_.prompter();
    WriteStatus status;
    {
        BusyScope busy(host_.busy(), "Writing the Spreadsheet Files");
        status = writeSpreadsheetFiles(workspace_.data, directory);
    }
    prompter.message(status.ok() ? "projects.csv and funding.csv were written into " + *chosen + "."
                                 : QString::fromStdString(status.error));
}

void ExportCommands::compareDataSets() {
    if (!mayRun()) return;
    std::optional<QString> chosen =
        chooseDirectory("Compare with Another Data Set", workspace_.earlierDataDirectory,
                        workspace_.environment.dataDirectory);
    if (!chosen) return;
    // A copy of the environment in which only the data directory differs, so the earlier copy is
    // loaded with the other settings in use and the workspace keeps its own directory.
    Environment earlierEnvironment = workspace_.environment;
    earlierEnvironment.dataDirectory = workspace_.earlierDataDirectory;
    compareWith("the data set in " + *chosen, [&](DataSet& earlier) {
        // Only read: the earlier copy may be an archive or another person's folder.
        return loadDataSet(earlier, earlierEnvironment).recoveredSave;
    });
}

void ExportCommands::compareWithRevision() {
    if (!mayRun()) return;
    Prompter& prompter = host_.prompter();
    std::vector<VersionInfo> versions;
    std::optional<long long> last;
    // Both reads of the history share one handler: if either throws a HistoryError, the command
    // ends before the dialog opens.
    try {
        versions = listVersions(workspace_.environment);
        last = lastRevision(workspace_.environment);
    } catch (const HistoryError& e) {
        prompter.message("The history could not be read: " + toScreen(e.what()));
        return;
    }
    // An empty value means there is no revision at all; the test must come before `*last` is used
    // for the dialog.
    if (!last) {
        prompter.message(NoHistoryToCompare);
        return;
    }
    EarlierRevisionDialog choice(versions, *last, host_.mainWindow());
    if (choice.exec() != QDialog::Accepted) return;
    long long revision = choice.revision();
    // The function captures locals by reference, which holds because compareWith calls it before
    // returning. It gives back an empty note, so no message precedes the report.
    compareWith(choice.description(), [&](DataSet& earlier) {
        loadRevision(earlier, workspace_.environment, revision);
        return std::string();
    });
}

void ExportCommands::compareWith(const QString& earlierName,
                                 const std::function<std::string(DataSet&)>& loadEarlier) {
    Prompter& prompter = host_.prompter();
    // The earlier copy is a large value: kept off the stack, and only for the report.
    auto earlier = std::make_unique<DataSet>();
    // Stays empty if anything in the try block throws; the test after the scope then ends the
    // command.
    std::optional<ClassifiedDiff> diff;
    std::string loadNote;
    {
        BusyScope busy(host_.busy(), "Comparing the Data Sets");
        try {
            // Loading fills the earlier copy, so it must come before the comparison that reads it.
            // An exception from the load, the comparison or the reading of the rules lands in the
            // same handler.
            loadNote = loadEarlier(*earlier);
            // The report names the rules it was classed by, the defaults among them.
            diff = classifyDiff(tip::compareDataSets(workspace_.data, *earlier),
                                readRevisionRules(workspace_.environment).rules);
        } catch (const std::exception& e) {
            // Closed by hand, as the message is shown while the scope of the notice is still open.
            busy.closeNotice();
            // The name now starts a sentence, so its first letter is raised: "revision 4" becomes
            // "Revision 4 could not be loaded: ...".
            prompter.message(earlierName.left(1).toUpper() + earlierName.mid(1) +
                             " could not be loaded: " + toScreen(e.what()));
        }
    }
    if (!diff) return;
    if (!loadNote.empty()) prompter.message(toScreen(loadNote));
    // The whole earlier data set is released before the window opens; the report works from the
    // diff alone, however long it stays open.
    earlier.reset();
    // The menus stay suspended until the report is closed, so no menu command can change the data
    // set behind it.
    host_.suspendMenus();
    CompareWindow report(host_, std::move(*diff), earlierName, host_.mainWindow());
    report.exec();
    host_.resumeMenus();
}

// The common path of the exports that need no choices: the caller supplies the notice and the
// work, and the outcome's message or error is shown. The menus are resumed only after that message
// has been answered.
void ExportCommands::runExport(const char* notice,
                               const std::function<CommandOutcome()>& exportData) {
    if (!mayRun()) return;
    host_.suspendMenus();
    // Declared outside the scope, so the outcome outlives the notice and can be told once it is
    // gone.
    CommandOutcome result;
    {
        BusyScope busy(host_.busy(), notice);
        result = exportData();
    }
    host_.prompter().message(QString::fromStdString(result.ok() ? result.message : result.error));
    host_.resumeMenus();
}

void ExportCommands::transmittal() {
    runExport("Creating Data for Transmittal",
              [this] { return electronicTransmittal(workspace_.data, workspace_.environment); });
}

void ExportCommands::compareWithRegion() {
    // The tip:: prefix is needed: inside this class the plain name would find this method, which
    // takes no arguments, instead of the free function.
    runExport("Creating Comparison Data for Region",
              [this] { return tip::compareWithRegion(workspace_.data, workspace_.environment); });
}

void ExportCommands::monitoring() {
    runExport("Creating Data for Monitoring",
              [this] { return writeMonitoringFiles(workspace_.data, workspace_.environment); });
}

void ExportCommands::dotCheck() {
    if (!mayRun()) return;
    DotCheckDialog dialog(workspace_.data, workspace_.environment, host_.prompter(), host_.busy(),
                          host_.mainWindow());
    // The result of exec is not used, as the dialog runs the check and shows its message itself.
    dialog.exec();
}

}  // namespace tip::gui
