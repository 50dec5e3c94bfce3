// A project listing job as both front ends run it: the editor's Print in Printer Setup
// and tip-batch's listing fill one ListingJob and call runListingJob, which takes the
// listing's lasting step on the data (capitalisePhaseCodes for the projects it prints),
// formats the listing in memory, checks the pages asked for against the pages it has,
// and delivers it to the print file, a PDF file or a printer. The editor's preview
// formats the job without touching the data (formatListingJob) and, when the user
// prints from it, takes the step and delivers those very bytes (printFormattedListing).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "model/settings.h"
#include "reports/page_selection.h"
#include "storage/environment.h"
#include "storage/file_access.h"

namespace tip {

// What a job does when a page asked for is past the listing's last page: the editor
// delivers the listing as formatted, tip-batch refuses the job before anything is
// written or sent.
enum class PagesPastTheEnd { Deliver, Refuse };

struct ListingJob {
    PrintSettings settings;  // showDate, showTime, individualPages
    PageList pages;          // the pages to print with individualPages
    int startPage = 0;       // when set, pages before it are formatted, not printed
    // The TIP numbers of the projects to print (a subset, or found projects); none:
    // every project.
    std::optional<std::vector<std::string>> subset;
    // "tip.out" (the print file in the current directory), a PDF target (pdfTarget),
    // or a printer as deliverReport takes it: its port, or "LPT" and its position in
    // the list.
    std::string outputTarget = "tip.out";
    PagesPastTheEnd pagesPastTheEnd = PagesPastTheEnd::Deliver;
    // Told as each page begins: its number and whether it goes to the output.
    std::function<void(int page, bool printed)> pageStarted;
};

enum class ListingJobStatus {
    Delivered,
    StartPastTheEnd,  // Refuse: the start page is past the last page
    PagePastTheEnd,   // Refuse: the highest page listed is past the last page
    NotDelivered,     // the print file or the printer did not take it
};

struct ListingJobResult {
    ListingJobStatus status = ListingJobStatus::Delivered;
    std::string error;  // NotDelivered: the message naming the file or printer
    int lastPage = 0;   // the number of the last page formatted
};

// The job formatted, not delivered: the result says what delivering would be refused
// for (status Delivered when nothing), `bytes` hold the stream of the pages printed. The
// data is only read; the phase codes print as the job's step will leave them.
struct FormattedListing {
    ListingJobResult result;
    std::string bytes;
};
FormattedListing formatListingJob(const DataSet& data, const Environment& environment,
                                  const ListingJob& job);

// Prints what formatListingJob gave for `job` on `data`: the job's step on the data, then
// the bytes delivered to the job's output, the soft fonts ahead of them on a printer,
// unless the result refused them.
ListingJobResult printFormattedListing(DataSet& data, const Environment& environment,
                                       const ListingJob& job, FormattedListing formatted);

// The whole job: the date stamp from the environment's clock, heading.prg of the data
// directory as the heading lines, the job's step on the data, the listing formatted
// (printListing), the pages asked for checked when the job refuses pages past the end,
// and the bytes delivered (deliverReport) with the site's soft fonts ahead of them on a
// printer.
ListingJobResult runListingJob(DataSet& data, const Environment& environment,
                               const ListingJob& job);

}  // namespace tip
