// The print preview and the PDF file on the capacity-size data set: the whole project
// listing from its print stream to a PDF document (interpreting the stream and drawing
// its pages), and one page of it drawn as a preview image at a screen's size. The goals:
// the whole listing at most 300 ms, one preview page at most 30 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "capacity_data.h"
#include "platform/page_renderer.h"
#include "platform/pdf_writer.h"
#include "reports/listing_job.h"
#include "storage/load_data_set.h"

using namespace tip;
using bench::Clock;
using bench::seconds;

namespace {

// The listing's print stream, as Print formats it for the print file.
std::string capacityListingStream() {
    Environment environment = bench::capacityEnvironment();
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    ListingJob job;
    job.settings = data->settings.print;
    job.settings.individualPages = false;
    FormattedListing listing = formatListingJob(*data, environment, job);
    if (listing.result.status != ListingJobStatus::Delivered) std::abort();
    return std::move(listing.bytes);
}

void BM_ListingStreamToPdf(benchmark::State& state) {
    std::string stream = capacityListingStream();
    PdfRenderer renderer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::string refusal;
        std::optional<std::string> pdf = renderer.pdf(stream, refusal);
        if (!pdf) std::abort();
        state.SetIterationTime(seconds(start, Clock::now()));
        bytes = pdf->size();
    }
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ListingStreamToPdf)->UseManualTime()->Unit(benchmark::kMillisecond);

// The interpreter's share: the pages of the stream and the rules of their box
// characters, page by page as the PDF is made.
void BM_InterpretListing(benchmark::State& state) {
    std::string stream = capacityListingStream();
    std::size_t pages = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        pages = 0;
        interpretPrintStream(stream, [&pages](const PrintedPage& page) {
            benchmark::DoNotOptimize(boxRules(page));
            ++pages;
        });
        state.SetIterationTime(seconds(start, Clock::now()));
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_InterpretListing)->UseManualTime()->Unit(benchmark::kMillisecond);

// A page of the preview about 1000 pixels wide; each iteration draws the next page of
// the listing, so that every page's own text is drawn, not one page's over again.
void BM_PreviewPage(benchmark::State& state) {
    PrintedDocument document = interpretPrintStream(capacityListingStream());
    if (document.pages.empty()) std::abort();
    constexpr double ScreenWidth = 1000;
    std::size_t next = 0;
    int width = 0, height = 0;
    for (auto _ : state) {
        const PrintedPage& page = document.pages[next];
        next = (next + 1) % document.pages.size();
        auto start = Clock::now();
        PageImage image = renderPageImage(page, ScreenWidth / page.width);
        state.SetIterationTime(seconds(start, Clock::now()));
        width = image.width;
        height = image.height;
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}
BENCHMARK(BM_PreviewPage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
