/*
 * Makes the site's files in a fixed order and hands each to a sink, so that one routine serves
 * both callers: publicSiteFiles collects them in memory, and writePublicSite passes them to a
 * background writer. Before anything is written, the target is resolved and judged and the
 * amendments and headings are read; only then is a directory set up aside. The writer must finish
 * and report success before the swap is committed, and a failure at either step is returned as an
 * error.
 */
#include "exports/public_site.h"

#include "exports/site_assets.h"
#include "exports/site_pages.h"
#include "exports/spreadsheet_export.h"
#include "model/data_error.h"
#include "storage/background_writer.h"
#include "storage/choice_list_files.h"
#include "storage/directory_swap.h"
#include "storage/file_access.h"
#include "storage/reference_files.h"

namespace tip {
namespace fs = std::filesystem;

const char* const SiteMarkerName = ".tip-site";

namespace {

constexpr std::string_view MarkerText =
    "This directory holds a public TIP site written by the TIP editor. Writing the site\r\n"
    "again replaces the whole directory, so keep nothing else in it.\r\n";

// What stands at the target: where the site may go, or why it may not.
struct TargetCheck {
    fs::path directory;  // a symbolic link's target in place of the link
    std::string error;
};

TargetCheck checkTarget(const fs::path& named) {
    TargetCheck check;
    auto refuse = [&](std::string why) {
        check.error = std::move(why);
        return check;
    };
    std::error_code error;
    fs::path target = named;
    // A link is exchanged for the path it leads to, so that the checks below and the later swap
    // work on the real directory and not on the link.
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        target = fs::canonical(named, error);
        if (error)
            return refuse("The site was not written: the link '" + named.string() +
                          "' leads to nothing (" + error.message() + ").");
    }
    target = target.lexically_normal();
    // A name ending in a slash, such as `out/site/`, has an empty last part; without this step its
    // parent would come out as `out/site` itself and the wrong directory would be tested.
    if (target.filename().empty()) target = target.parent_path();
    check.directory = target;
    fs::file_status status = fs::status(target, error);
    if (!fs::exists(status)) {
        fs::path parent = target.parent_path();
        if (!fs::is_directory(parent.empty() ? fs::path(".") : parent, error))
            return refuse("The site was not written: the directory '" + parent.string() +
                          "' that would hold '" + target.filename().string() + "' does not exist.");
        return check;
    }
    if (!fs::is_directory(status))
        return refuse("The site was not written: '" + target.string() +
                      "' is a file, not a directory.");
    bool empty = fs::is_empty(target, error);
    if (error)
        return refuse("The site was not written: the directory '" + target.string() +
                      "' could not be read (" + error.message() + ").");
    // The marker is looked at without following links, so a link of that name does not count as
    // one. An empty directory needs no marker.
    if (!empty && !fs::is_regular_file(fs::symlink_status(target / SiteMarkerName, error)))
        return refuse("The site was not written: the directory '" + target.string() +
                      "' holds files that are not a site written by this program, and writing "
                      "the site replaces the whole directory. Choose a new or empty directory.");
    return check;
}

// Takes each file of the site as it is made; false stops the making.
using FileSink = std::function<bool(const std::string& path, std::string& bytes)>;

// Makes the site's files one at a time, in the order they are written, so that a
// writer need not hold the whole site. False when `take` stopped it.
bool makeSiteFiles(const DataSet& data, const SiteSources& sources, const FileSink& take) {
    site::SiteContext context(data, sources);
    auto give = [&](const std::string& path, std::string bytes) { return take(path, bytes); };
    if (!give(SiteMarkerName, std::string(MarkerText)) ||
        !give("assets/site.css", std::string(site::StyleSheet)) ||
        !give("assets/finder.js", std::string(site::FinderScript)))
        return false;
    std::array<std::size_t, 3> sizes{};
    {
        SpreadsheetFiles spreadsheet = spreadsheetFiles(data);
        // Sizes are taken before the files are handed over, because a sink may move the bytes out;
        // the downloads page needs them later. The block frees both spreadsheets before the JSON
        // text is made.
        sizes[0] = spreadsheet.projects.size();
        sizes[1] = spreadsheet.funding.size();
        if (!take("projects.csv", spreadsheet.projects) ||
            !take("funding.csv", spreadsheet.funding))
            return false;
    }
    std::string json = site::siteJson(context);
    sizes[2] = json.size();
    if (!take("tip-data.json", json) ||
        !give("downloads.html", site::downloadsPage(context, sizes)) ||
        !give("summary.html", site::summaryPage(context, site::programFigures(data))))
        return false;
    bool going = true;
    // The callback has no way to end the walk, so once a page is refused the remaining projects
    // are passed over without making their pages.
    data.forEachByDivision([&](int p) {
        if (going)
            going = give("projects/" + context.pages.nameOf(p) + ".html",
                         site::projectSitePage(context, p));
    });
    return going && give("finder-text.js", site::finderText(context)) &&
           give("index.html", site::finderPage(context));
}

}  // namespace

