// The PCL 5 interpreter of the page model. It keeps what a printer keeps while it reads
// a job (the cursor, the margins, the motion indexes, the font asked for) and turns each
// printable byte into a character cell of the page. Distances are held in points.
//
// The syntax it reads: ESC and a character from '0' to '~' is a two-character command;
// ESC, a parameter character ('!' to '/'), an optional group character ('`' to '~') and
// then value fields, each a number followed by a parameter letter, make a
// parameterised command. A lowercase letter lets another value field of the same group
// follow; an uppercase letter ends the command. A command whose letter is W (or w)
// carries as many bytes of data as its value says.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "print/page_model.h"
#include "text/code_page.h"

namespace tip {
namespace {

constexpr char Esc = '\x1b';
constexpr double PointsPerInch = 72;
constexpr double TopMarginDefault = 36;  // half an inch
// The logical page begins this far from the paper's left edge.
constexpr double PortraitOffset = 18;
constexpr double LandscapeOffset = 14.4;

constexpr int SymbolSetPc8 = 341;    // 10U
constexpr int SymbolSetPc8Dn = 373;  // 11U, PC-8 Danish/Norwegian: the same box characters
constexpr int SymbolSetPc850 = 405;  // 12U

// Code page 437 from byte 0x80 on: the characters of the PC-8 symbol sets.
constexpr char32_t Pc8High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

bool isPc8(int symbolSet) {
    return symbolSet == SymbolSetPc8 || symbolSet == SymbolSetPc8Dn || symbolSet == SymbolSetPc850;
}

// A value field: its number, whether it had a sign (a relative move), and whether any
// digit was given at all.
struct Value {
    double number = 0;
    bool signed_ = false;
    bool given = false;
};

struct PageSize {
    double shortSide;
    double longSide;
};

std::optional<PageSize> pageSizeNumbered(int code) {
    switch (code) {
        case 1:
            return PageSize{522, 756};  // executive
        case 2:
            return PageSize{612, 792};  // letter
        case 3:
            return PageSize{612, 1008};  // legal
        case 26:
            return PageSize{595.28, 841.89};  // A4
        default:
            return std::nullopt;
    }
}

class Interpreter {
  public:
    Interpreter(std::string_view stream, const std::function<void(const PrintedPage&)>& pageDone)
        : in_(stream), pageDone_(pageDone) {
        reset();
    }

    // Reads the whole stream, or up to the bound it passes.
    PrintStreamRead run() {
        while (at_ < in_.size()) {
            char c = in_[at_];
            if (c == Esc) {
                escape();
            } else if (c == ' ') {
                blanks();
            } else if (c > ' ' && c < '\x7f') {
                printableAscii();
            } else {
                ++at_;
                byte(static_cast<unsigned char>(c));
            }
        }
        endPage(false);
        return {skipped_, passed_};
    }

  private:
    // ---- the printer's state ----

    void reset() {
        endPage(false);
        orientation_ = PageOrientation::Portrait;
        size_ = {612, 792};
        font_ = PrintedFont{};
        hmi_ = PointsPerInch / font_.pitch;
        vmi_ = PointsPerInch / 6;
        lineTermination_ = 0;
        perforationSkip_ = true;
        unitsPerInch_ = 300;
        defaultMargins();
        topOfPage();
    }

    void defaultMargins() {
        leftMargin_ = 0;
        topMargin_ = TopMarginDefault;
        textLength_ = pageHeight() - 2 * TopMarginDefault;
    }

    double pageWidth() const {
        return orientation_ == PageOrientation::Portrait ? size_.shortSide : size_.longSide;
    }
    double pageHeight() const {
        return orientation_ == PageOrientation::Portrait ? size_.longSide : size_.shortSide;
    }
    double logicalOffset() const {
        return orientation_ == PageOrientation::Portrait ? PortraitOffset : LandscapeOffset;
    }

    // The cursor at the top of the text area: the first baseline stands three quarters
    // of a line (at the motion index in force) below the top margin.
    void topOfPage() {
        x_ = leftMargin_;
        y_ = topMargin_ + 0.75 * vmi_;
    }

