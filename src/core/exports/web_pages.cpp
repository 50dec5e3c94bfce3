#include "exports/web_pages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

#include "editing/sort_projects.h"
#include "exports/three_decimals.h"
#include "model/data_error.h"
#include "reports/date_stamp.h"
#include "storage/choice_list_files.h"
#include "storage/file_access.h"
#include "storage/reference_files.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/number_format.h"
#include "text/text_order.h"

namespace tip {
namespace {

// The entity that stands for an HTML special character.
// REQUIRES: `c` is one of &, <, > and ".
std::string_view htmlEntity(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return "&quot;";
    }
}

// Appends `text` HTML-escaped; the runs between special characters go in whole.
void appendEscapedHtml(std::string& out, std::string_view text) {
    std::size_t plain = 0;  // the first character not yet appended
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '&' && c != '<' && c != '>' && c != '"') continue;
        out += text.substr(plain, i - plain);
        out += htmlEntity(c);
        plain = i + 1;
    }
    out += text.substr(plain);
}

// A page being written: every line ended by CR LF. A line of fixed fragments and
// data is appended piece by piece (raw, escaped) and ended by line(), so that a
// thousand pages build no string for each piece.
class Page {
  public:
    // Room for a project page of full description and funding grid.
    Page() { text_.reserve(16 * 1024); }

    void line(std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces)
            text_ += piece;
        text_ += "\r\n";
    }
    void line(std::string_view text) { line({text}); }
    Page& raw(std::string_view text) {
        text_ += text;
        return *this;
    }
    Page& escaped(std::string_view text) {
        appendEscapedHtml(text_, text);
        return *this;
    }
    // The text so far, for a writer that appends to it.
    std::string& text() { return text_; }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// An amount, or a sum of amounts worked out in double, as formatWebAmount writes it.
template <typename Number>
void appendWebAmount(std::string& out, Number value) {
    if (value == 0)
        out += '0';
    else
        appendThreeDecimals(out, value);
}

constexpr std::string_view FoldedLabel = " ";

// Every page ends with the link to the home page.
void pageFooter(Page& page) {
    page.line("<br><br>");
    page.line("<HR>");
    page.line("<br><br>");
    page.line("<A HREF= ../kesl.htm><font size=4> <B>KESL Home Page</A></B>");
    page.line("</Html>");
}

// The maps directory is named after the committed column's year: the last two
// characters of its heading.
void mapsLink(Page& page, const DataSet& data) {
    std::string_view heading = data.yearHeading(1);
    std::string_view lastTwo = heading.size() > 2 ? heading.substr(heading.size() - 2) : heading;
    page.raw("<A href=../tipdoc")
        .escaped(trimBlanks(lastTwo))
        .line("/tipmap.htm><b>Clickable Maps</A></B>");
}

void headingBlock(Page& page, const DataSet& data, const Project& project,
                  const std::vector<Amendment>& amendments) {
    page.line("<HTML>");
    page.raw("<center><H2>Information for TIP Project Number ")
        .escaped(project.tipNumber())
        .line("</H2></center>");
    page.line("<center>All funds are in millions of dollars.</center>");
    std::string texts;
    for (const Amendment& amendment : amendments) {
        if (trimBlanks(amendment.tipNumber) != trimBlanks(project.tipNumber())) continue;
        texts += (texts.empty() ? "" : " and ") + escapeHtml(amendment.text);
    }
    if (!texts.empty()) {
        page.line({"<center>This listing includes the amendment for this project of ", texts,
                   ".</center>"});
    }
    page.line("<BR>");
    page.line("<B>Go To <A href=LISTINGS.HTM>Project Listings</A> Or ");
    mapsLink(page, data);
    page.line("<BR><BR>");
}

// The caption table that opens each block of a project page.
void caption(Page& page, std::string_view width, std::string_view text) {
    page.line({"<Table border cellspacing=1 cellpadding=9 width=", width, " ALIGN=CENTER>"});
    page.line({"<TR><td width=", width, " valign=bottom ALIGN=CENTER>"});
    page.line(text);
    page.line("</tr>");
    page.line("</table>");
}

