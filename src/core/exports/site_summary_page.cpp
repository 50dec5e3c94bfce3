// The program summary and the downloads page of the public site.
#include <algorithm>
#include <cstdio>

#include "exports/site_charts.h"
#include "exports/site_pages.h"
#include "text/blanks.h"

namespace tip::site {
namespace {

// Builds the program summary and the downloads page, each as one string of HTML. The figures come
// ready in ProgramFigures; the code here picks, orders and formats them, and adds up only the
// chart's combined series and the differences between programmed and available funds. Year columns
// are counted by their own numbers, 2 to 6, but constraint figures by k from 0 to 3: k below 3 is
// year column k + 2, and 3 is the three years together. Each section draws its chart and its table
// from the same figures, so the two agree.
std::string sourceCode(const SiteContext& site, int f) {
    return text(trimBlanks(site.data.fundSource(f).code));
}

// Leaves the table and the block around it open; the caller closes both after its rows. The id is
// written twice so that the scrolling region takes its name from the caption, and it must be
// unique on the page. Neither argument is escaped.
std::string tableOpening(std::string_view id, std::string_view caption) {
    std::string out =
        "<div class=\"table-scroll\" tabindex=\"0\" role=\"region\" aria-labelledby=\"";
    out += id;
    out += "\">\n<table class=\"data\">\n<caption id=\"";
    out += id;
    out += "\">";
    out += caption;
    out += "</caption>\n";
    return out;
}

// The series of the stacked chart: the fund sources with the most programmed in the
// program years, each on its own, and the rest together, so that each colour stands
// for one series; the table after the chart gives every fund source.
std::vector<StackedBars::Series> largestSources(const SiteContext& site,
                                                const ProgramFigures& program) {
    constexpr std::size_t Shown = 7;
    // Pointers are sorted instead of the sources themselves, so program.sources keeps its order
    // for the table. They hold only while `program` lives.
    std::vector<const SourceFigures*> order;
    for (const SourceFigures& source : program.sources)
        order.push_back(&source);
    // Compared in whole thousandths, largest first; sources with equal totals keep the order they
    // have in the program, so the same data gives the same chart.
    std::stable_sort(order.begin(), order.end(),
                     [](const SourceFigures* a, const SourceFigures* b) {
                         return a->programYears.thousandths() > b->programYears.thousandths();
                     });
    // Up to eight sources each get their own series, because a group of one would hide a name and
    // save nothing. With nine, seven stand alone and two are combined, so there are never more
    // than eight series.
    std::size_t own = order.size() <= Shown + 1 ? order.size() : Shown;
    std::vector<StackedBars::Series> series;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Reached at most once, and only if sources are left over; the combined series is then the
        // last one, and all later sources add to its back.
        if (k == own) {
            series.push_back({"Other fund sources", {}});
            series.back().values.assign(LastProgramYear - FirstProgramYear + 1, 0.0);
        }
        // Fetched anew for each source, since adding a series may move the earlier ones in memory.
        StackedBars::Series* into = k < own ? nullptr : &series.back();
        if (into == nullptr) {
            series.push_back({sourceCode(site, order[k]->fundSource), {}});
            into = &series.back();
            // The five zeros must be there before the sums below, which add to existing places
            // only.
            into->values.assign(LastProgramYear - FirstProgramYear + 1, 0.0);
        }
        // Column 2 goes to place 0 and column 6 to place 4, matching the chart's categories.
        for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
            into->values[static_cast<std::size_t>(c - FirstProgramYear)] +=
                nth(order[k]->byColumn, c).exact();
    }
    return series;
}

void programmedSection(std::string& out, const SiteContext& site, const ProgramFigures& program) {
    const DataSet& data = site.data;
    StackedBars chart;
    chart.text.id = "programmed-chart";
    chart.text.title = "Programmed funds by program year and fund source";
    chart.text.description = "Stacked bars, one for each program year from " +
                             text(programYearSpan(data)) +
                             ", each divided among the fund sources with the most programmed "
                             "and the other fund sources together; the table after the chart "
                             "gives every fund source's figures in millions of dollars.";
    // The categories run over the same columns as the values of each series, so both have five
    // entries in the same order.
    for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
        chart.categories.push_back(text(yearHeading(data, c)));
    chart.series = largestSources(site, program);
    out += "<h2 id=\"programmed\">Programmed funds by year and fund source</h2>\n";
    // Bars and legend are made from the same chart object, so they name the same series in the
    // same order.
    out += "<figure class=\"chart-figure\">\n" + stackedBarChart(chart) + chartLegend(chart) +
           "<figcaption>Programmed funds in each program year, in millions of dollars, by fund "
           "source.</figcaption>\n</figure>\n";
    out += tableOpening("programmed-caption",
                        "Programmed funds by fund source and program year, in millions of dollars");
    out += "<thead><tr><th scope=\"col\">Fund Source</th><th scope=\"col\">Description</th>";
    for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
        out += "<th scope=\"col\" class=\"num\">" + text(yearHeading(data, c)) + "</th>";
    out += "<th scope=\"col\" class=\"num\">Total</th></tr></thead>\n<tbody>\n";
    // Every source has its row here in the program's own order, including those the chart
    // combines.
    for (const SourceFigures& source : program.sources) {
        out += "<tr><th scope=\"row\">" + sourceCode(site, source.fundSource) + "</th><td>" +
               text(trimBlanks(data.fundSource(source.fundSource).description)) + "</td>";
        for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
            out += "<td class=\"num\">" + millions(nth(source.byColumn, c).exact()) + "</td>";
        out += "<td class=\"num\">" + millions(source.programYears.exact()) + "</td></tr>\n";
    }
    out += "</tbody>\n<tfoot><tr><th scope=\"row\">Total</th><td></td>";
    // Taken from the program's figures, not added up from the rows above.
    for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
        out += "<td class=\"num\">" + millions(nth(program.byColumn, c).exact()) + "</td>";
    out += "<td class=\"num\">" + millions(program.programYears.exact()) +
           "</td></tr></tfoot>\n</table>\n</div>\n";
}

// Writes exactly three cells, which the table's heading counts on; k must be from 0 to 3.
std::string constraintCell(const ConstraintFigures& constraint, int k) {
    auto i = static_cast<std::size_t>(k);
    std::string out = "<td class=\"num\">" + millions(constraint.available[i]) +
                      "</td><td class=\"num\">" + millions(constraint.programmed[i]) + "</td>";
    // Positive when more is programmed than available: 12.500 against 10.000 gives "2.500 over",
    // while 8.000 against 10.000 gives "-2.000".
    double difference = constraint.programmed[i] - constraint.available[i];
    // The mark follows over(k), the same test overYears uses, so a marked cell and the status text
    // name the same years.
    if (constraint.over(k))
        out += "<td class=\"num over\"><strong>" + millions(difference) + " over</strong></td>";
    else
        out += "<td class=\"num\">" + millions(difference) + "</td>";
    return out;
}

// Gives the words that follow "over in": over in the first two years and in total gives both
// headings parted by a comma, then "; in total".
std::string overYears(const SiteContext& site, const ConstraintFigures& constraint) {
    std::string years;
    for (int k = 0; k < 3; ++k) {
        if (!constraint.over(k)) continue;
        if (!years.empty()) years += ", ";
        years += text(yearHeading(site.data, k + 2));
    }
    // If only the total is over, no year has been named yet, so the phrase has to stand by itself.
    if (constraint.over(3)) years += years.empty() ? "the three years together" : "; in total";
    return years;
}

void constraintSection(std::string& out, const SiteContext& site, const ProgramFigures& program) {
    const DataSet& data = site.data;
    // Only year columns 2 to 4 are compared here, not all five program years.
    std::string span = text(yearHeading(data, 2)) + " to " + text(yearHeading(data, 4));
    out += "<h2 id=\"constraint\">Programmed and available funds, " + span + "</h2>\n";
    // The heading is already written, so the section stays on the page with a sentence in place of
    // an empty chart and table.
    if (program.constraint.empty()) {
        out += "<p>No fund source gives its available funds for the program years.</p>\n";
        return;
    }
    out +=
        "<p>For the federal fund sources that give the funds available in the first three "
        "program years, the funds programmed against them. A fund source whose programmed "
        "funds pass its available funds is marked \"over available funds\".</p>\n";
    PairedBars chart;
    chart.text.id = "constraint-chart";
    chart.text.title = "Programmed against available funds by fund source, " + span;
    chart.text.description =
        "For each fund source a bar of the funds available and a bar of the "
        "funds programmed in the three years together, in millions of "
        "dollars; the table after the chart gives each year.";
    int overCount = 0;
    for (const ConstraintFigures& constraint : program.constraint) {
        bool over = constraint.overInAnyYear();
        // Counts fund sources, not years: one that is over in two years adds 1.
        overCount += over ? 1 : 0;
        // Index 3 is the sum of the three years, so the bars compare totals. A source may be
        // marked over although its total bar is not, which is why the note names the years.
        chart.rows.push_back({sourceCode(site, constraint.fundSource), constraint.available[3],
                              constraint.programmed[3], over,
                              over ? "over in " + overYears(site, constraint) : std::string()});
    }
    out += "<figure class=\"chart-figure\">\n" + pairedBarChart(chart) +
           "<figcaption>Available (grey) and programmed funds, " + span +
           " together, in millions of dollars.</figcaption>\n</figure>\n";
    // Three wordings: none, one in the singular, and several with their number.
    out += "<p class=\"constraint-summary\">" +
           (overCount == 0 ? std::string("No fund source is over its available funds.")
                           : std::to_string(overCount) +
                                 (overCount == 1 ? " fund source is" : " fund sources are") +
                                 " over available funds.") +
           "</p>\n";
    out += tableOpening("constraint-caption",
                        "Available and programmed funds and the difference, by fund source and "
                        "program year, in millions of dollars");
    // The heading has two rows of 14 columns: one for the fund source, four groups of three and
    // one for the status. Empty cells in the first row stand above the fund source and the status.
    out += "<thead><tr><td></td>";
    for (int c = 2; c <= 4; ++c)
        out += "<th scope=\"colgroup\" colspan=\"3\">" + text(yearHeading(data, c)) + "</th>";
    out +=
        "<th scope=\"colgroup\" colspan=\"3\">Total</th><td></td></tr>\n<tr><th "
        "scope=\"col\">Fund Source</th>";
    for (int k = 0; k < 4; ++k)
        out +=
            "<th scope=\"col\" class=\"num\">Available</th><th scope=\"col\" "
            "class=\"num\">Programmed</th><th scope=\"col\" class=\"num\">Difference</th>";
    out += "<th scope=\"col\">Status</th></tr></thead>\n<tbody>\n";
    for (const ConstraintFigures& constraint : program.constraint) {
        out += "<tr><th scope=\"row\">" + sourceCode(site, constraint.fundSource) + "</th>";
        // Three years and then the total, in the order of the headings above.
        for (int k = 0; k < 4; ++k)
            out += constraintCell(constraint, k);
        if (constraint.overInAnyYear())
            out += "<td class=\"over\"><strong>Over available funds in " +
                   overYears(site, constraint) + "</strong></td>";
        else
            out += "<td>Within available funds</td>";
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n</div>\n";
}

// A KB is 1024 bytes: 1023 gives "1023 bytes", 10000 gives "10 KB" and 1572864 gives "1.5 MB". The
// limits are tested before rounding, so a size just under the last one shows as "1024 KB".
std::string size(std::size_t bytes) {
    std::array<char, 32> figure{};
    if (bytes < 1024)
        std::snprintf(figure.data(), figure.size(), "%zu bytes", bytes);
    else if (bytes < 1024 * 1024)
        std::snprintf(figure.data(), figure.size(), "%.0f KB", static_cast<double>(bytes) / 1024);
    else
        std::snprintf(figure.data(), figure.size(), "%.1f MB",
                      static_cast<double>(bytes) / (1024 * 1024));
    return figure.data();
}

}  // namespace

std::string summaryPage(const SiteContext& site, const ProgramFigures& program) {
    PageFrame frame = site.frame("Program Summary", "", Section::Summary);
    std::string out;
    openPage(out, frame);
    // The total is the same figure as the last cell of the first table's total row.
    out += "<h1>Program Summary</h1>\n<p class=\"lead\">$" +
           millions(program.programYears.exact()) + " million is programmed in program years " +
           text(programYearSpan(site.data)) + " for " + std::to_string(site.data.projectCount) +
           (site.data.projectCount == 1 ? " project" : " projects") + ".</p>\n";
    programmedSection(out, site, program);
    constraintSection(out, site, program);
    closePage(out, frame);
    return out;
}

// The sizes are read by position, so the caller must keep the order projects.csv, funding.csv,
// tip-data.json, and must know all three sizes before this page is made. The links are bare file
// names, so the files must lie beside the page.
std::string downloadsPage(const SiteContext& site, const std::array<std::size_t, 3>& sizes) {
    PageFrame frame = site.frame("Downloads", "", Section::Downloads);
    std::string out;
    openPage(out, frame);
    out +=
        "<h1>Downloads</h1>\n<p class=\"lead\">The data of this site, for a spreadsheet or a "
        "program of your own. Amounts are in millions of dollars.</p>\n<ul class=\"downloads\">\n";
    out += "<li><a href=\"projects.csv\" download>projects.csv</a> (" + size(sizes[0]) +
           ", CSV): a row for each project with its fields and its description.</li>\n";
    out += "<li><a href=\"funding.csv\" download>funding.csv</a> (" + size(sizes[1]) +
           ", CSV): a row for each funded cell: division, TIP number, PIN, fund source, phase, "
           "year and amount.</li>\n";
    out += "<li><a href=\"tip-data.json\" download>tip-data.json</a> (" + size(sizes[2]) +
           ", JSON): the whole program in one file: the year columns, divisions, fund sources "
           "and phases, and every project with its fields, description, funding and "
           "amendments.</li>\n</ul>\n";
    out +=
        "<p>The CSV files are UTF-8 with a byte-order mark; a value that a spreadsheet would "
        "take for a formula starts with a single quote.</p>\n";
    closePage(out, frame);
    return out;
}

}  // namespace tip::site
