// A project's page of the public site, and what the pages share about a project: its
// description with links and the context made once for a site.
#include <algorithm>
#include <cmath>
#include <optional>

#include "exports/data_set_diff.h"
#include "exports/site_charts.h"
#include "exports/site_pages.h"
#include "reports/statistics.h"
#include "text/blanks.h"

namespace tip::site {
namespace {

// Builds the page of one project and the context that the site's pages share. The context's
// constructor works out once what the pages would otherwise repeat: page names, fund source
// positions, escaped headings, amendments by TIP number and the figures of each project.
// projectSitePage then appends its sections to one string in reading order and takes the column
// totals from those figures. Fields of the data are code-page bytes and are escaped as they are
// appended, while the context's headings are escaped already and go in as they are. The context
// keeps references and views, so the data set and the sources must outlive it.
std::string headingLine(const SiteSources& sources, std::size_t k, std::string_view otherwise) {
    // A line that is missing and a line of blanks both end up empty here, so both give the
    // fallback.
    std::string_view line =
        k < sources.headingLines.size() ? trimBlanks(sources.headingLines[k]) : std::string_view();
    return text(line.empty() ? otherwise : line);
}

// Characters that end a word of a description, so that "see CA9, CA12." names both.
bool endsWord(char c) {
    // A hyphen or an underscore does not end a word, so a number such as CA-9 is looked up whole.
    return c == ' ' || c == ',' || c == '.' || c == ';' || c == ':' || c == '(' || c == ')' ||
           c == '[' || c == ']' || c == '/';
}

void appendLinkedLine(std::string& out, const SiteContext& site, int p, std::string_view line,
                      std::string_view prefix) {
    // Each byte of the line is written once and in order, as a separator or as part of a word.
    // "see CA9, CA12." falls into see, blank, CA9, comma, blank, CA12 and full stop, and only the
    // words are looked up.
    std::size_t i = 0;
    while (i < line.size()) {
        if (endsWord(line[i])) {
            appendText(out, line.substr(i, 1));
            ++i;
            continue;
        }
        std::size_t end = i;
        // The character at i is no separator, so the word has at least one character and the outer
        // loop always moves on.
        while (end < line.size() && !endsWord(line[end]))
            ++end;
        std::string_view word = line.substr(i, end - i);
        // The cheap test on length and first character comes first, so that ordinary words skip
        // the lookup. 0 stands for no project.
        int named = site.pages.mayBeTipNumber(word) ? site.pages.projectNumbered(word) : 0;
        // A project's mention of its own number stays plain text, since the link would lead to the
        // page it is on.
        if (named > 0 && named != p) {
            out += "<a href=\"";
            out += prefix;
            appendText(out, site.pages.nameOf(named));
            out += ".html\">";
            appendText(out, word);
            out += "</a>";
        } else {
            appendText(out, word);
        }
        i = end;
    }
}

// The plan project types the project's cost is shared among, as code-page text:
// "Road Expansion 60%, Transit 40%".
std::string planTypes(const DataSet& data, const Project& project) {
    std::string types;
    for (int n = field::planType1; n <= field::planType4; ++n) {
        // A plan type field that yields no share is passed over, so the list holds only the types
        // in use and may come out empty; fieldsList then shows "Not given".
        std::optional<PlanShare> share = planShareOf(project.field(n), data.planProjectTypeCount);
        if (!share) continue;
        if (!types.empty()) types += ", ";
        types += trimBlanks(nth(data.planProjectTypes, share->type).name);
        // The share is a fraction: 0.6 gives 60%. Rounding keeps a product such as 28.9999 at 29
        // where a plain cast would cut it to 28.
        types += " " + std::to_string(std::lround(share->share * 100)) + "%";
    }
    return types;
}

void fieldsList(std::string& out, const SiteContext& site, const Project& project) {
    out += "<dl class=\"fields\">\n";
    // The label goes in as it is and must already be fit for HTML; the value is raw data, trimmed
    // and escaped here.
    auto item = [&](std::string_view label, std::string_view value) {
        out += "<div><dt>";
        out += label;
        out += "</dt><dd>";
        if (trimBlanks(value).empty())
            out += "<span class=\"none\">Not given</span>";
        else
            appendText(out, trimBlanks(value));
        out += "</dd></div>\n";
    };
    item(diffFieldName(field::tipNumber), project.tipNumber());
    item("Division", divisionName(site.data, project));
    // Relies on the fields from pin to airQuality being numbered without a gap. The four plan type
    // fields are left to planTypes, which joins them into one entry.
    for (int n = field::pin; n <= field::airQuality; ++n)
        item(diffFieldName(n), project.field(n));
    item("Long-Range Plan Project Types", planTypes(site.data, project));
    // The range is tested before division() is called, because a project may belong to no
    // division. Only divisions of kind 2 show the table group.
    if (project.divisionIndex >= 1 && project.divisionIndex <= site.data.divisionCount() &&
        site.data.division(project.divisionIndex).kind == 2)
        item("Table Group", project.field(field::tableGroup));
    out += "</dl>\n";
}

void amountCell(std::string& out, float amount, std::string_view phase) {
    out += "<td class=\"num\">";
    // A zero amount leaves the cell empty and drops its phase too, but the cell itself is still
    // written so that the columns stay in line.
    if (amount != 0) {
        appendMillions(out, amount);
        if (!trimBlanks(phase).empty()) {
            out += " <span class=\"phase\">";
            appendText(out, trimBlanks(phase));
            out += "</span>";
        }
    }
    out += "</td>";
}

void fundingTable(std::string& out, const SiteContext& site, int p) {
    const Project& project = site.data.project(p);
    const ProjectFigures& figures = site.figuresOf(p);
    out +=
        "<div class=\"table-scroll\" tabindex=\"0\" role=\"region\" "
        "aria-labelledby=\"funding-caption\">\n<table class=\"data\">\n"
        "<caption id=\"funding-caption\">Funding by fund source and year, in millions of "
        "dollars, with the phase of each amount</caption>\n<thead><tr><th scope=\"col\">Fund "
        "Source</th>";
    for (int c = 1; c <= YearColumnCount; ++c) {
        out += "<th scope=\"col\" class=\"num\">";
        out += site.yearHeadingOf(c);
        out += "</th>";
    }
    out += "<th scope=\"col\" class=\"num\">Program Years</th></tr></thead>\n<tbody>\n";
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        int f = site.sourceLookup.positionOf(row);
        out += "<tr><th scope=\"row\">";
        // A row whose fund source is not found keeps an empty heading, and its amounts are still
        // shown.
        if (f > 0) appendText(out, trimBlanks(site.data.fundSource(f).code));
        out += "</th>";
        AmountSum rowTotal;
        for (int c = 1; c <= YearColumnCount; ++c) {
            amountCell(out, row.amount(c).value(), row.phase(c));
            // Only columns 2 to 6 count: 1.000 in column 1, 2.500 in column 3 and 0.500 in column
            // 6 give a row total of 3.000.
            if (c >= FirstProgramYear && c <= LastProgramYear) rowTotal.add(row.amount(c).value());
        }
        out += "<td class=\"num\">";
        appendMillions(out, rowTotal);
        out += "</td></tr>\n";
    }
    out += "</tbody>\n<tfoot><tr><th scope=\"row\">Total</th>";
    for (int c = 1; c <= YearColumnCount; ++c) {
        out += "<td class=\"num\">";
        // Unlike an amount cell, a total of zero is written out, as 0.000.
        appendMillions(out, nth(figures.byColumn, c));
        out += "</td>";
    }
    out += "<td class=\"num\">";
    appendMillions(out, figures.programYears);
    out += "</td></tr></tfoot>\n</table>\n</div>\n";
}

void phaseKey(std::string& out, const SiteContext& site, const ProjectFigures& figures) {
    if (figures.phases.empty()) return;
    out += "<p class=\"key\">Phases: ";
    bool first = true;
    for (const std::string& code : figures.phases) {
        if (!first) out += "; ";
        first = false;
        out += "<span class=\"phase\">";
        appendText(out, code);
        out += "</span> ";
        // The table's codes are trimmed for the comparison; if a code occurs twice there, the
        // first entry gives the name.
        auto phase =
            std::find_if(site.data.phases.begin(), site.data.phases.end(),
                         [&](const Phase& entry) { return trimBlanks(entry.code) == code; });
        appendText(out, phase == site.data.phases.end()
                            ? std::string_view("(not in the phase table)")
                            : trimBlanks(phase->listingName));
    }
    out += ".</p>\n";
}

void fundingChart(std::string& out, const SiteContext& site, int p) {
    const ProjectFigures& figures = site.figuresOf(p);
    PlainBars chart;
    chart.text.id = "project-chart";
    chart.text.title =
        "Funding of project " + text(trimBlanks(site.data.project(p).tipNumber())) + " by year";
    chart.text.description =
        "Bars of the project's total funding in each year column, in "
        "millions of dollars; the table above gives the figures.";
    for (int c = 1; c <= YearColumnCount; ++c) {
        chart.categories.push_back(site.yearHeadingOf(c));
        // The same sums as the table's total row, so bars and figures agree.
        chart.values.push_back(nth(figures.byColumn, c).exact());
    }
    out += "<figure class=\"chart-figure\">\n";
    out += plainBarChart(chart);
    out += "<figcaption>Total funding by year, in millions of dollars.</figcaption>\n</figure>\n";
}

void amendmentList(std::string& out, const SiteContext& site, const Project& project) {
    out += "<h2 id=\"amendments\">Amendments</h2>\n";
    // The items are collected first, so that the sentence above the list can depend on whether
    // there are any.
    std::string items;
    for (std::string_view amendment : site.amendmentsOf(project))
        items += "<li>" + text(amendment) + "</li>\n";
    if (items.empty())
        out += "<p>No amendment of this project is listed.</p>\n";
    else
        out += "<p>This listing includes the amendments of the project of:</p>\n<ul>\n" + items +
               "</ul>\n";
}

}  // namespace

