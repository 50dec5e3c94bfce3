#include "reports/listing_job.h"

#include "reports/print_delivery.h"
#include "reports/project_listing.h"
#include "storage/reference_files.h"

namespace tip {

FormattedListing formatListingJob(const DataSet& data, const Environment& environment,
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

    FormattedListing formatted;
    ListingJobResult& result = formatted.result;
    result.lastPage = output.lastPage;
    // A listing that ends before a page asked for has run to its end, so its last page
    // tells how many pages it has.
    if (job.pagesPastTheEnd == PagesPastTheEnd::Refuse) {
        if (job.startPage > output.lastPage) {
            result.status = ListingJobStatus::StartPastTheEnd;
            return formatted;
        }
        if (job.settings.individualPages && job.pages.highest > output.lastPage) {
            result.status = ListingJobStatus::PagePastTheEnd;
            return formatted;
        }
    }
    formatted.bytes = std::move(output.bytes);
    return formatted;
}

WriteStatus deliverListing(const Environment& environment, const std::string& outputTarget,
                           std::string_view bytes) {
    return deliverReport(environment, outputTarget, bytes, {"Project Listings", true});
}

ListingJobResult runListingJob(const DataSet& data, const Environment& environment,
                               const ListingJob& job) {
    FormattedListing formatted = formatListingJob(data, environment, job);
    ListingJobResult& result = formatted.result;
    if (result.status != ListingJobStatus::Delivered) return result;
    WriteStatus status = deliverListing(environment, job.outputTarget, formatted.bytes);
    if (!status.ok()) {
        result.status = ListingJobStatus::NotDelivered;
        result.error = status.error;
    }
    return result;
}

}  // namespace tip