    // Ends the page in progress. A form feed ends it blank or not; the other endings
    // only print a page that has something on it.
    void endPage(bool always) {
        closeRun();
        if (marked_ || always) {
            if (pagesDone_ == MaxPrintedPages) {
                pass(PrintBound::Pages);
                return;
            }
            page_.orientation = orientation_;
            page_.width = pageWidth();
            page_.height = pageHeight();
            pageDone_(page_);
            ++pagesDone_;
        }
        page_.runs.clear();  // the room stays for the next page
        pageCharacters_ = 0;
        marked_ = false;
    }

    // Stops reading at a bound: the page in progress is dropped, and nothing more is
    // read or made.
    void pass(PrintBound bound) {
        passed_ = bound;
        at_ = in_.size();
        page_.runs.clear();
        text_.clear();
        open_ = false;
        marked_ = false;
    }

    // False, and reading stopped, when `count` more characters would pass what one
    // page may hold.
    bool roomFor(std::size_t count) {
        pageCharacters_ += count;
        if (pageCharacters_ <= MaxPageCharacters) return true;
        pass(PrintBound::PageContent);
        return false;
    }

    void newPage(bool always) {
        endPage(always);
        topOfPage();
    }

    // ---- characters ----

    void byte(unsigned char c) {
        switch (c) {
            case '\r':
                carriageReturn();
                if (lineTermination_ & 1) lineFeed();
                return;
            case '\n':
                if (lineTermination_ & 2) carriageReturn();
                lineFeed();
                return;
            case '\f':
                if (lineTermination_ & 2) carriageReturn();
                formFeed();
                return;
            case '\b':
                closeRun();
                x_ = std::max(leftMargin_, x_ - hmi_);
                return;
            case '\t':
                tab();
                return;
            default:
                break;
        }
        if (c < ' ' || c == 0x7F) return;  // a control code the printer does not act on
        character(c);
    }

    void carriageReturn() {
        closeRun();
        x_ = leftMargin_;
    }

    void lineFeed() {
        closeRun();
        y_ += vmi_;
        // Perforation skip: a line past the foot of the text area starts the next page.
        if (perforationSkip_ && y_ > topMargin_ + textLength_ + 0.75 * vmi_ + 1e-6) newPage(true);
    }

    void formFeed() { newPage(true); }

    void tab() {
        closeRun();
        double stop = 8 * hmi_;
        if (stop <= 0) return;
        double from = x_ - leftMargin_;
        x_ = leftMargin_ + (std::floor(from / stop + 1e-9) + 1) * stop;
    }

    // Blanks move the cursor a cell each and print nothing; a run keeps blanks between
    // its characters so that a line of words stays one run. Most of a print stream is
    // blanks and plain letters, so each is taken as a stretch.
    void blanks() {
        std::size_t from = at_;
        while (at_ < in_.size() && in_[at_] == ' ')
            ++at_;
        std::size_t count = at_ - from;
        if (open_) pendingBlanks_ += count;
        x_ += static_cast<double>(count) * hmi_;
    }

    void printableAscii() {
        std::size_t from = at_;
        while (at_ < in_.size() && in_[at_] > ' ' && in_[at_] < '\x7f')
            ++at_;
        put(from, at_ - from);
    }

    void character(unsigned char c) {
        char32_t code;
        if (c < 0x80)
            code = c;
        else if (isPc8(font_.symbolSet))
            code = Pc8High[c - 0x80];
        else
            code = codePointOf(c);
        put(code);
    }

    // A run stays open only while characters and blanks follow one another: whatever
    // moves the cursor otherwise or changes the font closes it.
    void put(char32_t code) {
        if (!openRun(1)) return;
        text_.push_back(code);
        x_ += hmi_;
    }

    // `count` bytes of plain ASCII from `from`.
    void put(std::size_t from, std::size_t count) {
        if (!openRun(count)) return;
        for (std::size_t i = from; i < from + count; ++i)
            text_.push_back(static_cast<unsigned char>(in_[i]));
        x_ += static_cast<double>(count) * hmi_;
    }

    // The characters gather in a buffer that keeps its room, so that a run's text is
    // allocated once, at its length, when the run closes. False, and reading stopped,
    // when the run or its `count` characters would pass what a page may hold.
    bool openRun(std::size_t count) {
        if (!open_) {
            if (page_.runs.size() == MaxPageRuns) {
                pass(PrintBound::PageContent);
                return false;
            }
            page_.runs.push_back({x_ + logicalOffset(), y_, hmi_, font_, {}});
            open_ = true;
        }
        if (!roomFor(pendingBlanks_ + count)) return false;
        text_.append(pendingBlanks_, U' ');
        pendingBlanks_ = 0;
        marked_ = true;
        return true;
    }

