// The print preview and the PDF file: the whole project listing of the capacity-size
// data set from its print stream to a PDF document (interpreting the stream and drawing
// its pages), and pages of the listing of the demo and of the capacity data set drawn
// as preview images at the preview's scales. The goals: the whole listing at most
// 300 ms, one preview page at most 30 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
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
std::string listingStream(const Environment& environment) {
    auto data = std::make_unique<DataSet>();
    loadDataSet(*data, environment);
    ListingJob job;
    job.settings = data->settings.print;
    job.settings.individualPages = false;
    FormattedListing listing = formatListingJob(*data, environment, job);
    if (listing.result.status != ListingJobStatus::Delivered) std::abort();
    return std::move(listing.bytes);
}

std::string capacityListingStream() {
    return listingStream(bench::capacityEnvironment());
}

std::string demoListingStream() {
    static const bench::TemporaryDirectory program("tip-bench-demo");
    Environment environment;
    environment.dataDirectory = TIP_DEMO_DIR;
    environment.programDirectory = program.path;
    environment.currentDirectory = program.path;
    environment.clock = [] { return DateTime{2026, 3, 4, 9, 5}; };
    return listingStream(environment);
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

// The preview's scales, pixels to a point: a landscape page fitted into the preview
// window of a 1280 x 1024 screen (about 1000 pixels wide), the actual size on a
// 96-dpi screen, and the zoom of 200 % (or the actual size on a screen of two pixels
// to a logical one).
constexpr double FitScale = 1000.0 / 792;
constexpr double ActualScale = 96.0 / 72;
constexpr double DoubleScale = 2 * 96.0 / 72;

// Each iteration draws the next page of the listing, so that every page's own text is
// drawn, not one page's over again.
void previewPages(benchmark::State& state, const std::string& stream, double scale) {
    PrintedDocument document = interpretPrintStream(stream);
    if (document.pages.empty()) std::abort();
    std::size_t next = 0;
    int width = 0, height = 0;
    for (auto _ : state) {
        const PrintedPage& page = document.pages[next];
        next = (next + 1) % document.pages.size();
        auto start = Clock::now();
        QImage image = renderPageImage(page, scale);
        state.SetIterationTime(seconds(start, Clock::now()));
        width = image.width();
        height = image.height();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pages"] = static_cast<double>(document.pages.size());
    state.counters["width"] = width;
    state.counters["height"] = height;
}

void registerPreviewBenchmarks() {
    struct Listing {
        const char* name;
        std::string (*stream)();
    };
    struct Scale {
        const char* name;
        double pixelsPerPoint;
    };
    for (Listing listing :
         {Listing{"demo", demoListingStream}, Listing{"capacity", capacityListingStream}})
        for (Scale scale :
             {Scale{"fit", FitScale}, Scale{"actual", ActualScale}, Scale{"double", DoubleScale}}) {
            std::string name = std::string("BM_PreviewPage/") + listing.name + "/" + scale.name;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [=](benchmark::State& state) {
                                             previewPages(state, listing.stream(),
                                                          scale.pixelsPerPoint);
                                         })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
}

}  // namespace

int main(int argc, char** argv) {
    // The preview draws with the fonts of a Qt program: the offscreen platform gives
    // them without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    registerPreviewBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
