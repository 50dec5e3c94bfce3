// The project listing: every project as one boxed block of the wide grid, grouped by
// division, page after page, as the PCL stream of the print file or a printer. With
// individual pages chosen, only the listed pages reach the output.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "reports/page_selection.h"
#include "storage/environment.h"

namespace tip {

struct ListingRun {
    PrintSettings settings;                 // showDate, showTime, individualPages
    DateTime now;                           // for the date stamp
    std::vector<std::string> headingLines;  // heading.prg, up to four lines
    PageList pages;                         // the pages to print with individualPages
    int startPage = 0;                      // when set, pages before it are formatted, not printed
    bool subsetMode = false;
    std::vector<std::string> subsetTipNumbers;
    // Told as each page begins: its number and whether it goes to the output.
    std::function<void(int page, bool printed)> pageStarted;
};

struct ListingOutput {
    std::string bytes;  // what reaches the output
    int lastPage = 0;   // the number of the last page formatted
};

// printListing: the whole run. Lower-case phase codes of the projects printed become
// their capital letter in the data set (without marking the division).
ListingOutput printListing(DataSet& data, const ListingRun& run);

// The lines a project's block takes: the largest of its description lines + 2, its
// funding rows + its phases + 3, and 7.
int blockLines(const Project& project, int phaseCount);

}  // namespace tip