    void closeRun() {
        if (open_) {
            page_.runs.back().text = text_;
            text_.clear();
        }
        open_ = false;
        pendingBlanks_ = 0;
    }

    // ---- escape sequences ----

    void escape() {
        ++at_;
        if (at_ >= in_.size()) {
            ++skipped_;  // ESC at the very end
            return;
        }
        char c = in_[at_];
        if (c >= '!' && c <= '/') {
            ++at_;
            parameterised(c);
        } else if (c >= '0' && c <= '~') {
            ++at_;
            twoCharacter(c);
        } else {
            ++skipped_;  // ESC before a control code: the code is read as itself
        }
    }

    void twoCharacter(char c) {
        switch (c) {
            case 'E':
                reset();
                return;
            case '9':
                closeRun();
                leftMargin_ = 0;
                return;
            case '=':  // half-line feed
                closeRun();
                y_ += vmi_ / 2;
                return;
            default:
                ++skipped_;
        }
    }

    void parameterised(char family) {
        char group = 0;
        if (at_ < in_.size() && in_[at_] >= '`' && in_[at_] <= '~') group = in_[at_++];
        for (;;) {
            Value value = readValue();
            if (at_ >= in_.size()) {
                ++skipped_;  // the stream ends inside the command
                return;
            }
            char letter = in_[at_];
            bool last = letter >= '@' && letter <= '^';
            bool more = letter >= '`' && letter <= '~';
            if (!last && !more) {
                // No letter ends the command: it is dropped, and what follows (an ESC
                // most often) is read afresh.
                ++skipped_;
                return;
            }
            ++at_;
            char lower = more ? letter : static_cast<char>(letter - '@' + '`');
            command(family, group, lower, letter, value);
            if (last) return;
        }
    }

    // A value field: blanks before it are passed over, then a sign, digits and a decimal
    // point with more digits may follow.
    Value readValue() {
        Value value;
        while (at_ < in_.size() && in_[at_] == ' ')
            ++at_;
        bool negative = false;
        if (at_ < in_.size() && (in_[at_] == '+' || in_[at_] == '-')) {
            negative = in_[at_] == '-';
            value.signed_ = true;
            ++at_;
        }
        double number = 0;
        while (at_ < in_.size() && in_[at_] >= '0' && in_[at_] <= '9') {
            number = std::min(number * 10 + (in_[at_] - '0'), 1e9);
            value.given = true;
            ++at_;
        }
        if (at_ < in_.size() && in_[at_] == '.') {
            ++at_;
            double scale = 0.1;
            while (at_ < in_.size() && in_[at_] >= '0' && in_[at_] <= '9') {
                number += (in_[at_] - '0') * scale;
                scale /= 10;
                value.given = true;
                ++at_;
            }
        }
        value.number = negative ? -number : number;
        return value;
    }

    // One value field with its letter (`lower` is the letter in lowercase, `letter` as
    // written). Unknown commands and those that mark the page in ways this model does
    // not hold (rectangles, raster graphics, macros, underlining) are counted.
    void command(char family, char group, char lower, char letter, const Value& value) {
        if (lower == 'w' || (family == '&' && group == 'p' && lower == 'x')) {
            skipData(value);  // downloads, raster rows, transparent data
            return;
        }
        bool known = false;
        switch (family) {
            case '&':
                known = pageCommand(group, lower, value);
                break;
            case '(':
                known = group == 's' ? fontCommand(lower, value) : symbolSet(group, letter, value);
                break;
            case ')':
                known = true;  // the secondary font is never shifted to here
                break;
            case '*':
                known = group == 'p'
                            ? dotPosition(lower, value)
                            : group == 'c' && (lower == 'd' || lower == 'e' || lower == 'f');
                break;
            case '%':
                known = languageSwitch(group, lower, value);
                break;
            default:
                break;
        }
        if (!known) ++skipped_;
    }

    void skipData(const Value& value) {
        ++skipped_;
        double wanted = std::max(0.0, value.number);
        std::size_t left = in_.size() - at_;
        at_ += wanted >= static_cast<double>(left) ? left : static_cast<std::size_t>(wanted);
    }