void descriptionBlock(Page& page, const DataSet& data, const Project& project,
                      const LinkTargets& targets) {
    caption(page, "100%", "<P><B><fontsize=2>Project Description</font>");
    page.line("<Table border cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>");
    page.line("<TR><td width=100% valign=bottom ALIGN=left>");
    page.line("<P>");
    for (int i = 1; i <= project.descriptionCount; ++i) {
        const std::string& text = project.descriptionLine(i);
        if (text.empty()) {
            page.line("<P>");
            page.line("<fontsize=2> </font>");
        } else {
            appendLinkedLine(page.text(), data, targets, text);
        }
    }
    page.line("</font>");
    page.line("</TR>");
    page.line("</TABLE>");
}

void fundingBlock(Page& page, const DataSet& data, const Project& project) {
    page.line("<BR><BR><BR>");
    caption(page, "100%", "<P><B><fontsize=2>Funding by Federal Fiscal Year (10/1 to 9/30)</font>");
    page.line("<Table border=1 cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>");
    page.line("<TR><td width=16% valign=bottom>");
    page.line("<P><B><fontsize=2>Fund Source</font></B>");
    for (int c = 1; c <= YearColumnCount; ++c) {
        page.line("<td width=12% valign=bottom ALIGN=CENTER>");
        page.raw("<P><B><fontsize=2>").escaped(yearColumnHeading(data, c)).line("</font></B>");
    }
    page.line("</TR>");
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        // A view of the table's own code: the two branches of a ?: with "" would make a
        // temporary copy for it to dangle on.
        std::string_view code;
        if (row.fundSourceIndex > 0) code = data.fundSource(row.fundSourceIndex).code;
        page.line("<TR><td width=16% valign=bottom>");
        page.raw("<P><H5>").escaped(code).line("</font>");
        for (int c = 1; c <= YearColumnCount; ++c) {
            float amount = row.amount(c).value();
            bool funded = !(amount < 0.001f);
            page.line(funded ? "<td width=12% valign=bottom align=center>"
                             : "<td width=12% valign=bottom align=Center>");
            page.raw("<P><H5>");
            if (funded)
                appendWebAmount(page.text(), amount);
            else
                page.raw("0");
            page.raw(" ").escaped(row.phase(c)).line("</font>");
        }
    }
    page.line("</TR>");
    page.line("</TABLE>");
}

// The sums of one project by phase: five program years and, with the committed
// column, six; the post column counts in neither. A phase whose totals label is a
// single blank adds into the phase its totals code names.
struct PhaseTotals {
    std::vector<AmountSum> five;
    std::vector<AmountSum> six;
    AmountSum grandFive;
    AmountSum grandSix;
};

// A cell of the committed column or a program year with an amount above 0: the only
// cells that add into the totals.
struct CountedCell {
    std::size_t phase = 0;  // firstPhaseOf its phase code
    int column = 0;
    AmountSum amount;
};

// The position of the first phase with the code `code`; the number of phases when
// none has it. A phase's code is the code of a cell exactly when this position is
// the same for both, so that matching cells to phases compares numbers.
std::size_t firstPhaseOf(const DataSet& data, std::string_view code) {
    std::size_t j = 0;
    while (j < data.phases.size() && data.phases[j].code != code)
        ++j;
    return j;
}

PhaseTotals phaseTotals(const DataSet& data, const Project& project) {
    // The counted cells in the order the sums take them, by column and then row, so
    // that each phase looks only at these.
    std::array<CountedCell, 6 * MaxFundingRows> cells;
    std::size_t cellCount = 0;
    for (int c = 1; c <= 6; ++c) {
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            float amount = row.amount(c).value();
            if (!(amount > 0)) continue;
            CountedCell& cell = cells[cellCount++];
            cell.phase = firstPhaseOf(data, row.phase(c));
            cell.column = c;
            cell.amount.add(amount);
        }
    }
    std::size_t count = data.phases.size();
    PhaseTotals totals;
    totals.five.resize(count);
    totals.six.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Phase& phase = data.phases[i];
        std::size_t target = i;
        if (phase.totalsLabel == FoldedLabel) {
            for (std::size_t j = 0; j < count; ++j) {
                if (data.phases[j].code == phase.totalsCode) {
                    target = j;
                    break;
                }
            }
        }
        std::size_t code = firstPhaseOf(data, phase.code);
        for (std::size_t k = 0; k < cellCount; ++k) {
            const CountedCell& cell = cells[k];
            if (cell.phase != code) continue;
            totals.six[target] += cell.amount;
            totals.grandSix += cell.amount;
            if (cell.column >= 2) {
                totals.five[target] += cell.amount;
                totals.grandFive += cell.amount;
            }
        }
    }
    return totals;
}

