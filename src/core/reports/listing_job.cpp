#include "reports/listing_job.h"

#include "reports/print_delivery.h"
#include "reports/project_listing.h"
#include "storage/reference_files.h"

namespace tip {

ListingJobResult runListingJob(const DataSet& data, const Environment& environment,
                               const ListingJob& job) {
    ListingRun run;
    run.settings = job.settings;
    run.now = environment.now();
    run.headingLines = readHeadingFile(environment.dataDirectory);
    run.pages = job.pages;
    run.startPage = job.startPage;
    run.subset = job.subset;
    run.pageStarted = job.pageStarted;
    ListingOutput output = printListing(data, run);

    ListingJobResult result;
    result.lastPage = output.lastPage;
    // A listing that ends before a page asked for has run to its end, so its last page
    // tells how many pages it has.
    if (job.pagesPastTheEnd == PagesPastTheEnd::Refuse) {
        if (job.startPage > output.lastPage) {
            result.status = ListingJobStatus::StartPastTheEnd;
            return result;
        }
        if (job.settings.individualPages && job.pages.highest > output.lastPage) {
            result.status = ListingJobStatus::PagePastTheEnd;
            return result;
        }
    }
    WriteStatus status =
        deliverReport(environment, job.outputTarget, output.bytes, {"Project Listings", true});
    if (!status.ok()) {
        result.status = ListingJobStatus::NotDelivered;
        result.error = status.error;
    }
    return result;
}

}  // namespace tip
