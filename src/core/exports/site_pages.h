// The pages of the public site, each whole: the finder (index.html), a project's page,
// the program summary and the downloads page, and the JSON file of the data set.
// They share one SiteContext, made once for a site.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exports/public_site.h"
#include "exports/site_figures.h"
#include "exports/site_html.h"
#include "model/fund_source_lookup.h"

namespace tip::site {

struct SiteContext {
    SiteContext(const DataSet& data, const SiteSources& sources);

    const DataSet& data;
    const SiteSources& sources;
    ProjectPages pages;
    FundSourceLookup sourceLookup;
    std::vector<ProjectFigures> figures;                    // by project, from 1
    std::string agencyTitle;                                // escaped
    std::string programTitle;                               // escaped
    std::string writtenOn;                                  // escaped
    std::array<std::string, YearColumnCount> yearHeadings;  // escaped, by column from 0
    // amend.lst by TIP number, blanks around both taken off: looked up once a project.
    std::unordered_map<std::string_view, std::vector<std::string_view>> amendments;

    // The texts amend.lst gives for the project's TIP number, in file order.
    const std::vector<std::string_view>& amendmentsOf(const Project& project) const;

    const ProjectFigures& figuresOf(int p) const {
        return figures[static_cast<std::size_t>(p - 1)];
    }
    const std::string& yearHeadingOf(int column) const { return nth(yearHeadings, column); }
    PageFrame frame(std::string_view title, std::string_view root, Section section) const;
};

std::string finderPage(const SiteContext& site);
std::string projectSitePage(const SiteContext& site, int p);
std::string summaryPage(const SiteContext& site, const ProgramFigures& program);
// `sizes` are the byte counts of projects.csv, funding.csv and tip-data.json.
std::string downloadsPage(const SiteContext& site, const std::array<std::size_t, 3>& sizes);
std::string siteJson(const SiteContext& site);
// finder-text.js: the text the finder searches, a string a row of its table, kept out
// of the page so that the page itself stays small and shows quickly.
std::string finderText(const SiteContext& site);
// A JSON string of code-page bytes: UTF-8, with the quote, the backslash and the
// control characters escaped.
void appendJsonString(std::string& out, std::string_view bytes);

// The description of a project as HTML paragraphs (an empty line parts them), each
// mention of another project's TIP number a link to its page; `root` leads from the
// page to the site's top.
std::string linkedDescription(const SiteContext& site, int p, std::string_view root);

// The project's description lines joined by blanks, without trailing blanks.
std::string descriptionWords(const Project& project);

}  // namespace tip::site
