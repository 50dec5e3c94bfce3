/*
 * Turns the data's code-page text, amounts and TIP numbers into the pieces a page is made of, and
 * writes the frame around each page. Text takes one path: conversion to UTF-8 where it is not
 * ASCII, then one pass that blanks control characters and, if asked, escapes the HTML specials.
 * Page names are made unique once, when ProjectPages is built, and links read them from there.
 * openPage and closePage belong together, with the page's content appended between them.
 */
#include "exports/site_html.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "storage/reference_files.h"
#include "text/blanks.h"
#include "text/code_page.h"

namespace tip::site {
namespace {

// The bytes that cannot go into a page as they stand: control characters, the HTML
// specials, and 0xC2, which opens the UTF-8 form of a C1 control character (the code
// page's undefined bytes come out as U+0081 and so on).
constexpr std::array<bool, 256> specialBytes() {
    std::array<bool, 256> special{};
    for (int c = 0; c < 0x20; ++c)
        special[static_cast<std::size_t>(c)] = true;
    // The single quote is not among them, so attribute values must stand in double quotes.
    for (int c : {0x7F, 0xC2, int{'&'}, int{'<'}, int{'>'}, int{'"'}})
        special[static_cast<std::size_t>(c)] = true;
    return special;
}
constexpr std::array<bool, 256> SpecialByte = specialBytes();

// True for the pairs C2 80 to C2 9F. C2 A0, the no-break space, and the printable characters after
// it are left alone, and a C2 as the last byte is not read past.
bool isC1Control(std::string_view utf8, std::size_t i) {
    return static_cast<unsigned char>(utf8[i]) == 0xC2 && i + 1 < utf8.size() &&
           static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
}

// Appends UTF-8 text with its control characters as blanks, escaping the HTML
// specials when `escape` says so. The runs between special bytes go in whole: pages
// run to megabytes.
void appendCleanUtf8(std::string& out, std::string_view utf8, bool escape) {
    std::size_t plain = 0;  // the first byte not yet appended
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (!SpecialByte[c]) continue;
        std::string_view with;
        std::size_t skip = 0;
        if (c == 0xC2) {
            // A printable character such as C2 A9 stays part of the current run.
            if (!isC1Control(utf8, i)) continue;
            with = " ";
            skip = 1;
        } else if (c < 0x20 || c == 0x7F) {
            with = " ";
        } else if (!escape) {
            continue;
        } else {
            with = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&quot;";
        }
        // First the run before the special byte, then its replacement. For "a<b" this appends "a"
        // and "&lt;" at index 1 and sets `plain` to 2; the "b" follows after the loop.
        out.append(utf8, plain, i - plain);
        out += with;
        // Passes over the second byte of a C1 control, so that the pair becomes one blank.
        i += skip;
        plain = i + 1;
    }
    // When the last byte was special, `plain` equals the size and nothing is appended.
    out.append(utf8, plain);
}

bool isAscii(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

void appendConverted(std::string& out, std::string_view bytes, bool escape) {
    // Most of the data is ASCII, which is its own UTF-8.
    if (isAscii(bytes)) {
        appendCleanUtf8(out, bytes, escape);
    } else {
        appendCleanUtf8(out, codePageToUtf8(bytes), escape);
    }
}

// The test below 0x80 comes first because isalnum depends on the locale and could accept higher
// bytes.
bool isPlainPageCharacter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u < 0x80 && (std::isalnum(u) || c == '-' || c == '_');
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed: tolower is undefined for the negative values a plain
    // char can have.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Names that some systems keep for devices, with any extension, so that a copy of
// the site on such a system could not hold the page.
bool namesDevice(std::string_view name) {
    static const std::unordered_set<std::string> devices = {
        "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
        "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    return devices.count(lowerCase(name)) > 0;
}

// Keeps a plain TIP number as the page name and writes other bytes as "~" and two hex digits, with
// a "~" at the end: "12/3" becomes "12~2F3~" and "CON" becomes "CON~". As "~" is not a plain
// character, a changed name cannot equal an unchanged one.
std::string pageNameOf(std::string_view tipNumber) {
    bool plain = !tipNumber.empty() &&
                 std::all_of(tipNumber.begin(), tipNumber.end(), isPlainPageCharacter) &&
                 !namesDevice(tipNumber);
    if (plain) return std::string(tipNumber);
    std::string name;
    for (char c : tipNumber) {
        if (isPlainPageCharacter(c)) {
            name += c;
        } else {
            // Two hex digits and the closing null fit in the four characters.
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%02X", static_cast<unsigned char>(c));
            name += '~';
            name += hex.data();
        }
    }
    return name + "~";  // an empty TIP number, or a device's name, gets a name too
}

// Pages may load scripts, styles and images from their own site alone. Inline scripts and style
// attributes are blocked too, so styling belongs in the style sheet and behaviour in the script
// file.
constexpr std::string_view ContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "base-uri 'none'; form-action 'none'";

// `frame.root` leads from the page back to the site's top folder, so the same link works from a
// page in a subfolder. The current section is marked for assistive technology.
void navigationLink(std::string& out, const PageFrame& frame, Section section,
                    std::string_view file, std::string_view label) {
    out += "<li><a href=\"";
    out += frame.root;
    out += file;
    out += '"';
    if (frame.section == section) out += " aria-current=\"page\"";
    out += '>';
    out += label;
    out += "</a></li>\n";
}

}  // namespace

void appendEscapedUtf8(std::string& out, std::string_view utf8) {
    appendCleanUtf8(out, utf8, true);
}

void appendText(std::string& out, std::string_view bytes) {
    appendConverted(out, bytes, true);
}

std::string text(std::string_view bytes) {
    std::string out;
    appendText(out, bytes);
    return out;
}

// Converts without escaping, for text that is compared or stored first. It must pass through
// appendEscapedUtf8 before it goes into a page.
std::string utf8(std::string_view bytes) {
    std::string out;
    appendConverted(out, bytes, false);
    return out;
}

// Writes thousandths of a million with integer arithmetic alone: 1234567 gives "1,234.567", 5
// gives "0.005" and 0 gives "0.000".
void appendMillionsThousandths(std::string& out, std::int64_t thousandths) {
    // Negating in unsigned arithmetic also holds for the smallest 64-bit value, whose positive
    // form does not fit the signed type.
    std::uint64_t magnitude = thousandths < 0 ? 0 - static_cast<std::uint64_t>(thousandths)
                                              : static_cast<std::uint64_t>(thousandths);
    // The figures from the last up: three decimals, the point, and the integer part
    // (at least one figure) with a comma before each group of three.
    std::array<char, 40> figures{};
    // Filled from the end backwards. The longest result has 19 figures, a point, five commas and a
    // sign, 26 characters in all.
    char* end = figures.data() + figures.size();
    char* p = end;
    // Runs at least four times, for three decimals and one integer figure. The point goes in
    // before place 3 is written, and commas before places 6, 9 and so on.
    for (int place = 0; place < 4 || magnitude > 0; ++place) {
        if (place == 3) *--p = '.';
        if (place > 3 && (place - 3) % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (thousandths < 0) *--p = '-';
    out.append(p, static_cast<std::size_t>(end - p));
}

// Rounds to the nearest thousandth before formatting, halves away from zero. A value such as
// -0.0004 becomes 0 and so shows no minus sign.
void appendMillions(std::string& out, double millions) {
    appendMillionsThousandths(out, std::llround(millions * 1000));
}

std::string millions(double value) {
    std::string out;
    appendMillions(out, value);
    return out;
}

std::string yearHeading(const DataSet& data, int column) {
    return std::string(trimBlanks(yearColumnHeading(data, column)));
}

std::string programYearSpan(const DataSet& data) {
    return yearHeading(data, FirstProgramYear) + " to " + yearHeading(data, LastProgramYear);
}

std::string_view divisionName(const DataSet& data, const Project& project) {
    // Division indexes count from 1; a project with an index outside the table gets an empty name.
    if (project.divisionIndex < 1 || project.divisionIndex > data.divisionCount()) return {};
    return trimBlanks(data.division(project.divisionIndex).name);
}

// Gives each project its page name in project order, so a name depends on the projects before it.
// With TIP numbers A1, a1 and A1 the pages are "A1", "a1~2" and "A1~3", since names are compared
// in lower case.
ProjectPages::ProjectPages(const DataSet& data) {
    names_.reserve(static_cast<std::size_t>(data.projectCount));
    std::unordered_set<std::string> taken;  // lower case, as a file system may compare
    for (int p = 1; p <= data.projectCount; ++p) {
        std::string_view tip = trimBlanks(data.project(p).tipNumber());
        std::string name = pageNameOf(tip);
        std::string unique = name;
        // The insert is both the test and the reservation: it fails while the name is taken, and
        // the next number is tried.
        for (int n = 2; !taken.insert(lowerCase(unique)).second; ++n)
            unique = name + "~" + std::to_string(n);
        names_.push_back(std::move(unique));
        byTip_.emplace(tip, p);  // the first project of a number keeps it
        // What follows records the first bytes and the range of lengths of the TIP numbers that
        // are not empty.
        if (tip.empty()) continue;
        firstCharacters_[static_cast<unsigned char>(tip[0])] = true;
        // `longest_` is 0 until the first such number, which then sets the shortest length as
        // well.
        shortest_ = longest_ == 0 ? tip.size() : std::min(shortest_, tip.size());
        longest_ = std::max(longest_, tip.size());
    }
}

// Trims as the constructor does, so that the keys agree. 0 means no such project, as projects
// count from 1.
int ProjectPages::projectNumbered(std::string_view tipNumber) const {
    auto found = byTip_.find(trimBlanks(tipNumber));
    return found == byTip_.end() ? 0 : found->second;
}

// Writes everything up to the open main element, which closePage ends. The frame's texts go in as
// they stand, so they must be escaped already.
void openPage(std::string& out, const PageFrame& frame) {
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    out += ContentSecurityPolicy;
    out += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<meta name=\"referrer\" content=\"no-referrer\">\n<title>";
    out += frame.title;
    out += " - ";
    out += frame.agencyTitle;
    out += "</title>\n<link rel=\"stylesheet\" href=\"";
    out += frame.root;
    out += "assets/site.css\">\n";
    if (frame.withScript) {
        // With `defer` the script runs after the page has been parsed, so it finds the whole
        // table.
        out += "<script src=\"";
        out += frame.root;
        out += "assets/finder.js\" defer></script>\n";
    }
    out += "</head>\n<body>\n<a class=\"skip-link\" href=\"#main\">Skip to main content</a>\n";
    out +=
        "<header class=\"site-header\">\n<div class=\"wrap\">\n<p class=\"site-title\"><a href=\"";
    out += frame.root;
    out += "index.html\">";
    out += frame.agencyTitle;
    out += "</a></p>\n<nav aria-label=\"Site\">\n<ul>\n";
    navigationLink(out, frame, Section::Projects, "index.html", "Projects");
    navigationLink(out, frame, Section::Summary, "summary.html", "Program Summary");
    navigationLink(out, frame, Section::Downloads, "downloads.html", "Downloads");
    // The tabindex of -1 lets the skip link move the focus to the main element without making it a
    // stop of the Tab key.
    out += "</ul>\n</nav>\n</div>\n</header>\n<main id=\"main\" class=\"wrap\" tabindex=\"-1\">\n";
}

void closePage(std::string& out, const PageFrame& frame) {
    out += "</main>\n<footer class=\"site-footer\">\n<div class=\"wrap\">\n<p>Data as of ";
    out += frame.writtenOn;
    out += ". All amounts are in millions of dollars.</p>\n</div>\n</footer>\n</body>\n</html>\n";
}

std::string longDate(const DateTime& when) {
    static const std::array<const char*, 12> months = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // Keeps the index inside the table for a date that was never filled in: month 0 is written as
    // January.
    int month = std::clamp(when.month, 1, 12);
    return std::string(months[static_cast<std::size_t>(month - 1)]) + " " +
           std::to_string(when.day) + ", " + std::to_string(when.year);
}

}  // namespace tip::site