// The lookup is built in the initializer list because projectFigures needs it in the body. Figures
// are added in project order from 1, which figuresOf relies on when it takes index p - 1.
SiteContext::SiteContext(const DataSet& data_, const SiteSources& sources_)
    : data(data_),
      sources(sources_),
      pages(data_),
      sourceLookup(data_),
      agencyTitle(headingLine(sources_, 0, "Transportation Improvement Program")),
      programTitle(headingLine(sources_, 1, "Transportation Improvement Program")),
      writtenOn(text(longDate(sources_.written))) {
    for (int c = 1; c <= YearColumnCount; ++c)
        nth(yearHeadings, c) = text(yearHeading(data, c));
    // Keys and texts are views into the sources' strings; nothing is copied. Entries with the same
    // TIP number gather under one key in the order they are read.
    for (const Amendment& amendment : sources.amendments)
        amendments[trimBlanks(amendment.tipNumber)].push_back(trimBlanks(amendment.text));
    figures.reserve(static_cast<std::size_t>(data.projectCount));
    for (int p = 1; p <= data.projectCount; ++p)
        figures.push_back(projectFigures(data, sourceLookup, p));
}

const std::vector<std::string_view>& SiteContext::amendmentsOf(const Project& project) const {
    // Returned by reference when a project has no amendments, so it must outlive the call. find()
    // is used because the map is const here and a missing number must not add an entry.
    static const std::vector<std::string_view> none;
    auto found = amendments.find(trimBlanks(project.tipNumber()));
    return found == amendments.end() ? none : found->second;
}

