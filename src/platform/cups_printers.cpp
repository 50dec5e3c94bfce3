#include "platform/cups_printers.h"

#include <cups/cups.h>

#include <strings.h>
#include <optional>

#include "platform/page_renderer.h"
#include "reports/page_model.h"

namespace tip {

namespace {

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "the print spooler did not answer";
}

// The language a queue's printer is sent: the print stream itself, or its pages as PDF.
enum class QueueLanguage : unsigned char { Pcl, Pdf };

bool listsFormat(ipp_attribute_t* formats, const char* format) {
    for (int i = 0; i < ippGetCount(formats); ++i) {
        const char* listed = ippGetString(formats, i, nullptr);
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
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (!dest) return QueueLanguage::Pcl;
    QueueLanguage language = QueueLanguage::Pcl;
    const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    bool rawQueue = model && std::string_view(model) == "Local Raw Printer";
    if (!rawQueue) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            ipp_attribute_t* formats =
                cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format");
            if (formats && !listsFormat(formats, "application/vnd.hp-PCL") &&
                listsFormat(formats, CUPS_FORMAT_PDF))
                language = QueueLanguage::Pdf;
            cupsFreeDestInfo(info);
        }
    }
    cupsFreeDests(1, dest);
    return language;
}

std::string spool(const std::string& queue, const std::string& title, const char* format,
                  std::string_view bytes) {
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) return lastError();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
        std::string reason = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return reason;
    }
    // The spooler takes the document in pieces; a piece it refuses ends the job.
    constexpr std::size_t Piece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += Piece) {
        std::string_view piece = bytes.substr(at, Piece);
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, piece.data(), piece.size()) !=
            HTTP_STATUS_CONTINUE) {
            std::string reason = lastError();
            cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
            return reason;
        }
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK) return lastError();
    return {};
}

}  // namespace

std::vector<InstalledPrinter> CupsPrinters::installedPrinters() const {
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<InstalledPrinter> printers;
    for (int i = 0; i < count; ++i) {
        // An instance is a set of options on a queue, not a printer of its own.
        if (dests[i].instance) continue;
        printers.push_back({dests[i].name, dests[i].name});
    }
    cupsFreeDests(count, dests);
    return printers;
}

std::string CupsPrinters::sendRaw(const std::string& port, const std::string& title,
                                  std::string_view bytes) {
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
