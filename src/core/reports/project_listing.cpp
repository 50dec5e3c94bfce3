/*
 * Turns a data set into the printer bytes of the project listing. A single pass visits the
 * divisions and their projects in listing order, measures a project's block before drawing it, and
 * starts a new page when the block would not fit. Lines are composed in a PrintLine and appended
 * to one output string, with the font in force carried from line to line. Pages outside the
 * selection go through the same layout with output switched off, so page breaks and numbers do not
 * change. Storing the phase codes as printed is a separate step that alters the data.
 */
#include "reports/project_listing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "model/huge_page_allocator.h"
#include "print/print_codes.h"
#include "print/print_line.h"
#include "reports/date_stamp.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/number_format.h"

namespace tip {
namespace {

// The column boundaries of the grid: the left edge, then stops 1 to 12.
constexpr int LeftEdge = 8;
// Stop 1 ends the TIP column, 2 the description, 3 the fund source, 4 the five-year total, 5 to 11
// the year columns and 12 the notes. Several of these columns also appear below as plain numbers,
// so moving a stop means changing those too.
constexpr std::array<int, 12> Stops = {19, 60, 73, 81, 90, 99, 108, 117, 126, 135, 144, 170};
constexpr int MaxLinesOnPage = 58;
// Columns 2 to 6 are the program years that the five-year totals add up; columns 1 and 7 stay out
// of them.
constexpr const char* ShortYearHeadings[] = {"Commit'd", "1st Year", "2nd Year", "3rd Year",
                                             "4th Year", "5th Year", "  Post"};

int stop(int k) {
    return nth(Stops, k);
}
// The left boundary of year column k (1-7); its cell starts one column later.
int yearBoundary(int k) {
    // Column 1 begins at stop 4 (81), so its cell is 82 to 89. An argument of 8 gives 144, the
    // right edge of column 7.
    return stop(k + 3);
}

std::string trimmedText(std::string_view text) {
    return std::string(trimBlanks(text));
}

// The five-year column: "#0.000" from column 74, one column further right for values
// below 10. The totals are sums worked out in double, and shown from them.
void putFiveYearAmount(PrintLine& line, double value) {
    line.put(std::fabs(value) < 10 ? 75 : 74, formatMask(value, "#0.000"));
}

// A year cell: "##.000" from `column`, one column further right for values below 10
// and one more below 1 (a negative total is below both). Returns the column just
// after the amount. An amount is a single, a total a sum worked out in double.
template <typename Number>
int putYearAmount(PrintLine& line, int column, Number value) {
    // From column 82, an amount of 12.5 starts at 82, 2.5 at 83 and 0.5 at 84, which keeps the
    // decimal points in one column.
    int start = column + (value < 1 ? 2 : value < 10 ? 1 : 0);
    std::string text = formatMask(value, "##.000");
    line.put(start, text);
    return start + static_cast<int>(text.size());
}

// │ at the left edge and at every stop.
void borders(PrintLine& line) {
    line.rule(LeftEdge, pc8::vertical);
    for (int s : Stops)
        line.rule(s, pc8::vertical);
}

// A full-width rule: `left` at 8, `fill` across, `right` at 170, `tee` at stops 1-11.
void fullRule(PrintLine& line, char left, char fill, char right, char tee) {
    line.rule(LeftEdge, left);
    line.rule(LeftEdge + 1, 169, fill);
    line.rule(170, right);
    // The tees go down after the fill, because a later piece overwrites an earlier one in the same
    // column.
    for (int k = 1; k <= 11; ++k)
        line.rule(stop(k), tee);
}

bool startsLowerCase(const std::string& code) {
    return !code.empty() && code[0] >= 'a' && code[0] <= 'z';
}

// A phase code as the listing prints it: one whose first character is a lower-case
// letter prints as that letter in capital alone, as capitalisePhaseCodes leaves it.
std::string_view listedPhase(const std::string& code) {
    static constexpr std::string_view Capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The result is a view of `code` or of the static table, so `code` must outlive it. "cn" gives
    // "C"; "CN" comes back whole.
    if (!startsLowerCase(code)) return code;
    return Capitals.substr(static_cast<std::size_t>(code[0] - 'a'), 1);
}

// Whether a listing of `subset` (none: every project) prints `project`.
bool printsProject(const std::optional<std::vector<std::string>>& subset, const Project& project) {
    return !subset ||
           std::find(subset->begin(), subset->end(), project.tipNumber()) != subset->end();
}

// Writes one listing and is then spent, since run moves the output string away. It holds
// references to its three arguments, which must outlive it.
class ListingWriter {
  public:
    ListingWriter(const DataSet& data, const ListingJob& job, const ListingHeadings& headings)
        : data_(data), job_(job), headings_(headings) {}

