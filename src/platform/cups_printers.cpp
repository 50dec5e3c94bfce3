#include "platform/cups_printers.h"

#include <cups/cups.h>

namespace tip {

namespace {

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "the print spooler did not answer";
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
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, port.c_str(), title.c_str(), 0, nullptr);
    if (job == 0) return lastError();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, port.c_str(), job, title.c_str(), CUPS_FORMAT_RAW,
                          1) != HTTP_STATUS_CONTINUE) {
        std::string reason = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, port.c_str(), job, 0);
        return reason;
    }
    // The spooler takes the document in pieces; a piece it refuses ends the job.
    constexpr std::size_t Piece = 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += Piece) {
        std::string_view piece = bytes.substr(at, Piece);
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, piece.data(), piece.size()) !=
            HTTP_STATUS_CONTINUE) {
            std::string reason = lastError();
            cupsFinishDocument(CUPS_HTTP_DEFAULT, port.c_str());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, port.c_str(), job, 0);
            return reason;
        }
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, port.c_str()) != IPP_STATUS_OK) return lastError();
    return {};
}

}  // namespace tip
