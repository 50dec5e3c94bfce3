#include "reports/listing_job.h"

#include "reports/print_delivery.h"
#include "reports/project_listing.h"
#include "storage/reference_files.h"

namespace tip {

FormattedListing formatListingJob(const DataSet& data, const Environment& environment,
                                  const ListingJob& job) {
    ListingHeadings headings{environment.now(), readHeadingFile(environment.dataDirectory)};
    ListingOutput output = printListing(data, job, headings);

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

// The step is taken whatever becomes of the bytes, as it always was before the job ran.
ListingJobResult printFormattedListing(DataSet& data, const Environment& environment,
                                       const ListingJob& job, FormattedListing formatted) {
    capitalisePhaseCodes(data, job.subset);
    ListingJobResult& result = formatted.result;
    if (result.status != ListingJobStatus::Delivered) return result;
    WriteStatus status =
        deliverReport(environment, job.outputTarget, formatted.bytes, {"Project Listings", true});
    if (!status.ok()) {
        result.status = ListingJobStatus::NotDelivered;
        result.error = status.error;
    }
    return result;
}

ListingJobResult runListingJob(DataSet& data, const Environment& environment,
                               const ListingJob& job) {
    return printFormattedListing(data, environment, job, formatListingJob(data, environment, job));
}

}  // namespace tip
