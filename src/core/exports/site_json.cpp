// tip-data.json: the whole data set in one JSON file, its layout described in the
// README. Text is UTF-8; amounts are numbers in millions of dollars with three
// decimals, as the division files hold them.
#include <algorithm>
#include <cmath>

#include "exports/site_pages.h"
#include "exports/three_decimals.h"
#include "text/blanks.h"
#include "text/code_page.h"
#include "text/numbers.h"

namespace tip::site {
namespace {

// Turns the data set and a site context's figures into JSON text, and the finder's text into a
// script. The functions for each part append to one JsonWriter passed by reference, so the order
// of calls is the order of the output. Inside an object or array a value needs key() or element()
// before it, since those two write the commas and the value methods write none. One flag, first_,
// serves all levels of nesting: opening a bracket sets it, and closing one clears it, because the
// enclosing object or array then holds at least that value.
class JsonWriter {
  public:
    // Moves the buffer out, so this is the last call on a writer.
    std::string take() { return std::move(out_); }

    void raw(std::string_view text) { out_ += text; }

    // A string from the data's code page. Most of the data is ASCII, which is its own
    // UTF-8: only the rest is converted.
    void string(std::string_view bytes) {
        out_ += '"';
        bool ascii = std::none_of(bytes.begin(), bytes.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (ascii) {
            appendEscaped(bytes);
        } else {
            // Conversion comes before escaping: in UTF-8 the bytes of a longer character are all
            // 0x80 or above, so none of them can be taken for a quote or a backslash.
            appendEscaped(codePageToUtf8(bytes));
        }
        out_ += '"';
    }
    void trimmed(std::string_view bytes) { string(trimBlanks(bytes)); }

    // "name": with a comma before it unless it opens its object.
    JsonWriter& key(std::string_view name) {
        separate();
        out_ += '"';
        // The name goes in unescaped, so it must be plain text without quotes or backslashes, as
        // the names passed here are.
        out_ += name;
        out_ += "\":";
        first_ = false;
        return *this;
    }
    // Before an element of an array.
    void element() {
        separate();
        first_ = false;
    }
    void open(char bracket) {
        out_ += bracket;
        first_ = true;
    }
    void close(char bracket) {
        out_ += bracket;
        first_ = false;
    }
    // A number in whole thousandths, the amounts' own precision.
    void number(double value) { appendThousandths(out_, std::llround(value * 1000)); }
    void integer(long long value) { out_ += std::to_string(value); }
    void boolean(bool value) { out_ += value ? "true" : "false"; }

  private:
    // UTF-8 with the quote, the backslash and the control characters escaped; the runs
    // between them go in whole.
    void appendEscaped(std::string_view utf8) {
        // Start of the run not yet written. For a"b the quote at index 1 writes the run a, then
        // the escape, and moves this to 2; the append after the loop writes b.
        std::size_t plain = 0;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            out_.append(utf8, plain, i - plain);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += static_cast<char>(c);
            } else {
                static const char* const Hex = "0123456789abcdef";
                out_ += "\\u00";
                out_ += Hex[c >> 4];
                out_ += Hex[c & 15];
            }
            plain = i + 1;
        }
        out_.append(utf8, plain);
    }

    void separate() {
        // The line break belongs to the entry that follows, so an array without elements comes out
        // as its two brackets with nothing between.
        if (!first_) out_ += ',';
        out_ += '\n';
    }
    std::string out_;
    bool first_ = true;
};

void yearColumns(JsonWriter& json, const DataSet& data) {
    json.key("yearColumns").open('[');
    for (int c = 1; c <= YearColumnCount; ++c) {
        json.element();
        json.open('{');
        json.key("column").integer(c);
        json.key("heading").string(yearHeading(data, c));
        json.key("kind");
        // The kind goes by position alone: the first column, the last, and whatever lies between.
        if (c == 1)
            json.string("committed");
        else if (c == YearColumnCount)
            json.string("post");
        else
            json.string("program year");
        // Program years count from 1, so column 2 gives 1 and column 6 gives 5; the other columns
        // have no such key.
        if (c >= FirstProgramYear && c <= LastProgramYear)
            json.key("programYear").integer(c - FirstProgramYear + 1);
        json.close('}');
    }
    json.close(']');
}

void divisions(JsonWriter& json, const DataSet& data) {
    json.key("divisions").open('[');
    for (int d = 1; d <= data.divisionCount(); ++d) {
        const Division& division = data.division(d);
        json.element();
        json.open('{');
        json.key("number").integer(division.number);
        json.key("name").trimmed(division.name);
        json.key("tipPrefix").trimmed(division.tipPrefix);
        json.close('}');
    }
    json.close(']');
}

void fundSources(JsonWriter& json, const DataSet& data) {
    json.key("fundSources").open('[');
    for (const FundSource& source : data.fundSources) {
        json.element();
        json.open('{');
        json.key("code").trimmed(source.code);
        json.key("description").trimmed(source.description);
        json.key("federalSharePercent").integer(source.shares[0]);
        json.key("availableByProgramYear").open('[');
        for (const std::string& available : source.yearAvailable) {
            json.element();
            // A blank entry becomes null, so that a reader can tell "no figure given" from a
            // figure of zero. The entry keeps its place in the array either way.
            if (isAllBlank(available))
                json.raw("null");
            else
                json.number(toSingle(leadingNumber(available)));
        }
        json.close(']');
        json.close('}');
    }
    json.close(']');
}

void phases(JsonWriter& json, const DataSet& data) {
    json.key("phases").open('[');
    for (const Phase& phase : data.phases) {
        json.element();
        json.open('{');
        // Trimmed like the phase of a funding cell, so that a reader can match the two as equal
        // strings.
        json.key("code").trimmed(phase.code);
        json.key("name").trimmed(phase.listingName);
        json.close('}');
    }
    json.close(']');
}

// Key n - 1 belongs to project field n, so the order must follow the field numbers. Too few keys
// would still compile and leave null pointers at the end, which project() would then pass on as
// names.
constexpr std::array<const char*, ProjectFieldCount> FieldKeys = {
    "tipNumber",    "pin",
    "projectType",  "jurisdiction",
    "municipality", "responsibleAgency",
    "lettingDate",  "functionalClass",
    "length",       "planReference",
    "eap",          "airQuality",
    "planType1",    "planType2",
    "planType3",    "planType4",
    "tableGroup"};

void funding(JsonWriter& json, const SiteContext& site, const Project& project) {
    json.key("funding").open('[');
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        int f = site.sourceLookup.positionOf(row);
        json.element();
        json.open('{');
        json.key("fundSource");
        // A position of 0 means the row's fund source was not found; the row is still written,
        // with null for its source.
        if (f > 0)
            json.trimmed(site.data.fundSource(f).code);
        else
            json.raw("null");
        json.key("cells").open('[');
        for (int c = 1; c <= YearColumnCount; ++c) {
            const Amount& amount = row.amount(c);
            // As in funding.csv: a cell the grid shows empty is left out.
            if (amount.isEmpty() || amount.value() == 0) continue;
            json.element();
            json.open('{');
            // Since empty cells are left out, a cell's place in the array does not tell its year:
            // amounts in columns 2 and 5 give two cells, and only this number says which they are.
            json.key("column").integer(c);
            json.key("phase").trimmed(row.phase(c));
            json.key("amount").number(amount.value());
            // The number is there in either case; the text comes beside it only for an amount held
            // as text.
            if (amount.isText()) json.key("amountText").string(amount.textValue());
            json.close('}');
        }
        json.close(']');
        json.close('}');
    }
    json.close(']');
}

