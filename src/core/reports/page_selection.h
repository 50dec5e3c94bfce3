// Printing chosen pages of a listing: the page list typed in Specify Pages, and the
// decision taken as each page begins.
#pragma once

#include <string_view>
#include <vector>

namespace tip {

constexpr int MaxListedPages = 200;

struct PageList {
    std::vector<int> pages;  // in the order typed
    int highest = 0;         // the largest entry, 0 when the list is empty

    bool contains(int page) const;
};

// parsePageList: the numbers between commas, read leniently (blanks inside a number are
// skipped, an empty piece is 0). A text holding anything but digits, commas and
// blanks, or nothing at all, gives an empty list. Entries past the 200th, and numbers
// past 32767, are not taken.
PageList parsePageList(std::string_view text);

enum class PageGate { Print, Format, EndJob };

// pageGate: with individual pages chosen, a listed page is printed, an unlisted one
// below the highest listed is formatted and discarded, and a page past it ends the job.
PageGate pageGate(const PageList& list, int pageNumber);

}  // namespace tip
