// Printing chosen pages of a listing: the page list typed in Specify Pages, the start
// page typed there or given to tip-batch, and the decision taken as each page begins.
#pragma once

#include <optional>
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

// A page number as typed for the start page (Specify Pages, tip-batch's --start) or
// for an entry of tip-batch's --pages: decimal digits only, blanks around them
// allowed, a value that fits an int and is 1 or more. Nothing for any other text: an
// empty or blank text, a sign, a blank inside the number, a fraction, a number too
// large.
std::optional<int> readPageNumber(std::string_view text);

// What a start page that readPageNumber does not take is told.
constexpr std::string_view StartPageRefusal = "The start page must be a whole number of 1 or more.";

enum class PageGate { Print, Format, EndJob };

// pageGate: with individual pages chosen, a listed page is printed, an unlisted one
// below the highest listed is formatted and discarded, and a page past it ends the job.
PageGate pageGate(const PageList& list, int pageNumber);

}  // namespace tip