void totalsRow(Page& page, std::string_view labelLine, const AmountSum& five,
               const AmountSum& six) {
    page.line("<TR><td width=25% valign=bottom align=left>");
    page.line(labelLine);
    page.line("<td width=20% valign=bottom align=center>");
    page.raw("<P><H5>");
    appendWebAmount(page.text(), five.exact());
    page.line("</font>");
    page.line("<td width=20% valign=bottom align=center>");
    page.raw("<P><H5>");
    appendWebAmount(page.text(), six.exact());
    page.line("</font></TR>");
}

void totalsBlock(Page& page, const DataSet& data, const Project& project) {
    page.line("<BR><BR><BR>");
    caption(page, "65%", "<P><B><H5>Funding Totals by Phase");
    page.line("<Table border=1 cellspacing=1 cellpadding=9 width=65% ALIGN=CENTER>");
    page.line("<TR><td width=25% valign=bottom align=left>");
    page.line("<P><B><H5>Phase</font></B>");
    page.line("<td width=20% valign=bottom align=center>");
    page.line("<P><B><H5>Five-Year Funding</font></B>");
    page.line("<td width=20% valign=bottom align=center>");
    page.line("<P><B><H5>Six-Year Funding</font></B>");
    PhaseTotals totals = phaseTotals(data, project);
    for (std::size_t i = 0; i < data.phases.size(); ++i) {
        const Phase& phase = data.phases[i];
        if (!(totals.six[i].value() > 0 || totals.five[i].value() > 0) ||
            phase.totalsLabel == FoldedLabel)
            continue;
        totalsRow(page, "<P><b><H5>" + escapeHtml(phase.totalsLabel) + "</B>", totals.five[i],
                  totals.six[i]);
    }
    totalsRow(page, "<P><B><H5>Total</font></B>", totals.grandFive, totals.grandSix);
    page.line("</TABLE>");
}

void otherInformationBlock(Page& page, const DataSet& data, const Project& project) {
    page.line("<BR><BR><BR>");
    caption(page, "100%", "<P><B><fontsize=2>Other Information</font>");
    page.line("<Table border=1 cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>");
    for (int r = 1; r <= 6; ++r) {
        for (int n : {r, r + 6}) {
            page.line(n == r ? "<TR><td width=50% valign=bottom>" : "<td width=50% valign=bottom>");
            page.raw("<P><B><fontsize=2>").escaped(data.fieldLabel(n)).line("</font></B>");
            const std::string& value = project.field(n);
            page.raw("<fontsize=2>");
            if (value.empty())
                page.raw("NA");
            else
                page.escaped(value);
            page.line("</font>");
        }
        page.line("</TR>");
    }
    page.line("</TABLE>");
}

// An index page: the table of TIP number, PIN and the start of the description,
// one row a project in the given order.
std::string indexPage(const DataSet& data, std::string_view title, const std::vector<int>& order) {
    Page page;
    page.line("<HTML>");
    page.line({"<center><H2>", title, "</H2></center>"});
    page.line("<br>");
    page.line("<Table border=1 cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>");
    page.line("<TR><td width=10% valign=bottom>");
    page.line("<P><B><fontsize=2>TIP Number</font></B>");
    page.line("<td width=10% valign=bottom>");
    page.line("<P><B><fontsize=2>PIN</font></B>");
    page.line("<td width=80% valign=bottom>");
    page.line("<P><B><fontsize=2>Truncated Description</font></B>");
    page.line("</TR>");
    for (int p : order) {
        const Project& project = data.project(p);
        const std::string& tip = project.tipNumber();
        // A row links only to a page that the run writes.
        bool linked = isPageName(tip);
        auto opening = [&] {
            page.raw("<B>");
            if (linked) page.raw("<A href=\"").escaped(tip).raw(".HTM\">");
        };
        std::string_view closing = linked ? "</A></B><BR>" : "</B><BR>";
        page.line("<TR><td width=10% valign=bottom>");
        opening();
        page.escaped(tip).line(closing);
        page.line("<td width=10% valign=bottom>");
        page.raw("<P><B><fontsize=2>").escaped(project.field(field::pin)).line("</font></B>");
        page.line("<td width=80% valign=bottom>");
        // The start of the description: its first two lines joined by a blank.
        opening();
        if (project.descriptionCount > 0) page.escaped(project.descriptionLine(1));
        if (project.descriptionCount > 1) page.raw(" ").escaped(project.descriptionLine(2));
        page.line(closing);
        page.line("</TR>");
    }
    page.line("</TABLE>");
    page.line("<HR>");
    pageFooter(page);
    return page.take();
}

}  // namespace

