#include "platform/cups_printers.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <strings.h>
#include <optional>

#include "platform/pdf_writer.h"
#include "reports/page_model.h"

namespace tip {

namespace {

// The spooler's library is loaded at the first use of a printer, not with the program:
// it brings some thirty libraries with it (encryption, service discovery, Kerberos),
// and their loading would cost every run of the program, most of which print nothing.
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

constexpr const char* CupsLibrary = "libcups.so.2";

template <typename Function>
bool bind(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// The spooler's calls, or nothing when its library cannot be loaded (`error` says why).
std::optional<CupsCalls> loadCups(std::string& error) {
    void* library = ::dlopen(CupsLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        error = std::string("the print spooler's library ") + CupsLibrary + " could not be loaded" +
                (reason ? std::string(": ") + reason : std::string());
        return std::nullopt;
    }
    CupsCalls calls;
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
        error = std::string("the print spooler's library ") + CupsLibrary +
                " lacks a call the program needs";
        ::dlclose(library);
        return std::nullopt;
    }
    // The library stays loaded for the rest of the run.
    return calls;
}

// Loaded once, at the first call; `error` is set when it could not be.
const CupsCalls* cups(std::string* error = nullptr) {
    static std::string loadError;
    static const std::optional<CupsCalls> calls = loadCups(loadError);
    if (!calls && error) *error = loadError;
    return calls ? &*calls : nullptr;
}

std::string lastError() {
    const char* text = cups()->lastErrorString();
    return text && *text ? text : "the print spooler did not answer";
}

// The language a queue's printer is sent: the print stream itself, or its pages as PDF.
enum class QueueLanguage : unsigned char { Pcl, Pdf };

bool listsFormat(ipp_attribute_t* formats, const char* format) {
    for (int i = 0; i < cups()->ippGetCount(formats); ++i) {
        const char* listed = cups()->ippGetString(formats, i, nullptr);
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
QueueLanguage queueLanguage(const std::string& queue) {
    cups_dest_t* dest = cups()->getNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (!dest) return QueueLanguage::Pcl;
    QueueLanguage language = QueueLanguage::Pcl;
    const char* model =
        cups()->getOption("printer-make-and-model", dest->num_options, dest->options);
    bool rawQueue = model && std::string_view(model) == "Local Raw Printer";
    if (!rawQueue) {
        if (cups_dinfo_t* info = cups()->copyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            ipp_attribute_t* formats =
                cups()->findDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format");
            if (formats && !listsFormat(formats, "application/vnd.hp-PCL") &&
                listsFormat(formats, CUPS_FORMAT_PDF))
                language = QueueLanguage::Pdf;
            cups()->freeDestInfo(info);
        }
    }
    cups()->freeDests(1, dest);
    return language;
}

std::string spool(const std::string& queue, const std::string& title, const char* format,
                  std::string_view bytes) {
    int job = cups()->createJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) return lastError();
    if (cups()->startDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
        std::string reason = lastError();
        cups()->cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return reason;
    }
    // The spooler takes the document in pieces; a piece it refuses ends the job.
    constexpr std::size_t Piece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += Piece) {
        std::string_view piece = bytes.substr(at, Piece);
        if (cups()->writeRequestData(CUPS_HTTP_DEFAULT, piece.data(), piece.size()) !=
            HTTP_STATUS_CONTINUE) {
            std::string reason = lastError();
            cups()->finishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
            cups()->cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
            return reason;
        }
    }
    if (cups()->finishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK)
        return lastError();
    return {};
}

}  // namespace

std::vector<InstalledPrinter> CupsPrinters::installedPrinters() const {
    // Without the spooler's library no printer can be reached: there are none to list.
    if (!cups()) return {};
    cups_dest_t* dests = nullptr;
    int count = cups()->getDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<InstalledPrinter> printers;
    for (int i = 0; i < count; ++i) {
        // An instance is a set of options on a queue, not a printer of its own.
        if (dests[i].instance) continue;
        printers.push_back({dests[i].name, dests[i].name});
    }
    cups()->freeDests(count, dests);
    return printers;
}

std::string CupsPrinters::sendRaw(const std::string& port, const std::string& title,
                                  std::string_view bytes) {
    std::string error;
    if (!cups(&error)) return error;
    if (queueLanguage(port) == QueueLanguage::Pcl)
        return spool(port, title, CUPS_FORMAT_RAW, bytes);
    PrintedDocument document = interpretPrintStream(bytes);
    // Printer codes that put nothing on paper (Reset Printer's) mean nothing to a
    // printer that does not speak PCL: a blank sheet would be all it printed.
    if (document.pages.empty()) return {};
    std::optional<std::string> pdf = renderPdf(document);
    if (!pdf) return "the pages could not be drawn as PDF for this printer";
    return spool(port, title, CUPS_FORMAT_PDF, *pdf);
}

}  // namespace tip
