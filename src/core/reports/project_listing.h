// The project listing: every project as one boxed block of the wide grid, grouped by
// division, page after page, as the PCL stream of the print file or a printer. With
// individual pages chosen, only the listed pages reach the output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "reports/listing_job.h"
#include "storage/environment.h"

namespace tip {

// What the page headings read besides the data and the job.
struct ListingHeadings {
    DateTime now;                    // for the date stamp
    std::vector<std::string> lines;  // heading.prg, up to four lines
};

struct ListingOutput {
    std::string bytes;  // what reaches the output
    int lastPage = 0;   // the number of the last page formatted
};

// printListing: the whole run of `job` (its settings, pages, start page, subset and page
// notice; not its output). The data is only read: a phase code prints as
// capitalisePhaseCodes would leave it, so the listing is the same before and after the
// job's step on the data.
ListingOutput printListing(const DataSet& data, const ListingJob& job,
                           const ListingHeadings& headings);

// The lasting step a listing job takes on the data before it prints: in the projects it
// prints (those whose TIP numbers `subset` holds, when given, else all), a phase code
// whose first character is a lower-case letter becomes that letter in capital alone.
// The division of each project whose code changed is marked modified, so that the next
// save of that division writes the change knowingly; nothing else is marked.
void capitalisePhaseCodes(DataSet& data, const std::optional<std::vector<std::string>>& subset);

// The lines a project's block takes: the largest of its description lines + 2, its
// funding rows + its phases + 3, and 7.
int blockLines(const Project& project, int phaseCount);

}  // namespace tip