std::string formatWebAmount(float value) {
    std::string text;
    appendWebAmount(text, value);
    return text;
}

std::string escapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    appendEscapedHtml(escaped, text);
    return escaped;
}

bool isPageName(std::string_view tipNumber) {
    if (tipNumber.empty() || tipNumber.front() == '.') return false;
    bool fileName = std::all_of(tipNumber.begin(), tipNumber.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 128 && (std::isalnum(u) || c == '-' || c == '_' || c == '.');
    });
    if (!fileName) return false;
    // A project page of one of these names would replace the entry page or an index
    // page, also where file names ignore the letter case.
    std::string upper(tipNumber);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper != "LISTINGS" && upper != "SORTTIP" && upper != "SORTPIN";
}

LinkTargets::LinkTargets(const DataSet& data) {
    // The page is named after the TIP number as stored, so a number with blanks around
    // it has none, though a mention of it is looked up without them.
    for (int p = 1; p <= data.projectCount; ++p) {
        const std::string& tip = data.project(p).tipNumber();
        if (isPageName(tip)) tipNumbers_.emplace(tip);
    }
    for (int d = 1; d <= data.divisionCount(); ++d) {
        const std::string& prefix = data.division(d).tipPrefix;
        if (prefix.empty()) {
            anyStart_ = true;
        } else {
            prefixStarts_[static_cast<unsigned char>(prefix[0])] = true;
        }
    }
}

bool LinkTargets::contains(std::string_view tipNumber) const {
    return tipNumbers_.find(trimBlanks(tipNumber)) != tipNumbers_.end();
}

bool LinkTargets::mayStartTipNumber(char c) const {
    return anyStart_ || prefixStarts_[static_cast<unsigned char>(c)];
}

std::string linkTipReferences(const DataSet& data, std::string_view line) {
    return linkTipReferences(data, LinkTargets(data), line);
}

std::string linkTipReferences(const DataSet& data, const LinkTargets& targets,
                              std::string_view line) {
    std::string out;
    appendLinkedLine(out, data, targets, line);
    return out;
}

void appendLinkedLine(std::string& out, const DataSet& data, const LinkTargets& targets,
                      std::string_view line) {
    out += "<fontsize=2> ";
    std::size_t written = 0;  // the first character of the line not yet written
    bool linked = false;
    for (std::size_t s = 0; s < line.size(); ++s) {
        if (s > 0 && line[s - 1] != ' ' && line[s - 1] != '\r') continue;
        // A link already written may not be written over.
        if (s < written) continue;
        if (!targets.mayStartTipNumber(line[s])) continue;
        for (int d = 1; d <= data.divisionCount(); ++d) {
            const std::string& prefix = data.division(d).tipPrefix;
            if (!prefix.empty() && line[s] != prefix[0]) continue;
            if (line.substr(s, prefix.size()) != prefix) continue;
            std::size_t digit = s + prefix.size();
            if (digit >= line.size() || !std::isdigit(static_cast<unsigned char>(line[digit])))
                continue;
            // A TIP number that ends the line is no candidate.
            std::size_t end = line.find_first_of(" .,", digit);
            if (end == std::string_view::npos) continue;
            std::size_t from = s == 0 ? 0 : s - 1;
            std::string_view candidate = line.substr(from, end - from);
            if (!targets.contains(candidate)) continue;
            appendEscapedHtml(out, line.substr(written, s - written));
            out += "<B><A href=";
            appendEscapedHtml(out, candidate);
            out += ".HTM>";
            appendEscapedHtml(out, candidate);
            out += "</A></B>\r\n";
            written = end;
            linked = true;
            break;  // one link from one starting place
        }
    }
    appendEscapedHtml(out, line.substr(linked ? written : 0));
    out += "</font>\r\n";
}