void project(JsonWriter& json, const SiteContext& site, int p) {
    const Project& project = site.data.project(p);
    const ProjectFigures& figures = site.figuresOf(p);
    json.element();
    json.open('{');
    for (int n = 1; n <= ProjectFieldCount; ++n)
        json.key(FieldKeys[static_cast<std::size_t>(n - 1)]).trimmed(project.field(n));
    json.key("division").string(divisionName(site.data, project));
    json.key("page").string("projects/" + site.pages.nameOf(p) + ".html");
    json.key("description").open('[');
    // Empty lines stay in as empty strings, because they part the paragraphs of a description.
    // Only trailing blanks go, so an indented line keeps its indent.
    for (int i = 1; i <= project.descriptionCount; ++i) {
        json.element();
        json.string(trimTrailingBlanks(project.descriptionLine(i)));
    }
    json.close(']');
    json.key("federalFunds").boolean(figures.federal);
    json.key("programYearsTotal").number(figures.programYears.exact());
    funding(json, site, project);
    json.key("amendments").open('[');
    for (std::string_view amendment : site.amendmentsOf(project)) {
        json.element();
        json.string(amendment);
    }
    json.close(']');
    json.close('}');
}

}  // namespace

void appendJsonString(std::string& out, std::string_view bytes) {
    // A fresh writer's string() writes no comma or line break, so exactly the quoted string is
    // added after what `out` already holds.
    JsonWriter json;
    json.string(bytes);
    out += json.take();
}

std::string finderText(const SiteContext& site) {
    std::string out =
        "// The text the finder searches, a string for each row of the project table in\n"
        "// the order of the page: the project's PIN and its description.\n"
        "window.tipFinderText = [";
    out.reserve(static_cast<std::size_t>(site.data.projectCount) * 400);
    bool first = true;
    // The strings carry no project number, so only their position ties them to the table's rows. A
    // project with neither PIN nor description must therefore still give a string, here a single
    // blank.
    site.data.forEachByDivision([&](int p) {
        const Project& project = site.data.project(p);
        out += first ? "\n" : ",\n";
        first = false;
        std::string text(trimBlanks(project.field(field::pin)));
        // Both parts are still code-page bytes when joined; they are converted and escaped
        // together.
        appendJsonString(out, text + " " + descriptionWords(project));
    });
    out += "\n];\n";
    return out;
}

std::string siteJson(const SiteContext& site) {
    const SiteSources& sources = site.sources;
    JsonWriter json;
    json.open('{');
    json.key("format").string("tip-site-data");
    json.key("version").integer(1);
    // A missing heading line gives an empty string, so the key is there in every file.
    json.key("agency").trimmed(sources.headingLines.size() > 0 ? sources.headingLines[0] : "");
    json.key("program").trimmed(sources.headingLines.size() > 1 ? sources.headingLines[1] : "");
    std::array<char, 24> when{};
    // Padded with zeros, as in 2026-12-18T09:05: 16 characters and the terminator, within the 24
    // of the buffer.
    std::snprintf(when.data(), when.size(), "%04d-%02d-%02dT%02d:%02d", sources.written.year,
                  sources.written.month, sources.written.day, sources.written.hour,
                  sources.written.minute);
    json.key("written").string(when.data());
    json.key("amountUnit").string("millions of dollars");
    yearColumns(json, site.data);
    divisions(json, site.data);
    fundSources(json, site.data);
    phases(json, site.data);
    json.key("projects").open('[');
    site.data.forEachByDivision([&](int p) { project(json, site, p); });
    json.close(']');
    // Written by hand instead of with close(), so that the last brace stands on its own line and
    // the file ends with a line break.
    json.raw("\n}\n");
    return json.take();
}

}  // namespace tip::site