    bool pageCommand(char group, char lower, const Value& v) {
        switch (group) {
            case 'l':
                return pageLayout(lower, v);
            case 'a':
                return position(lower, v);
            case 'k':
                return motion(lower, v);
            case 's':
                return lower == 'c';  // end-of-line wrap: lines here never reach the margin
            case 'u':
                if (lower != 'd' || v.number <= 0) return false;
                unitsPerInch_ = v.number;
                return true;
            default:
                return false;
        }
    }

    bool pageLayout(char lower, const Value& v) {
        switch (lower) {
            case 'o':  // orientation: 0 and 2 portrait, 1 and 3 landscape
                if (v.number < 0 || v.number > 3) return true;
                newPage(false);
                orientation_ = static_cast<int>(v.number) % 2 == 1 ? PageOrientation::Landscape
                                                                   : PageOrientation::Portrait;
                defaultMargins();
                topOfPage();
                return true;
            case 'a':
                if (auto size = pageSizeNumbered(static_cast<int>(v.number))) {
                    newPage(false);
                    size_ = *size;
                    defaultMargins();
                    topOfPage();
                }
                return true;
            case 'd':  // lines per inch
                if (v.number > 0) vmi_ = PointsPerInch / v.number;
                return true;
            case 'c':  // vertical motion index in 48ths of an inch; a negative one is ignored
                if (v.number >= 0) vmi_ = v.number * PointsPerInch / 48;
                return true;
            case 'e':  // top margin in lines
                if (v.number >= 0) topMargin_ = v.number * vmi_;
                return true;
            case 'f':  // text length in lines
                if (v.number > 0) textLength_ = v.number * vmi_;
                return true;
            case 'l':
                perforationSkip_ = v.number != 0;
                return true;
            case 'x':  // copies, paper source, output bin, duplex: nothing on the page
            case 'h':
            case 'g':
            case 's':
                return true;
            default:
                return false;
        }
    }

    bool position(char lower, const Value& v) {
        switch (lower) {
            case 'l':  // left margin at a column
                closeRun();
                leftMargin_ = std::max(0.0, v.number) * hmi_;
                x_ = std::max(x_, leftMargin_);
                return true;
            case 'm':  // right margin: nothing here reaches it
                return true;
            case 'c':
                moveX(v, hmi_);
                return true;
            case 'r':
                moveY(v, vmi_, 0.75 * vmi_);
                return true;
            case 'h':
                moveX(v, PointsPerInch / 720);
                return true;
            case 'v':
                moveY(v, PointsPerInch / 720, 0);
                return true;
            default:
                return false;
        }
    }

    bool motion(char lower, const Value& v) {
        closeRun();
        switch (lower) {
            case 'h':  // horizontal motion index in 120ths of an inch
                if (v.number >= 0) hmi_ = v.number * PointsPerInch / 120;
                return true;
            case 'g':
                lineTermination_ = static_cast<int>(v.number) & 3;
                return true;
            case 's':  // pitch mode: 0 ten, 2 compressed, 4 elite
                if (v.number == 0) setPitch(10);
                if (v.number == 2) setPitch(16.67);
                if (v.number == 4) setPitch(12);
                return true;
            default:
                return false;
        }
    }

    bool dotPosition(char lower, const Value& v) {
        double unit = PointsPerInch / unitsPerInch_;
        if (lower == 'x')
            moveX(v, unit);
        else if (lower == 'y')
            moveY(v, unit, 0);
        else
            return false;
        return true;
    }

    void moveX(const Value& v, double unit) {
        closeRun();
        double distance = v.number * unit;
        x_ = std::max(0.0, v.signed_ ? x_ + distance : distance);
    }

    // Rows and absolute vertical positions count from the top margin; `firstLine` is
    // where row 0 stands below it.
    void moveY(const Value& v, double unit, double firstLine) {
        closeRun();
        double distance = v.number * unit;
        y_ = v.signed_ ? y_ + distance : topMargin_ + firstLine + distance;
        y_ = std::max(0.0, y_);
    }

    bool fontCommand(char lower, const Value& v) {
        closeRun();
        switch (lower) {
            case 'p':
                font_.proportional = v.number == 1;
                return true;
            case 'h':
                if (v.number > 0) setPitch(v.number);
                return true;
            case 'v':
                if (v.number > 0) font_.height = v.number;
                return true;
            case 's':  // style: upright, italic, condensed; drawn upright here
                return true;
            case 'b':
                font_.weight = static_cast<int>(v.number);
                return true;
            case 't':
                font_.typeface = static_cast<int>(v.number);
                return true;
            default:
                return false;
        }
    }

