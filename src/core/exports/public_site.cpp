#include "exports/public_site.h"

#include <map>
#include <memory>

#include "exports/site_assets.h"
#include "exports/site_pages.h"
#include "exports/spreadsheet_export.h"
#include "model/data_error.h"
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

bool isProjectPage(const SiteFile& file) {
    return file.path.rfind("projects/", 0) == 0;
}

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
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        target = fs::canonical(named, error);
        if (error)
            return refuse("The site was not written: the link '" + named.string() +
                          "' leads to nothing (" + error.message() + ").");
    }
    target = target.lexically_normal();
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
    if (!empty && !fs::is_regular_file(fs::symlink_status(target / SiteMarkerName, error)))
        return refuse("The site was not written: the directory '" + target.string() +
                      "' holds files that are not a site written by this program, and writing "
                      "the site replaces the whole directory. Choose a new or empty directory.");
    return check;
}

// Writes the files into `root`, making the folders their paths name.
Outcome writeFiles(const fs::path& root, const std::vector<SiteFile>& files,
                   const std::function<void(int, int)>& progress, int& pagesWritten) {
    std::map<std::string, std::unique_ptr<DirectoryWriter>> writers;
    int total = 0;
    for (const SiteFile& file : files)
        total += isProjectPage(file) ? 1 : 0;
    for (const SiteFile& file : files) {
        std::size_t slash = file.path.rfind('/');
        std::string folder = slash == std::string::npos ? "" : file.path.substr(0, slash);
        auto& writer = writers[folder];
        if (!writer) {
            fs::path directory = root / folder;
            std::error_code error;
            fs::create_directories(directory, error);
            if (error)
                return stoppedBy("The folder '" + directory.string() +
                                 "' of the site could not be made: " + error.message() + ".");
            writer = std::make_unique<DirectoryWriter>(directory);
        }
        WriteStatus status = writer->overwrite(file.path.substr(slash + 1), file.bytes);
        if (!status.ok()) return status;
        if (isProjectPage(file)) {
            ++pagesWritten;
            if (progress) progress(pagesWritten, total);
        }
    }
    return {};
}

}  // namespace

std::vector<SiteFile> publicSiteFiles(const DataSet& data, const SiteSources& sources) {
    site::SiteContext context(data, sources);
    std::vector<SiteFile> files;
    files.reserve(static_cast<std::size_t>(data.projectCount) + 10);
    files.push_back({SiteMarkerName, std::string(MarkerText)});
    files.push_back({"assets/site.css", std::string(site::StyleSheet)});
    files.push_back({"assets/finder.js", std::string(site::FinderScript)});
    SpreadsheetFiles spreadsheet = spreadsheetFiles(data);
    std::string json = site::siteJson(context);
    std::array<std::size_t, 3> sizes = {spreadsheet.projects.size(), spreadsheet.funding.size(),
                                        json.size()};
    files.push_back({"projects.csv", std::move(spreadsheet.projects)});
    files.push_back({"funding.csv", std::move(spreadsheet.funding)});
    files.push_back({"tip-data.json", std::move(json)});
    files.push_back({"downloads.html", site::downloadsPage(context, sizes)});
    files.push_back({"summary.html", site::summaryPage(context, site::programFigures(data))});
    data.forEachByDivision([&](int p) {
        files.push_back(
            {"projects/" + context.pages.nameOf(p) + ".html", site::projectSitePage(context, p)});
    });
    files.push_back({"index.html", site::finderPage(context)});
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
    try {
        sources.amendments = readAmendmentFile(environment.dataDirectory);
    } catch (const DataError& e) {
        return stoppedBy<PublicSiteResult>(e.what());
    }
    sources.headingLines = readHeadingFile(environment.dataDirectory);
    sources.written = environment.now();
    std::vector<SiteFile> files = publicSiteFiles(data, sources);

    DirectorySwap swap(target.directory);
    if (!swap.made().ok()) return stoppedBy<PublicSiteResult>(swap.made().error);
    PublicSiteResult result;
    int written = 0;
    Outcome outcome = writeFiles(swap.aside(), files, progress, written);
    if (outcome.ok()) outcome = swap.commit();
    if (!outcome.ok())
        return stoppedBy<PublicSiteResult>(outcome.error + " The site at '" +
                                           target.directory.string() + "' was left as it was.");
    result.projectPages = written;
    return result;
}

}  // namespace tip
