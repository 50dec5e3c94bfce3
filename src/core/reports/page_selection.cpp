/*
 * Turns a typed list of pages into a PageList and decides from it, as each page begins, whether
 * the page is printed, only formatted or the end of the job. The gate relies on `highest`, which
 * the parser keeps equal to the largest entry taken. Start pages are read more strictly, by a
 * separate function.
 */
#include "reports/page_selection.h"

#include <algorithm>
#include <string>

#include "text/blanks.h"
#include "text/numbers.h"

namespace tip {

bool PageList::contains(int page) const {
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

PageList parsePageList(std::string_view typed) {
    std::string text(typed);
    // The added comma closes the last number, and means the trimming below finds a non-blank even
    // in an empty text.
    text += ',';
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
    PageList list;
    // Anything but digits, commas and blanks, or no digit at all, lists no page.
    bool valid = text.find_first_not_of("0123456789, ") == std::string::npos &&
                 text.find_first_of("0123456789") != std::string::npos;
    if (!valid) return list;
    long number = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            // The flag holds until the next comma, and zeroing the number keeps further digits
            // from overflowing it.
            tooLarge = tooLarge || number > 32767;
            if (tooLarge) number = 0;
        } else if (c == ',') {
            // A number too large to be a page is not taken, nor entries past the 200th.
            if (!tooLarge && static_cast<int>(list.pages.size()) < MaxListedPages) {
                list.pages.push_back(static_cast<int>(number));
                list.highest = std::max(list.highest, static_cast<int>(number));
            }
            number = 0;
            tooLarge = false;
        }
    }
    return list;
}

std::optional<int> readPageNumber(std::string_view text) {
    std::optional<int> page = digitsValue(trimBlanks(text));
    if (!page || *page < 1) return std::nullopt;
    return page;
}

PageGate pageGate(const PageList& list, int pageNumber) {
    if (list.contains(pageNumber)) return PageGate::Print;
    // With pages 2 and 5 listed, page 3 is formatted and page 6 ends the job.
    if (pageNumber <= list.highest) return PageGate::Format;
    return PageGate::EndJob;
}

}  // namespace tip
