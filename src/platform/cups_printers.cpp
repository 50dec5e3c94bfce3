#include "platform/cups_printers.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <strings.h>
#include <memory>
#include <optional>
#include <utility>

#include "platform/pdf_writer.h"
#include "print/page_model.h"

namespace tip {

// The calls of the spooler's library that the program makes, found in it when it is
// loaded.
struct CupsCalls {
    decltype(&::cupsGetDests2) getDests2 = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFindDestSupported) findDestSupported = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob2 = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::ippGetCount) ippGetCount = nullptr;
    decltype(&::ippGetString) ippGetString = nullptr;
};

namespace {

template <typename Function>
bool bind(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The spooler's calls, or nothing when its library cannot be loaded (`error` says why).
std::unique_ptr<CupsCalls> loadCups(const std::string& name, std::string& error) {
    void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        error = "the print spooler's library " + name + " could not be loaded" +
                (reason ? std::string(": ") + reason : std::string());
        return nullptr;
    }
    auto loaded = std::make_unique<CupsCalls>();
    CupsCalls& calls = *loaded;
    bool bound = bind(library, calls.getDests2, "cupsGetDests2") &&
                 bind(library, calls.freeDests, "cupsFreeDests") &&
                 bind(library, calls.getNamedDest, "cupsGetNamedDest") &&
                 bind(library, calls.getOption, "cupsGetOption") &&
                 bind(library, calls.copyDestInfo, "cupsCopyDestInfo") &&
                 bind(library, calls.findDestSupported, "cupsFindDestSupported") &&
                 bind(library, calls.freeDestInfo, "cupsFreeDestInfo") &&
                 bind(library, calls.createJob, "cupsCreateJob") &&
                 bind(library, calls.startDocument, "cupsStartDocument") &&
                 bind(library, calls.writeRequestData, "cupsWriteRequestData") &&
                 bind(library, calls.finishDocument, "cupsFinishDocument") &&
                 bind(library, calls.cancelJob2, "cupsCancelJob2") &&
                 bind(library, calls.lastErrorString, "cupsLastErrorString") &&
                 bind(library, calls.ippGetCount, "ippGetCount") &&
                 bind(library, calls.ippGetString, "ippGetString");
    if (!bound) {
        error = "the print spooler's library " + name + " lacks a call the program needs";
        ::dlclose(library);
        return nullptr;
    }
    // The library stays loaded for the rest of the run.
    return loaded;
}

std::string lastError(const CupsCalls& cups) {
    const char* text = cups.lastErrorString();
    return text && *text ? text : "the print spooler did not answer";
}

// The language a queue's printer is sent: the print stream itself, or its pages as PDF.
enum class QueueLanguage : unsigned char { Pcl, Pdf };

bool listsFormat(const CupsCalls& cups, ipp_attribute_t* formats, const char* format) {
    for (int i = 0; i < cups.ippGetCount(formats); ++i) {
        const char* listed = cups.ippGetString(formats, i, nullptr);
        if (listed && strcasecmp(listed, format) == 0) return true;
    }
    return false;
}

// A queue takes the stream as it is when its printer declares PCL among its document
// formats, or when the queue has no driver: CUPS calls such a queue's model "Local Raw
// Printer" and passes every job to the device unfiltered, and that is how the site's
// PCL printers are set up. A queue with a driver lists only what its filters convert
// (never PCL: the spooler types PCL as raw data), so it gets the pages as PDF when it
// lists PDF. A queue the spooler cannot describe gets the stream, as the job's own
// request then reports what is wrong with it.
QueueLanguage queueLanguage(const CupsCalls& cups, const std::string& queue) {
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (!dest) return QueueLanguage::Pcl;
    QueueLanguage language = QueueLanguage::Pcl;
    const char* model = cups.getOption("printer-make-and-model", dest->num_options, dest->options);
    bool rawQueue = model && std::string_view(model) == "Local Raw Printer";
    if (!rawQueue) {
        if (cups_dinfo_t* info = cups.copyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            ipp_attribute_t* formats =
                cups.findDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format");
            if (formats && !listsFormat(cups, formats, "application/vnd.hp-PCL") &&
                listsFormat(cups, formats, CUPS_FORMAT_PDF))
                language = QueueLanguage::Pdf;
            cups.freeDestInfo(info);
        }
    }
    cups.freeDests(1, dest);
    return language;
}

std::string spool(const CupsCalls& cups, const std::string& queue, const std::string& title,
                  const char* format, std::string_view bytes) {
    int job = cups.createJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) return lastError(cups);
    if (cups.startDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
        std::string reason = lastError(cups);
        cups.cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return reason;
    }
    // The spooler takes the document in pieces; a piece it refuses ends the job.
    constexpr std::size_t Piece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += Piece) {
        std::string_view piece = bytes.substr(at, Piece);
        if (cups.writeRequestData(CUPS_HTTP_DEFAULT, piece.data(), piece.size()) !=
            HTTP_STATUS_CONTINUE) {
            std::string reason = lastError(cups);
            cups.finishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
            cups.cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
            return reason;
        }
    }
    if (cups.finishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK)
        return lastError(cups);
    return {};
}

}  // namespace

CupsPrinters::CupsPrinters(std::string library) : library_(std::move(library)) {}

CupsPrinters::~CupsPrinters() = default;

const CupsCalls* CupsPrinters::calls(std::string* error) const {
    std::call_once(loading_, [this] { calls_ = loadCups(library_, loadError_); });
    if (!calls_ && error) *error = loadError_;
    return calls_.get();
}

std::vector<InstalledPrinter> CupsPrinters::installedPrinters() const {
    // Without the spooler's library no printer can be reached: there are none to list.
    const CupsCalls* loaded = calls(nullptr);
    if (!loaded) return {};
    const CupsCalls& cups = *loaded;
    cups_dest_t* dests = nullptr;
    int count = cups.getDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<InstalledPrinter> printers;
    for (int i = 0; i < count; ++i) {
        // An instance is a set of options on a queue, not a printer of its own.
        if (dests[i].instance) continue;
        printers.push_back({dests[i].name, dests[i].name});
    }
    cups.freeDests(count, dests);
    return printers;
}

std::string CupsPrinters::sendRaw(const std::string& port, const std::string& title,
                                  std::string_view bytes) {
    std::string error;
    const CupsCalls* loaded = calls(&error);
    if (!loaded) return error;
    const CupsCalls& cups = *loaded;
    if (queueLanguage(cups, port) == QueueLanguage::Pcl)
        return spool(cups, port, title, CUPS_FORMAT_RAW, bytes);
    PrintedDocument document = interpretPrintStream(bytes);
    // Printer codes that put nothing on paper (Reset Printer's) mean nothing to a
    // printer that does not speak PCL: a blank sheet would be all it printed.
    if (document.pages.empty()) return {};
    if (document.passed != PrintBound::None) return "the report " + printBoundText(document.passed);
    std::optional<std::string> pdf = renderPdf(document);
    if (!pdf) return "the pages could not be drawn as PDF for this printer";
    return spool(cups, port, title, CUPS_FORMAT_PDF, *pdf);
}

}  // namespace tip