    ListingOutput run();

  private:
    // Output.
    void emit(const std::string& bytes) {
        if (printing_) out_ += bytes;
    }
    void openOutput(bool discard);
    void write(const PrintLine& line) {
        static const std::string nextLine = advanceCodes(6);
        // appendTo leaves the paper where it is; the advance after it moves to the next line. A
        // dropped page leaves the font state alone, as none of its bytes are kept.
        if (printing_) line.appendTo(out_, font_, fontKnown_);
        emit(nextLine);
    }
    void endJob();
    void newPage();
    PageGate gate() const;
    bool selecting() const;

    // The listing.
    void header();
    void gridHeading();
    void writeGridHeading();
    void block(const Project& project, const std::vector<std::string>& phases);
    void bottomRule();
    std::string heading(int n) const {
        return n <= static_cast<int>(headings_.lines.size()) ? nth(headings_.lines, n)
                                                             : std::string();
    }
    void centred(PrintLine& line, const std::string& text) {
        line.put(centredColumn(static_cast<int>(text.size()), 9, 169), text);
    }

    const DataSet& data_;
    const ListingJob& job_;
    const ListingHeadings& headings_;
    std::string out_;
    bool printing_ = true;
    bool resetSent_ = false;
    PrintFont font_ = PrintFont::Pitch16;
    bool fontKnown_ = false;
    // Set by endJob. After newPage, run tests it before drawing anything more.
    bool jobEnded_ = false;
    int pageNumber_ = 0;
    int lineCount_ = 0;
    std::string stamp_;
    std::string divisionName_;
    PrintLine blockLine_;
    // The grid heading's bytes and the font they leave in force, worked out once for
    // each font state the heading may start in (the three fonts, or none known).
    struct GridHeadingBytes {
        std::string bytes;
        PrintFont font = PrintFont::Pitch16;
        bool fontKnown = false;
    };
    std::array<std::optional<GridHeadingBytes>, 4> gridHeadings_;
};

void ListingWriter::openOutput(bool discard) {
    printing_ = !discard;
    // The printer's font is not known after the output was switched.
    fontKnown_ = false;
    if (!resetSent_) {
        // The escape is a literal of its own because E is a hexadecimal digit: joined to it, E
        // would be read as part of the escape.
        emit(std::string("\x1b") + "E\r\n");
        resetSent_ = true;
    }
    emit(listingOpeningCodes(false));
}

void ListingWriter::endJob() {
    emit(formFeedCodes());
    jobEnded_ = true;
}

// A page that goes to the output is complete: its form feed goes where the page went,
// before the output is switched for the next page.
PageGate ListingWriter::gate() const {
    // A start page overrides the page range. With startPage 5, pages 1 to 4 are only formatted and
    // page 5 onwards prints; this branch never ends the job, which only pageGate can do.
    if (job_.startPage > 0)
        return pageNumber_ < job_.startPage ? PageGate::Format : PageGate::Print;
    return job_.settings.individualPages ? pageGate(job_.pages, pageNumber_) : PageGate::Print;
}

bool ListingWriter::selecting() const {
    return job_.startPage > 0 || job_.settings.individualPages;
}

void ListingWriter::newPage() {
    // The number moves first because gate judges the new page, while the form feed below still
    // follows the setting of the page just finished. On EndJob no page is begun, so callers must
    // check jobEnded_.
    ++pageNumber_;
    PageGate gate = this->gate();
    if (gate == PageGate::EndJob) {
        endJob();
        return;
    }
    emit(formFeedCodes());
    if (selecting()) openOutput(gate == PageGate::Format);
    if (job_.pageStarted) job_.pageStarted(pageNumber_, printing_);
}

void ListingWriter::header() {
    // A fixed allowance, not a count of the lines below. Page 2 writes 13 (two advances, the title
    // line, the division name and nine grid rows) and page 3 writes 17 with its four extra
    // advances, yet both are charged 18.
    lineCount_ += 18;
    if (pageNumber_ != 1) {
        emit(advanceCodes(6));
        emit(advanceCodes(6));
    }
    if (pageNumber_ % 2 == 1) {
        for (int i = 0; i < 4; ++i)
            emit(advanceCodes(6));
    }
    std::string page = asNumber(pageNumber_);
    if (pageNumber_ == 1) {
        lineCount_ += 2;
        PrintLine first;
        if (job_.settings.showsDate()) first.put(9, stamp_);
        centred(first, heading(1));
        write(first);
        PrintLine second;
        centred(second, heading(2));
        write(second);
        if (!heading(3).empty()) {
            PrintLine third;
            centred(third, heading(3) + "  Page " + page);
            write(third);
        }
    } else {
        PrintLine line;
        if (job_.settings.showsDate()) line.put(9, stamp_);
        if (!heading(3).empty()) centred(line, heading(3) + " (Continued)  Page " + page);
        write(line);
    }
    PrintLine name;
    name.put(9, trimmedText(divisionName_));
    write(name);
    gridHeading();
}

// The grid heading is the same on every page; only its first font selection depends
// on the font in force before it.
void ListingWriter::gridHeading() {
    if (!printing_) return;
    std::optional<GridHeadingBytes>& cached =
        gridHeadings_[fontKnown_ ? static_cast<std::size_t>(font_) : 3];
    if (!cached) {
        // The page so far is moved aside so that the heading's bytes alone are cached; moving also
        // brings the reserved buffer back afterwards. The cache holds because the rows depend only
        // on data_ and the font state.
        std::string page = std::move(out_);
        out_.clear();
        writeGridHeading();
        cached = GridHeadingBytes{std::move(out_), font_, fontKnown_};
        out_ = std::move(page);
    }
    out_ += cached->bytes;
    // The cached bytes bypass write, so the font they end in is set here; the next line's font
    // selection depends on it.
    font_ = cached->font;
    fontKnown_ = cached->fontKnown;
}

void ListingWriter::writeGridHeading() {
    PrintLine row1;
    row1.rule(LeftEdge, pc8::topLeft);
    row1.rule(9, 169, pc8::horizontal);
    row1.rule(170, pc8::topRight);
    // Only boundaries that continue in row 2 get a tee; the dividers between the year columns
    // begin in row 5.
    for (int k : {1, 2, 3, 4, 11})
        row1.rule(stop(k), pc8::topTee);
    write(row1);

    auto bars = [](PrintLine& line, std::initializer_list<int> columns) {
        for (int c : columns)
            line.rule(c, pc8::vertical);
    };
    PrintLine row2;
    bars(row2, {8, 19, 60, 73, 81, 144, 170});
    row2.put(9, "  TIP #");
    row2.put(20, std::string(10, ' ') + "Project Description");
    write(row2);

    auto tipRule = [](PrintLine& line, char right) {
        line.rule(LeftEdge, pc8::leftTee);
        line.rule(9, 18, pc8::horizontal);
        line.rule(19, right);
    };
    PrintLine row3;
    tipRule(row3, pc8::rightTee);
    bars(row3, {60, 73, 81, 144, 170});
    write(row3);

    PrintLine row4;
    bars(row4, {8, 19, 60, 73, 81, 144, 170});
    row4.put(9, "PIN or ID#");
    row4.put(82, "             Program Years (Federal Fiscal Years)");
    write(row4);

    PrintLine row5;
    tipRule(row5, pc8::rightTee);
    bars(row5, {60, 73, 170});
    row5.rule(81, pc8::leftTee);
    row5.rule(82, 143, pc8::horizontal);
    for (int k = 5; k <= 10; ++k)
        row5.rule(stop(k), pc8::topTee);
    row5.rule(144, pc8::rightTee);
    write(row5);

    PrintLine row6;
    bars(row6, {8, 19, 60, 73, 81, 144, 170});
    for (int k = 5; k <= 10; ++k)
        row6.rule(stop(k), pc8::vertical);
    row6.put(9, "Proj. Type");
    row6.put(61, "Fund Source");
    write(row6);

    PrintLine row7;
    tipRule(row7, pc8::cross);
    row7.rule(20, 59, pc8::horizontal);
    row7.rule(60, pc8::cross);
    row7.rule(61, 72, pc8::horizontal);
    row7.rule(73, pc8::rightTee);
    row7.put(74, "5-Year");
    bars(row7, {81, 170});
    // A year cell is eight columns wide, 82 to 89 for the first, and "Commit'd" fills it. The bar
    // is drawn after the text and so wins at the boundary.
    for (int k = 1; k <= YearColumnCount; ++k) {
        row7.put(yearBoundary(k) + 1, ShortYearHeadings[k - 1]);
        row7.rule(yearBoundary(k + 1), pc8::vertical);
    }
    write(row7);

    PrintLine row8;
    bars(row8, {8, 19, 60, 73, 81, 170});
    row8.put(9, " Let Date");
    row8.put(20, "Municipality, Jurisdiction, Length");
    row8.put(61, "   Phase");
    row8.put(74, " Total");
    for (int k = 1; k <= YearColumnCount; ++k) {
        row8.put(yearBoundary(k) + 1, data_.yearHeading(k));
        row8.rule(yearBoundary(k + 1), pc8::vertical);
    }
    row8.put(145, std::string(6, ' ') + "Other Notes");
    write(row8);

    PrintLine row9;
    fullRule(row9, pc8::doubleLeftTee, pc8::doubleHorizontal, pc8::doubleRightTee,
             pc8::doubleCross);
    write(row9);
}

// Gathers a project's distinct phases in order of first use, row by row; each becomes a phase line
// of the block. "cn" and "C" count as one, and a code not starting with a letter gets no line. The
// caller passes an empty vector.
int collectPhases(const Project& project, std::vector<std::string>& phases) {
    for (int r = 1; r <= project.fundingCount; ++r) {
        for (int c = 1; c <= YearColumnCount; ++c) {
            std::string_view code = listedPhase(project.fundingRow(r).phase(c));
            if (code.empty()) continue;
            char first = code[0];
            if (first >= 'A' && first <= 'Z' &&
                std::find(phases.begin(), phases.end(), code) == phases.end()) {
                phases.emplace_back(code);
            }
        }
    }
    return static_cast<int>(phases.size());
}

std::string listingName(const DataSet& data, const std::string& code) {
    std::string name;
    for (const Phase& phase : data.phases) {
        // The search runs to the end, so the last phase with this code gives the name. An unknown
        // code gives an empty one.
        if (trimBlanks(phase.code) == code) name = phase.listingName;
    }
    return name;
}

}  // namespace

int blockLines(const Project& project, int phaseCount) {
    // The needs compared are the description with its rule and closing line; the funding rows, two
    // rules, Total line and phase lines; and seven lines for the TIP column's four entries and
    // three rules. Four description lines, five funding rows and two phases give max(6, 10, 7) =
    // 10. run tests the page fit with this height and block draws it.
    return std::max({project.descriptionCount + 2, project.fundingCount + phaseCount + 3, 7});
}

// Draws the block line by line across all columns. The TIP entries below the number and the
// description's closing rule are placed from the foot, the rest from the top. `phases` must come
// from collectPhases for this project, or the height differs from the one run counted.
void ListingWriter::block(const Project& project, const std::vector<std::string>& phases) {
    int P = static_cast<int>(phases.size());
    int R = project.fundingCount;
    int N = blockLines(project, P);

    // Totals: by year column, by phase and year column, and over the five program years.
    std::array<AmountSum, YearColumnCount> columnTotal{};
    std::array<bool, YearColumnCount> columnUsed{};
    std::vector<std::array<AmountSum, YearColumnCount>> phaseTotal(static_cast<std::size_t>(P));
    for (int r = 1; r <= R; ++r) {
        const FundingRow& row = project.fundingRow(r);
        for (int c = 1; c <= YearColumnCount; ++c) {
            float amount = row.amount(c).value();
            nth(columnTotal, c).add(amount);
            // One positive amount makes a column used; a column without one prints no total. A
            // negative amount still lowers the sum.
            if (amount > 0) nth(columnUsed, c) = true;
            std::string_view phase = listedPhase(row.phase(c));
            for (int j = 1; j <= P; ++j) {
                if (phase == nth(phases, j)) {
                    nth(nth(phaseTotal, j), c).add(amount);
                }
            }
        }
    }
    // Built up while the funding rows are drawn, so the lines must run from the top: the Total
    // line reads the finished sum.
    AmountSum fiveYearTotal;

    for (int n = 1; n <= N; ++n) {
        PrintLine& line = blockLine_;  // one line's room serves every line of every block
        line.clear();
        borders(line);
        // The TIP column.
        if (n == 1) line.put(9, trimBlanks(project.tipNumber()));
        if (n == N - 5 || n == N - 3 || n == N - 1) {
            line.rule(LeftEdge, pc8::leftTee);
            line.rule(9, 18, pc8::horizontal);
            line.rule(19, n == N - 1 ? pc8::cross : pc8::rightTee);
        }
        if (n == N - 4) line.put(9, trimBlanks(project.field(field::pin)));
        if (n == N - 2) line.put(9, trimBlanks(project.field(field::projectType)));
        if (n == N) line.put(9, trimBlanks(project.field(field::lettingDate)));

        // The description column.
        if (n <= project.descriptionCount) line.put(20, project.descriptionLine(n));
        // blockLines keeps two lines below the description, so its text never shares a line with
        // this rule or the closing facts.
        bool descriptionRule = n == N - 1;
        if (descriptionRule) line.rule(20, 59, pc8::horizontal);
        if (n == N) {
            std::string facts = trimmedText(project.field(field::municipality));
            std::string jurisdiction = trimmedText(project.field(field::jurisdiction));
            if (jurisdiction != "N.A.") facts += ", " + jurisdiction;
            std::string length = trimmedText(project.field(field::length));
            if (!length.empty()) facts += ", " + length;
            line.put(20, facts);
        }

        // The funding, five-year and year columns.
        bool fundingRule = n == R + 1 || n == R + 3;
        if (fundingRule) {
            line.rule(61, 143, pc8::horizontal);
            for (int k : {3, 4, 5, 6, 7, 8, 9, 10})
                line.rule(stop(k), pc8::cross);
            line.rule(144, pc8::rightTee);
        }
        // Where the description's closing rule meets a funding rule, the two overprint.
        if (descriptionRule && fundingRule) {
            line.rule(60, pc8::cross);
        } else if (descriptionRule) {
            line.rule(60, pc8::rightTee);
        } else if (fundingRule) {
            line.rule(60, pc8::leftTee);
        }
        if (n <= R) {
            const FundingRow& row = project.fundingRow(n);
            line.put(61, data_.fundSource(row.fundSourceIndex).code);
            bool first = true;
            // Only the first row of a fund source shows a five-year amount, which covers that
            // source's later rows too. Rows with sources 1, 2, 1 show one on the first two.
            for (int earlier = 1; earlier < n; ++earlier) {
                first = first && project.fundingRow(earlier).fundSourceIndex != row.fundSourceIndex;
            }
            if (first) {
                AmountSum sum;
                for (int later = n; later <= R; ++later) {
                    const FundingRow& other = project.fundingRow(later);
                    if (other.fundSourceIndex != row.fundSourceIndex) continue;
                    for (int c = 2; c <= 6; ++c)
                        sum.add(other.amount(c).value());
                }
                // A sum that is not positive is neither shown nor added, so the Total line adds up
                // the amounts shown above it.
                if (sum.value() > 0) {
                    putFiveYearAmount(line, sum.exact());
                    fiveYearTotal += sum;
                }
            }
            for (int c = 1; c <= YearColumnCount; ++c) {
                float amount = row.amount(c).value();
                // Put this way round, the test also skips a value that is not a number.
                if (!(amount > 0)) continue;
                int end = putYearAmount(line, yearBoundary(c) + 1, amount);
                line.put(end + 1, listedPhase(row.phase(c)));
            }
        } else if (n == R + 2) {
            line.put(61, "Total");
            if (fiveYearTotal.value() > 0) putFiveYearAmount(line, fiveYearTotal.exact());
            for (int c = 1; c <= YearColumnCount; ++c) {
                // The test is on use, not on the total: amounts of 2 and -3 leave a negative total
                // that still prints.
                if (nth(columnUsed, c)) {
                    putYearAmount(line, yearBoundary(c) + 1, nth(columnTotal, c).exact());
                }
            }
        } else if (n > R + 3 && n <= R + 3 + P) {
            int j = n - R - 3;
            line.put(61, listingName(data_, nth(phases, j)));
            AmountSum phaseFiveYear;
            for (int c = 1; c <= YearColumnCount; ++c) {
                const AmountSum& total = nth(nth(phaseTotal, j), c);
                // Here the phase's own total must be positive as well; a column skipped for that
                // also stays out of the phase's five-year amount.
                if (!nth(columnUsed, c) || !(total.value() > 0)) continue;
                putYearAmount(line, yearBoundary(c) + 1, total.exact());
                if (c >= 2 && c <= 6) phaseFiveYear += total;
            }
            if (phaseFiveYear.value() > 0) putFiveYearAmount(line, phaseFiveYear.exact());
        }

        // The notes column.
        static const std::array<std::pair<const char*, int>, 5> notes = {
            {{"Res. Agency: ", field::responsibleAgency},
             {"Func. Class.: ", field::functionalClass},
             {"Plan Ref.: ", field::planReference},
             {"", field::eap},
             {"AQ Status: ", field::airQuality}}};
        // A block has at least seven lines, so the five notes fit.
        if (n <= 5) {
            const auto& [label, fieldNumber] = nth(notes, n);
            std::string_view labelText = label;
            line.put(145, labelText);
            line.put(145 + static_cast<int>(labelText.size()),
                     trimBlanks(project.field(fieldNumber)));
        }
        write(line);
    }
}

// Closes the grid at the foot of a page; the page eject follows, so no line advance.
void ListingWriter::bottomRule() {
    // Drawn before newPage or endJob, so it goes out under the setting of the page it closes.
    PrintLine bottom;
    fullRule(bottom, pc8::bottomLeft, pc8::horizontal, pc8::bottomRight, pc8::bottomTee);
    if (printing_) bottom.appendTo(out_, font_, fontKnown_);
}

ListingOutput ListingWriter::run() {
    stamp_ = dateStamp(headings_.now, job_.settings.showsDate(), job_.settings.showsTime());
    // Room for the whole listing at once: growing it would copy it into fresh memory. A
    // project with every description line and funding row takes about 11.5 KB; room
    // never written to costs no memory.
    out_.reserve(static_cast<std::size_t>(data_.projectCount) * 16384 + 20000);
    adviseHugePages(out_.data(), out_.capacity());
    // Opened for printing first, so that the reset is written even when page 1 is not selected;
    // the selection then switches the output.
    openOutput(false);
    pageNumber_ = 1;
    lineCount_ = 0;
    if (selecting()) {
        PageGate first = gate();
        if (first == PageGate::EndJob) {
            endJob();
        } else {
            openOutput(first == PageGate::Format);
        }
    }
    if (!jobEnded_ && job_.pageStarted) job_.pageStarted(pageNumber_, printing_);
    bool firstDivision = true;
    for (int d = 1; d <= data_.divisionCount() && !jobEnded_; ++d) {
        if (job_.settings.individualPages && pageNumber_ > job_.pages.highest) break;
        if (data_.division(d).projectCount == 0) continue;
        // A division with no project in the subset gets no page or heading.
        bool marked = !job_.subset;
        for (int p = 1; p <= data_.projectCount && !marked; ++p) {
            marked =
                data_.project(p).divisionIndex == d && printsProject(job_.subset, data_.project(p));
        }
        divisionName_ = data_.division(d).name;
        lineCount_ = 0;
        if (marked) {
            if (!firstDivision) {
                bottomRule();
                newPage();
            }
            if (!jobEnded_) header();
            firstDivision = false;
        }
        bool firstInDivision = true;
        for (int k = 1; k <= data_.projectCount && !jobEnded_; ++k) {
            const Project& project = data_.project(data_.orderAt(k));
            if (project.divisionIndex != d) continue;
            if (!printsProject(job_.subset, project)) continue;
            std::vector<std::string> phases;
            int N = blockLines(project, collectPhases(project, phases));
            // The extra line is the separator, charged even to a division's first project. On page
            // 1, after 20 for the header, blocks of 10 lines bring the count to 31, 42 and 53; a
            // fourth would make 64 and moves to the next page.
            lineCount_ += N + 1;
            if (lineCount_ > MaxLinesOnPage) {
                bottomRule();
                newPage();
                // No separator follows a fresh header, so the block alone is charged and header
                // adds 18: 28 for a block of 10. The fit is not tested again, so a block is drawn
                // whole whatever its height.
                lineCount_ = N;
                if (!jobEnded_) header();
            } else if (!firstInDivision) {
                PrintLine separator;
                fullRule(separator, pc8::doubleLeftTee, pc8::doubleHorizontal, pc8::doubleRightTee,
                         pc8::doubleCross);
                write(separator);
            }
            firstInDivision = false;
            if (!jobEnded_) block(project, phases);
        }
    }
    // When newPage has ended the job, the last page already has its bottom rule and form feed.
    if (!jobEnded_) {
        bottomRule();
        endJob();
    }
    return {std::move(out_), pageNumber_};
}

ListingOutput printListing(const DataSet& data, const ListingJob& job,
                           const ListingHeadings& headings) {
    return ListingWriter(data, job, headings).run();
}

// Stores what listedPhase prints, so "cn" becomes "C" in the data and a later listing reads the
// same. The page selection plays no part: projects on pages left unprinted are changed too.
void capitalisePhaseCodes(DataSet& data, const std::optional<std::vector<std::string>>& subset) {
    for (int p = 1; p <= data.projectCount; ++p) {
        Project& project = data.project(p);
        int d = project.divisionIndex;
        // The projects the listing prints: those of a division it prints, in the subset.
        if (d < 1 || d > data.divisionCount() || data.division(d).projectCount == 0) continue;
        if (!printsProject(subset, project)) continue;
        for (int r = 1; r <= project.fundingCount; ++r) {
            for (int c = 1; c <= YearColumnCount; ++c) {
                std::string& code = project.fundingRow(r).phase(c);
                if (!startsLowerCase(code)) continue;
                code = std::string(listedPhase(code));
                // Reached only when a code changed, so a second call marks nothing.
                data.markModified(d);
            }
        }
    }
}

}  // namespace tip
