// The pieces every page of the public site shares: text from the data written as
// escaped UTF-8, amounts in millions of dollars, the name of each project's page, the
// program years the site totals, and the frame of a page (head with its
// Content-Security-Policy, skip link, navigation, footer).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"

namespace tip::site {

// The program years the site totals: year columns 2 to 6.
constexpr int FirstProgramYear = 2;
constexpr int LastProgramYear = 6;

// Appends code-page bytes from the data as UTF-8 fit for an HTML text or a
// double-quoted attribute value: &, <, > and " as entities, and a control character
// (which no page could show) as a blank.
void appendText(std::string& out, std::string_view bytes);
std::string text(std::string_view bytes);

// UTF-8 text (already converted) written as appendText writes it.
void appendEscapedUtf8(std::string& out, std::string_view utf8);

// Code-page bytes as plain UTF-8, control characters as blanks: for a value the
// script compares (a data attribute), before it is escaped.
std::string utf8(std::string_view bytes);

// An amount in millions of dollars with three decimals and thousands separated by
// commas: 1234.5 gives "1,234.500", -0.25 gives "-0.250". The amount is rounded to
// whole thousandths, the amounts' own precision; a sum comes in whole thousandths.
void appendMillions(std::string& out, double millions);
void appendMillionsThousandths(std::string& out, std::int64_t thousandths);
inline void appendMillions(std::string& out, const AmountSum& sum) {
    appendMillionsThousandths(out, static_cast<std::int64_t>(sum.thousandths()));
}
std::string millions(double millions);

// The heading of a year column with the blanks around it taken off.
std::string yearHeading(const DataSet& data, int column);
// "2026-27 to 2030-31": the span of the program years.
std::string programYearSpan(const DataSet& data);

// The name of a division, or an empty one for a project of no division.
std::string_view divisionName(const DataSet& data, const Project& project);

// The page of each project, a file name in projects/ without ".html": the TIP number
// when it is made only of letters, digits, '-' and '_' (and names no device where the
// site may be copied); otherwise its bytes with every other character written as
// '~' and two hexadecimal digits. A name that another project's page already has, in
// any letter case, gets "~2", "~3" … after it, so no page writes over another.
class ProjectPages {
  public:
    explicit ProjectPages(const DataSet& data);
    const std::string& nameOf(int p) const { return names_[static_cast<std::size_t>(p - 1)]; }
    // The first project whose TIP number (blanks around it aside) is `tipNumber`; 0 when
    // none is.
    int projectNumbered(std::string_view tipNumber) const;
    // False when no TIP number is `word`, told without looking it up: most words of a
    // description start with no TIP number's first character or have another length.
    bool mayBeTipNumber(std::string_view word) const {
        return !word.empty() && word.size() >= shortest_ && word.size() <= longest_ &&
               firstCharacters_[static_cast<unsigned char>(word[0])];
    }

  private:
    std::vector<std::string> names_;                   // by project, from 1
    std::unordered_map<std::string_view, int> byTip_;  // views of the projects' fields
    std::array<bool, 256> firstCharacters_{};
    std::size_t shortest_ = 1, longest_ = 0;
};

// Which entry of the navigation a page is.
enum class Section { Projects, Summary, Downloads, None };

struct PageFrame {
    std::string_view title;  // the page's title, UTF-8 and already escaped
    std::string_view root;   // "" for a page at the top, "../" for one in projects/
    Section section = Section::None;
    std::string_view agencyTitle;  // escaped; the site's name above the navigation
    std::string_view writtenOn;    // escaped; "December 18, 2026"
    bool withScript = false;       // the finder's script
};

// The document up to and including the opening of <main>.
void openPage(std::string& out, const PageFrame& frame);
// </main>, the footer and the end of the document.
void closePage(std::string& out, const PageFrame& frame);

// "December 18, 2026".
std::string longDate(const DateTime& when);

}  // namespace tip::site
