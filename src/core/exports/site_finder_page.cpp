// The finder, the site's index page: every project in one table, with the filters the
// script works (hidden until it runs, so that without it the whole table shows), and
// the values each row is filtered and sorted by in its data attributes.
#include <algorithm>
#include <set>

#include "exports/site_pages.h"
#include "text/blanks.h"
#include "text/text_order.h"

namespace tip::site {
namespace {

// One entry of a filter's list box. The value has to equal what projectRow writes in the row's
// data attribute, so both sides trim and convert the text in the same way.
struct Option {
    std::string value;  // UTF-8, not yet escaped
    std::string label;  // UTF-8, not yet escaped
};

// The distinct values of a field over the projects, in the order a list box sorts.
std::vector<Option> fieldOptions(const DataSet& data, int n) {
    std::set<std::string> seen;
    std::vector<std::string> values;
    for (int p = 1; p <= data.projectCount; ++p) {
        std::string value(trimBlanks(data.project(p).field(n)));
        // Duplicates are found by exact bytes after trimming, so two spellings that differ in case
        // stay two options. Blank fields give no option.
        if (!value.empty() && seen.insert(value).second) values.push_back(value);
    }
    std::sort(values.begin(), values.end(), textBefore);
    std::vector<Option> options;
    // Converted after the sort, because textBefore is given the text as the data set holds it.
    for (const std::string& value : values)
        options.push_back({utf8(value), utf8(value)});
    return options;
}

// Keeps the order of the division table instead of sorting. Divisions that share a name become one
// option, since the rows carry the name and not the index.
std::vector<Option> divisionOptions(const DataSet& data) {
    std::vector<Option> options;
    for (int d = 1; d <= data.divisionCount(); ++d) {
        std::string name = utf8(trimBlanks(data.division(d).name));
        if (std::none_of(options.begin(), options.end(),
                         [&](const Option& option) { return option.value == name; }))
            options.push_back({name, name});
    }
    return options;
}

// Offers the fund sources that some project's rows use, in table order. The value is the code, as
// in data-funds; a code A1 described as Bridge is labelled "A1 - Bridge", and one without a
// description shows the code alone.
std::vector<Option> fundSourceOptions(const SiteContext& site) {
    // Marks by table position, from 1; entry 0 stays unused.
    std::vector<bool> used(site.data.fundSources.size() + 1);
    for (const ProjectFigures& figures : site.figures) {
        for (int f : figures.fundSources)
            used[static_cast<std::size_t>(f)] = true;
    }
    std::vector<Option> options;
    for (std::size_t f = 1; f < used.size(); ++f) {
        if (!used[f]) continue;
        const FundSource& source = site.data.fundSource(static_cast<int>(f));
        std::string code = utf8(trimBlanks(source.code));
        std::string description = utf8(trimBlanks(source.description));
        options.push_back({code, description.empty() ? code : code + " - " + description});
    }
    return options;
}

// Gathers the phase codes in use, then moves them out of `codes` in the order of the phase table.
// What is left at the end are codes the table lacks, in the order first met.
std::vector<Option> phaseOptions(const SiteContext& site) {
    std::vector<std::string> codes;
    for (const ProjectFigures& figures : site.figures) {
        for (const std::string& code : figures.phases) {
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
    }
    std::vector<Option> options;
    // The phase table's order first, then any code it does not hold.
    for (const Phase& phase : site.data.phases) {
        std::string code(trimBlanks(phase.code));
        auto found = std::find(codes.begin(), codes.end(), code);
        if (found == codes.end()) continue;
        // Erasing the code also means that a second table entry with the same code adds no second
        // option.
        codes.erase(found);
        std::string name = utf8(trimBlanks(phase.listingName));
        options.push_back({utf8(code), name.empty() ? utf8(code) : name + " (" + utf8(code) + ")"});
    }
    for (const std::string& code : codes)
        options.push_back({utf8(code), utf8(code)});
    return options;
}

// The value is the year column's number, as in data-years, and the label is its heading, so a
// change of heading does not touch the filtering.
std::vector<Option> yearOptions(const DataSet& data) {
    std::vector<Option> options;
    for (int c = FirstProgramYear; c <= LastProgramYear; ++c)
        options.push_back({std::to_string(c), utf8(yearHeading(data, c))});
    return options;
}

// The id and the label go in as they stand, so they must be valid HTML already; the options are
// escaped here. The first option has an empty value and stands for no filter.
void selectField(std::string& out, std::string_view id, std::string_view label,
                 const std::vector<Option>& options) {
    out += "<div class=\"field\"><label for=\"";
    out += id;
    out += "\">";
    out += label;
    out += "</label>\n<select id=\"";
    out += id;
    out += "\">\n<option value=\"\">All</option>\n";
    for (const Option& option : options) {
        out += "<option value=\"";
        appendEscapedUtf8(out, option.value);
        out += "\">";
        appendEscapedUtf8(out, option.label);
        out += "</option>\n";
    }
    out += "</select></div>\n";
}

// Writes the form with its `hidden` attribute set. Each list is built from the same source as the
// matching attribute in projectRow, so a change to one side needs the same change on the other.
void filterForm(std::string& out, const SiteContext& site) {
    const DataSet& data = site.data;
    out +=
        "<form id=\"filters\" class=\"filters\" hidden>\n"
        "<div class=\"field field-wide\"><label for=\"filter-text\">Search TIP number, PIN or "
        "description</label>\n<input type=\"search\" id=\"filter-text\" autocomplete=\"off\" "
        "spellcheck=\"false\"></div>\n<div class=\"filter-grid\">\n";
    selectField(out, "filter-division", "Division", divisionOptions(data));
    selectField(out, "filter-municipality", "Municipality",
                fieldOptions(data, field::municipality));
    selectField(out, "filter-jurisdiction", "Jurisdiction",
                fieldOptions(data, field::jurisdiction));
    selectField(out, "filter-fund", "Fund source", fundSourceOptions(site));
    selectField(out, "filter-type", "Project type", fieldOptions(data, field::projectType));
    selectField(out, "filter-phase", "Phase", phaseOptions(site));
    selectField(out, "filter-year", "Funded in program year", yearOptions(data));
    out +=
        "</div>\n<div class=\"filter-actions\">\n<div class=\"check\"><input type=\"checkbox\" "
        "id=\"filter-federal\"><label for=\"filter-federal\">Federal funds only</label></div>\n"
        "<button type=\"button\" id=\"filter-clear\">Clear filters</button>\n</div>\n</form>\n";
}

// "|a|b|": a list the script looks a value up in by "|value|".
void listAttribute(std::string& out, std::string_view name, const std::vector<std::string>& items) {
    out += ' ';
    out += name;
    // The opening bar is written for an empty list too, which gives "|". Items 2 and 4 give
    // "|2|4|", and the bars on both sides keep a search for "|2|" from matching an item such as
    // 12.
    out += "=\"|";
    for (const std::string& item : items) {
        appendEscapedUtf8(out, item);
        out += '|';
    }
    out += '"';
}

// Takes text in the data's code page, then trims, converts and escapes it. Text that is UTF-8
// already must go through appendEscapedUtf8 instead, or it would be converted twice.
void attribute(std::string& out, std::string_view name, std::string_view codePageValue) {
    out += ' ';
    out += name;
    out += "=\"";
    appendText(out, trimBlanks(codePageValue));
    out += '"';
}

// The table shows the start of each description, ended at a blank: the project's page
// and the search have the rest.
constexpr std::size_t DescriptionStart = 90;

// Cuts while the text is still in the code page, before appendText converts it, so the cut cannot
// fall inside a UTF-8 sequence.
std::string_view descriptionStart(std::string_view description) {
    if (description.size() <= DescriptionStart) return description;
    // Looks backwards from index 90, so a blank exactly there keeps 90 full bytes. If the last
    // blank before that is at 84, the first 84 bytes stay; with no blank at all the text is cut at
    // 90.
    std::size_t end = description.rfind(' ', DescriptionStart);
    std::string_view start =
        trimBlanks(description.substr(0, end == std::string_view::npos ? DescriptionStart : end));
    // Punctuation left at the cut would stand right before the ellipsis that projectRow adds.
    while (!start.empty() && (start.back() == ',' || start.back() == ';' || start.back() == ':'))
        start.remove_suffix(1);
    return start;
}

// Writes one table row: first the data attributes, then the visible cells. The fund codes and the
// total are worked out once and used in both places, so what is shown and what is filtered agree.
void projectRow(std::string& out, const SiteContext& site, int p) {
    const Project& project = site.data.project(p);
    const ProjectFigures& figures = site.figuresOf(p);
    std::vector<std::string> funds;
    for (int f : figures.fundSources)
        funds.push_back(utf8(trimBlanks(site.data.fundSource(f).code)));
    std::vector<std::string> phases;
    for (const std::string& code : figures.phases)
        phases.push_back(utf8(code));
    std::vector<std::string> years;
    for (int c : figures.fundedYears)
        years.push_back(std::to_string(c));
    std::string total = millions(figures.programYears.exact());
    std::string description = descriptionWords(project);

    out += "<tr";
    attribute(out, "data-tip", project.tipNumber());
    attribute(out, "data-division", divisionName(site.data, project));
    attribute(out, "data-municipality", project.field(field::municipality));
    attribute(out, "data-jurisdiction", project.field(field::jurisdiction));
    attribute(out, "data-type", project.field(field::projectType));
    listAttribute(out, "data-funds", funds);
    listAttribute(out, "data-phases", phases);
    listAttribute(out, "data-years", years);
    // Written as 1 or 0 for every row, so the attribute is never absent.
    out += figures.federal ? " data-federal=\"1\"" : " data-federal=\"0\"";
    out += " data-total=\"";
    // The attribute holds the total without the commas between groups, so that it reads as a plain
    // number: "1,234.500" becomes "1234.500".
    std::string plain = total;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    out += plain;
    out += '"';
    out += ">\n<th scope=\"row\"><a href=\"projects/";
    // The page name can differ from the TIP number, which is why the link uses `site.pages` and
    // the cell text the number itself.
    appendText(out, site.pages.nameOf(p));
    out += ".html\">";
    appendText(out, trimBlanks(project.tipNumber()));
    out += "</a></th><td>";
    appendText(out, divisionName(site.data, project));
    out += "</td><td>";
    appendText(out, trimBlanks(project.field(field::municipality)));
    out += "</td><td>";
    appendText(out, descriptionStart(description));
    // The same limit as in descriptionStart, so the ellipsis appears exactly when something was
    // cut off.
    if (description.size() > DescriptionStart) out += "\u2026";
    out += "</td><td>";
    appendText(out, trimBlanks(project.field(field::projectType)));
    out += "</td><td>";
    for (std::size_t k = 0; k < funds.size(); ++k) {
        if (k > 0) out += ", ";
        // The codes were converted by utf8() above, so here they need escaping alone.
        appendEscapedUtf8(out, funds[k]);
    }
    out += "</td><td class=\"num\">" + total + "</td></tr>\n";
}

// The heading is a button, so that sorting can be reached from the keyboard. The key and the label
// go in unescaped. Six of the keys used below are also names of data attributes of the rows;
// "description" has none.
void sortHeading(std::string& out, std::string_view key, std::string_view label, bool number) {
    out += number ? "<th scope=\"col\" class=\"num\">" : "<th scope=\"col\">";
    out += "<button type=\"button\" data-sort-key=\"";
    out += key;
    out += "\">";
    out += label;
    out += "<span class=\"sort-mark\" aria-hidden=\"true\"></span></button></th>";
}

}  // namespace

// Builds the page in one string, from top to bottom: frame, introduction, filters, count line,
// table. `span` is escaped once here and then used both in text and in an attribute.
std::string finderPage(const SiteContext& site) {
    const DataSet& data = site.data;
    std::string span = text(programYearSpan(data));
    PageFrame frame = site.frame("Projects", "", Section::Projects);
    // Has to be set before openPage, which writes the script element into the head.
    frame.withScript = true;
    std::string out;
    // An estimate that saves copying as the string grows, not a limit: 1000 projects reserve
    // 900,000 + 16,384 bytes.
    out.reserve(static_cast<std::size_t>(data.projectCount) * 900 + 16 * 1024);
    openPage(out, frame);
    out += "<h1>" + site.programTitle + "</h1>\n";
    out += "<p class=\"lead\">Every project of the program, with its funding in program years " +
           span +
           ". Choose filters or search to narrow the list; select a TIP number for the "
           "project's page.</p>\n";
    filterForm(out, site);
    // Adds the exact sums and formats once at the end, so that no rounded figures are added up.
    AmountSum total;
    for (const ProjectFigures& figures : site.figures)
        total += figures.programYears;
    // The count and the total are those of the whole program, which is right for the table as
    // written, before a filter is applied.
    out += "<p id=\"shown\" class=\"shown\" role=\"status\" data-span=\"" + span + "\">" +
           std::to_string(data.projectCount) + (data.projectCount == 1 ? " project" : " projects") +
           " shown, $" + millions(total.exact()) + " million in program years " + span + "</p>\n";
    out +=
        "<div class=\"table-scroll\" tabindex=\"0\" role=\"region\" "
        "aria-labelledby=\"table-caption\">\n<table id=\"project-table\" class=\"data\">\n"
        "<caption id=\"table-caption\">Projects and their funding in program years " +
        span + ", in millions of dollars</caption>\n<thead><tr>";
    sortHeading(out, "tip", "TIP Number", false);
    sortHeading(out, "division", "Division", false);
    sortHeading(out, "municipality", "Municipality", false);
    sortHeading(out, "description", "Description", false);
    sortHeading(out, "type", "Type", false);
    sortHeading(out, "funds", "Fund Sources", false);
    sortHeading(out, "total", "Total", true);
    out += "</tr></thead>\n<tbody>\n";
    // The rows come in the order of forEachByDivision, not by project number, so projectRow is
    // given each p and looks up its figures itself.
    data.forEachByDivision([&](int p) { projectRow(out, site, p); });
    out += "</tbody>\n</table>\n</div>\n";
    closePage(out, frame);
    return out;
}

}  // namespace tip::site
