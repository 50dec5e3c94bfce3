// Writes printed pages into a PDF document, page by page: each run of text as one
// string in Courier, the monospace font every PDF reader carries (a character of it is
// 0.6 of its size wide, so the size that makes its cells the run's cells places every
// character exactly), and the box-drawing characters as the strokes of their rules. The
// page contents are compressed. A 1000-page listing takes a fraction of the time a
// general drawing library needs, and a reader finds the words as they stand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/page_model.h"
#include "print/printer_system.h"

namespace tip {

class PdfWriter {
  public:
    PdfWriter();

    // Adds `page` as the next page of the document.
    void add(const PrintedPage& page);

    // The whole document. A document without a page gets one blank page of paper.
    std::string finish();

    // The bytes of the document so far.
    std::size_t size() const { return pdf_.size(); }

  private:
    int newObject();  // the number of the next object, its place in the file noted
    void writeContents(const PrintedPage& page);
    void writeText(const PrintedPage& page);
    void writeRules(const PrintedPage& page);

    std::string pdf_;
    std::vector<std::size_t> offsets_;  // by object number - 1
    std::vector<int> pageObjects_;
    std::string contents_;    // the page in progress, before compression
    std::string compressed_;  // room kept from page to page
};

// The PDF document of `document`'s pages.
std::optional<std::string> renderPdf(const PrintedDocument& document);

// The most a PDF document of the program may take. The largest report, the listing of
// a data set at capacity, takes about 2.4 MB; a stream whose pages pass the bound,
// each within the page model's bounds, is no report of the program.
constexpr std::size_t MaxPdfBytes = 64 * 1024 * 1024;

// The program's renderer: interprets the stream and writes its pages as PDF, or
// refuses a stream that passes a bound of the page model or whose document would pass
// MaxPdfBytes.
class PdfRenderer : public DocumentRenderer {
  public:
    // `maxBytes` in place of MaxPdfBytes: for a test.
    explicit PdfRenderer(std::size_t maxBytes = MaxPdfBytes) : maxBytes_(maxBytes) {}

    std::optional<std::string> pdf(std::string_view printStream, std::string& refusal) override;

  private:
    std::size_t maxBytes_;
};

}  // namespace tip