// The frame holds views: the caller's title must live until closePage, and the context as long as
// the frame. The script flag stays false unless the caller sets it.
PageFrame SiteContext::frame(std::string_view title, std::string_view root, Section section) const {
    PageFrame frame;
    frame.title = title;
    frame.root = root;
    frame.section = section;
    frame.agencyTitle = agencyTitle;
    frame.writtenOn = writtenOn;
    return frame;
}

// Gives raw code-page bytes, to be converted or escaped by the caller. The lines "Widen road  ",
// "" and "to four lanes" give "Widen road to four lanes": skipping the empty line avoids a double
// blank.
std::string descriptionWords(const Project& project) {
    std::string words;
    for (int i = 1; i <= project.descriptionCount; ++i) {
        std::string_view line = trimTrailingBlanks(project.descriptionLine(i));
        if (line.empty()) continue;
        if (!words.empty()) words += ' ';
        words += line;
    }
    return words;
}

// The prefix goes straight before a page's file name, so it must lead to the folder of the project
// pages. The lines A, B, empty, C give two paragraphs, A with B and then C; several empty lines in
// a row part them only once.
std::string linkedDescription(const SiteContext& site, int p, std::string_view prefix) {
    const Project& project = site.data.project(p);
    std::string out;
    bool open = false;
    for (int i = 1; i <= project.descriptionCount; ++i) {
        std::string_view line = trimTrailingBlanks(project.descriptionLine(i));
        if (line.empty()) {
            if (open) out += "</p>\n";
            open = false;
            continue;
        }
        out += open ? "\n" : "<p>";
        open = true;
        appendLinkedLine(out, site, p, line, prefix);
    }
    if (open) out += "</p>\n";
    // Still empty only if no line had any text, so the section never stands blank.
    if (out.empty()) out = "<p class=\"none\">No description is given.</p>\n";
    return out;
}

std::string projectSitePage(const SiteContext& site, int p) {
    const Project& project = site.data.project(p);
    std::string tip = text(trimBlanks(project.tipNumber()));
    // A named variable, because the frame only views it and closePage still gets that frame at the
    // end.
    std::string title = "Project " + tip;
    PageFrame frame = site.frame(title, "../", Section::Projects);
    std::string out;
    out.reserve(24 * 1024);
    openPage(out, frame);
    out += "<p class=\"back\"><a href=\"../index.html\">All projects</a></p>\n<h1>" + title +
           "</h1>\n";
    out += "<h2 id=\"description\">Description</h2>\n<div class=\"description\">\n";
    // No prefix: the page lies among the other project pages, so a file name alone leads to them.
    out += linkedDescription(site, p, "");
    out += "</div>\n<h2 id=\"details\">Details</h2>\n";
    fieldsList(out, site, project);
    out += "<h2 id=\"funding\">Funding</h2>\n";
    fundingTable(out, site, p);
    phaseKey(out, site, site.figuresOf(p));
    // Comes after the table, since the chart's description speaks of "the table above".
    fundingChart(out, site, p);
    amendmentList(out, site, project);
    closePage(out, frame);
    return out;
}

}  // namespace tip::site
