// The project listing: every project as one boxed block of the wide grid, grouped by
// division, page after page, as the PCL stream of the print file or a printer. With
// individual pages chosen, only the listed pages reach the output.
#pragma once

#include <functional>
#include <optional>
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
    // The TIP numbers of the projects to print (a subset, or found projects); none:
    // every project.
    std::optional<std::vector<std::string>> subset;
    // Told as each page begins: its number and whether it goes to the output.
    std::function<void(int page, bool printed)> pageStarted;
};

struct ListingOutput {
    std::string bytes;  // what reaches the output
    int lastPage = 0;   // the number of the last page formatted
};

// printListing: the whole run. Phase codes print as the data holds them: a listing
// starts with capitalisePhaseCodes.
ListingOutput printListing(const DataSet& data, const ListingRun& run);

// The lasting step a listing takes before it prints: in the projects it prints (those
// whose TIP numbers `subset` holds, when given, else all), a phase code whose first
// character is a lower-case letter becomes that letter in capital alone. The division
// of each project whose code changed is marked modified, so that the next save of
// that division writes the change knowingly; nothing else is marked.
void capitalisePhaseCodes(DataSet& data, const std::optional<std::vector<std::string>>& subset);

// The lines a project's block takes: the largest of its description lines + 2, its
// funding rows + its phases + 3, and 7.
int blockLines(const Project& project, int phaseCount);

}  // namespace tip