std::vector<SiteFile> publicSiteFiles(const DataSet& data, const SiteSources& sources) {
    std::vector<SiteFile> files;
    // The 10 are the files besides the project pages: the marker, two assets, two spreadsheets,
    // the JSON file, the downloads and summary pages, the finder's text and the finder itself.
    files.reserve(static_cast<std::size_t>(data.projectCount) + 10);
    makeSiteFiles(data, sources, [&](const std::string& path, std::string& bytes) {
        files.push_back({path, std::move(bytes)});
        return true;
    });
    return files;
}

PublicSiteResult writePublicSite(const DataSet& data, const Environment& environment,
                                 const fs::path& directory,
                                 const std::function<void(int done, int total)>& progress) {
    if (directory.empty())
        return stoppedBy<PublicSiteResult>("The site was not written: no directory was named.");
    TargetCheck target = checkTarget(environment.currentDirectory / directory);
    if (!target.error.empty()) return stoppedBy<PublicSiteResult>(target.error);

    SiteSources sources;
    // The sources are read before the swap is set up, so an unreadable amendment file stops the
    // command with nothing to undo.
    try {
        sources.amendments = readAmendmentFile(environment.dataDirectory);
    } catch (const DataError& e) {
        return stoppedBy<PublicSiteResult>(e.what());
    }
    sources.headingLines = readHeadingFile(environment.dataDirectory);
    sources.written = environment.now();

    DirectorySwap swap(target.directory);
    if (!swap.made().ok()) return stoppedBy<PublicSiteResult>(swap.made().error);
    // The pages are made here while a thread of the writer's own writes those made
    // before; the progress is told here, where the caller runs.
    BackgroundWriter writer(swap.aside());
    makeSiteFiles(data, sources, [&](const std::string& path, std::string& bytes) {
        bool going = writer.write(path, std::move(bytes));
        // The count is of pages already written, not of pages made, so it can trail the page just
        // handed over; the call after finish gives the final number.
        if (going && progress && path.starts_with("projects/"))
            progress(writer.writtenUnder("projects"), data.projectCount);
        return going;
    });
    // The page count and the commit both wait for finish, since pages handed over may still be
    // unwritten before it.
    Outcome outcome = writer.finish();
    int pagesWritten = writer.writtenUnder("projects");
    if (progress && outcome.ok()) progress(pagesWritten, data.projectCount);
    if (outcome.ok()) outcome = swap.commit();
    if (!outcome.ok())
        return stoppedBy<PublicSiteResult>(outcome.error + " The site at '" +
                                           target.directory.string() + "' was left as it was.");
    PublicSiteResult result;
    result.projectPages = pagesWritten;
    // Built from the path as the caller named it, so a site reached through a link is reported
    // under the link's path.
    result.indexPage = (environment.currentDirectory / directory).lexically_normal() / "index.html";
    return result;
}

}  // namespace tip