std::string listingsPage(const DataSet& data, const DateTime& today) {
    Page page;
    page.line("<HTML>");
    page.line("<center><H2>TIP Project Listings</H2></center>");
    page.line({"<center><H4>As of ", dateStamp(today, true, false), "</H4></center><br>"});
    page.line("<Table border=0 cellspacing=1 cellpadding=9 width=100% ALIGN=CENTER>");
    page.line("<TR>");
    page.line("<td width=33% valign=bottom align=center>");
    page.line("<B><FONT SIZE=4><A HREF=SORTTIP.HTM>By TIP Number</B></FONT></td>");
    page.line("<td width=33% valign=bottom align=center>");
    page.line("<B><FONT SIZE=4><A HREF=SORTPIN.HTM>By PIN</B></FONT></td>");
    page.line("<td width=33% valign=bottom align=center>");
    page.line("<FONT SIZE=4>");
    mapsLink(page, data);
    page.line("</FONT></td>");
    page.line("</TR></TABLE>");
    pageFooter(page);
    return page.take();
}

std::string projectPage(const DataSet& data, int p, const std::vector<Amendment>& amendments) {
    return projectPage(data, p, amendments, LinkTargets(data));
}

std::string projectPage(const DataSet& data, int p, const std::vector<Amendment>& amendments,
                        const LinkTargets& targets) {
    const Project& project = data.project(p);
    Page page;
    headingBlock(page, data, project, amendments);
    descriptionBlock(page, data, project, targets);
    fundingBlock(page, data, project);
    totalsBlock(page, data, project);
    otherInformationBlock(page, data, project);
    pageFooter(page);
    return page.take();
}

std::string tipOrderPage(const DataSet& data) {
    std::vector<int> order(data.projectOrder.begin(),
                           data.projectOrder.begin() + data.projectCount);
    return indexPage(data, "List of TIP Projects in TIP Order", order);
}

std::string pinOrderPage(const DataSet& data) {
    // PINs in list-box order; equal PINs (the empty ones first among them) keep the
    // order of the projects' slots.
    std::vector<int> order(static_cast<std::size_t>(data.projectCount));
    for (int p = 1; p <= data.projectCount; ++p)
        nth(order, p) = p;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return textBefore(data.project(a).field(field::pin), data.project(b).field(field::pin));
    });
    return indexPage(data, "List of TIP Projects in NYSDOT PIN Order", order);
}

std::string withoutPageMessage(const std::vector<std::string>& tipNumbers) {
    std::string list;
    for (const std::string& tip : tipNumbers)
        list += (list.empty() ? "'" : ", '") + tip + "'";
    return "These TIP numbers cannot name a file, so their projects have no web page: " + list +
           ".  Give them TIP numbers of letters, digits and hyphens only.";
}

void sortForWebPages(DataSet& data) {
    sortProjects(data, DivisionMarks::Keep);
}

WebPagesResult buildWebPages(DataSet& data, const Environment& environment,
                             const std::function<void(int done, int total)>& pageWritten) {
    sortForWebPages(data);
    WebPagesResult result;
    std::vector<Amendment> amendments;
    try {
        amendments = readAmendmentFile(environment.dataDirectory);
    } catch (const DataError& e) {
        result.error = e.what();
        return result;
    }

    auto directory = environment.programDirectory / "tiplist";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        result.error = "The directory '" + directory.string() +
                       "' for the web pages could not be made: " + error.message() + ".";
        return result;
    }
    DirectoryWriter writer(directory);
    auto write = [&](const std::string& name, const std::string& bytes) {
        WriteStatus status = writer.overwrite(name, bytes);
        result.error = status.error;
        return status.ok();
    };
    if (!write("LISTINGS.HTM", listingsPage(data, environment.now()))) return result;
    LinkTargets targets(data);
    for (int p = 1; p <= data.projectCount; ++p) {
        const std::string& tip = data.project(p).tipNumber();
        if (isPageName(tip)) {
            if (!write(tip + ".HTM", projectPage(data, p, amendments, targets))) return result;
        } else {
            result.withoutPage.push_back(tip);
        }
        if (pageWritten) pageWritten(p, data.projectCount);
    }
    if (write("SORTTIP.HTM", tipOrderPage(data))) write("SORTPIN.HTM", pinOrderPage(data));
    return result;
}

}  // namespace tip