    // A font's pitch sets the horizontal motion index to one character of it.
    void setPitch(double pitch) {
        font_.pitch = pitch;
        hmi_ = PointsPerInch / pitch;
    }

    // ESC ( value letter: the symbol set value*32 + letter - 64, the value at most 2047.
    // ESC ( # X (a font by its number) and ESC ( 3 @ (the default font) choose soft
    // fonts that are not held here.
    bool symbolSet(char group, char letter, const Value& v) {
        if (group != 0 || letter < 'A' || letter > 'Z' || letter == 'X' || v.number < 0 ||
            v.number > 2047)
            return false;
        closeRun();
        font_.symbolSet = static_cast<int>(v.number) * 32 + (letter - '@');
        return true;
    }

    // ESC % -12345 X ends a job and may be followed by PJL lines, which print nothing.
    // ESC % # B enters HP-GL/2, whose commands are passed over up to ESC % # A.
    bool languageSwitch(char group, char lower, const Value& v) {
        if (group != 0) return false;
        if (lower == 'x' && v.number == -12345) {
            skipPjl();
            return true;
        }
        if (lower == 'a') return true;
        if (lower == 'b') {
            ++skipped_;
            skipGraphicsLanguage();
            return true;
        }
        return false;
    }

    void skipPjl() {
        while (in_.substr(at_).starts_with("@PJL")) {
            ++skipped_;
            std::size_t end = in_.find('\n', at_);
            at_ = end == std::string_view::npos ? in_.size() : end + 1;
        }
    }

    void skipGraphicsLanguage() {
        for (std::size_t from = at_;;) {
            std::size_t found = in_.find("\x1b%", from);
            if (found == std::string_view::npos) {
                at_ = in_.size();
                return;
            }
            std::size_t after = found + 2;
            while (after < in_.size() && ((in_[after] >= '0' && in_[after] <= '9') ||
                                          in_[after] == '-' || in_[after] == '+'))
                ++after;
            if (after < in_.size() && (in_[after] == 'A' || in_[after] == 'X')) {
                at_ = found;  // the switch back is read as a command of its own
                return;
            }
            from = found + 2;
        }
    }

    std::string_view in_;
    std::size_t at_ = 0;
    const std::function<void(const PrintedPage&)>& pageDone_;
    PrintedPage page_;  // the page in progress
    int skipped_ = 0;

    PageOrientation orientation_ = PageOrientation::Portrait;
    PageSize size_{612, 792};
    PrintedFont font_;
    double hmi_ = 7.2;
    double vmi_ = 12;
    double leftMargin_ = 0;  // points from the logical page's left edge
    double topMargin_ = TopMarginDefault;
    double textLength_ = 720;
    int lineTermination_ = 0;
    bool perforationSkip_ = true;
    double unitsPerInch_ = 300;
    double x_ = 0;  // the cursor: points from the logical page's left edge
    double y_ = 0;  // the baseline: points from the page's top edge

    std::u32string text_;  // the characters of the open run
    bool open_ = false;    // the last run may take the next character
    std::size_t pendingBlanks_ = 0;
    bool marked_ = false;

    int pagesDone_ = 0;
    std::size_t pageCharacters_ = 0;  // on the page in progress, blanks within runs counted
    PrintBound passed_ = PrintBound::None;
};

}  // namespace

std::string printBoundText(PrintBound bound) {
    switch (bound) {
        case PrintBound::None:
            return {};
        case PrintBound::Pages:
            return "prints more than " + std::to_string(MaxPrintedPages) +
                   " pages, more than any report of the program";
        case PrintBound::PageContent:
            return "prints a page of more than " + std::to_string(MaxPageCharacters) +
                   " characters or " + std::to_string(MaxPageRuns) +
                   " separate texts, more than any page of a report of the program";
    }
    return {};
}

PrintStreamRead interpretPrintStream(std::string_view stream,
                                     const std::function<void(const PrintedPage&)>& pageDone) {
    return Interpreter(stream, pageDone).run();
}

PrintedDocument interpretPrintStream(std::string_view stream) {
    PrintedDocument document;
    PrintStreamRead read = interpretPrintStream(
        stream, [&document](const PrintedPage& page) { document.pages.push_back(page); });
    document.skipped = read.skipped;
    document.passed = read.passed;
    return document;
}

}  // namespace tip
