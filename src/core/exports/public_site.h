// The public site of the TIP: static files that any web host, a shared folder or a
// memory stick can serve, and that work opened straight from the disk. index.html is
// the project finder (every project in a table the script filters, sorts and searches;
// without the script the whole table shows), projects/ holds a page per project,
// summary.html the programmed funds by year and fund source and the fiscal-constraint
// picture as SVG charts each followed by its table, and downloads.html the spreadsheet
// files and one JSON file of the whole data set. No page asks for anything from
// elsewhere: a Content-Security-Policy allows the site's own files only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/outcome.h"

namespace tip {

// A file of the site: its path relative to the site's directory ('/' separated) and
// its bytes.
struct SiteFile {
    std::string path;
    std::string bytes;
};

// What a site is made of besides the data set: the amendments of amend.lst, the
// heading lines of heading.prg (the first names the agency, the second the program;
// the site's title) and the moment it is written (shown on every page and in the JSON
// file).
struct SiteSources {
    std::vector<Amendment> amendments;
    std::vector<std::string> headingLines;
    DateTime written;
};

// Every file of the site of `data`, in the order they are written: the marker, the
// assets, the downloads, the summary, the project pages in data-set order (division
// by division, each in listing order) and the finder last.
std::vector<SiteFile> publicSiteFiles(const DataSet& data, const SiteSources& sources);

// The name of the file that marks a directory as a site this program wrote, so that
// writing a site again may replace it.
extern const char* const SiteMarkerName;  // ".tip-site"

struct PublicSiteResult : Outcome {
    int projectPages = 0;             // the pages written, one a project
    std::filesystem::path indexPage;  // the site's first page, as the directory was named
};

// Writes the site of `data` into `directory` (relative to the current directory of
// `environment`), reading amend.lst of the data directory afresh. The site is written
// aside, into a new directory beside the target, and swapped into place whole: the
// target is left as it was unless the whole site was written. The target may be
// missing (it is made; its parent must exist), empty, or a site written earlier (it
// holds SiteMarkerName); any other directory, or a file of that name, is refused and
// left untouched. A symbolic link to a directory has its target replaced. `progress`
// is told after each project page.
PublicSiteResult writePublicSite(const DataSet& data, const Environment& environment,
                                 const std::filesystem::path& directory,
                                 const std::function<void(int done, int total)>& progress = {});

}  // namespace tip
