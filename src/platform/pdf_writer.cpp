#include "platform/pdf_writer.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/code_page.h"
#include "text/counted.h"

namespace tip {

namespace {

// Objects 1 to 4 are written when the document is finished or before the first page:
// the catalogue, the page tree and the two fonts.
constexpr int CatalogObject = 1;
constexpr int PagesObject = 2;
constexpr int RegularFontObject = 3;
constexpr int BoldFontObject = 4;
constexpr int FirstPageObject = 5;

// The width of every Courier character, in units of its size.
constexpr double CourierAdvance = 0.6;

void appendNumber(std::string& out, double value) {
    char buffer[32];
    if (!std::isfinite(value)) value = 0;
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    // Trailing zeros and a bare point say nothing.
    char* last = end;
    while (last > buffer && last[-1] == '0')
        --last;
    if (last > buffer && last[-1] == '.') --last;
    if (last == buffer || (last == buffer + 1 && buffer[0] == '-')) {
        out += '0';
        return;
    }
    out.append(buffer, last);
}

// A point of the page as PDF places it: measured up from the page's foot.
void appendPoint(std::string& out, const PrintedPage& page, double x, double yFromTop) {
    appendNumber(out, x);
    out += ' ';
    appendNumber(out, page.height - yFromTop);
}

// The Windows-1252 byte of a character for the fonts' WinAnsi encoding; a blank for a
// box-drawing character (its rules are drawn), '?' for one the encoding lacks.
unsigned char encodingByte(char32_t c) {
    if (isBoxDrawing(c)) return ' ';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        if (codePointOf(static_cast<unsigned char>(byte)) == c && c > 0x9F)
            return static_cast<unsigned char>(byte);
    }
    return '?';
}

void appendString(std::string& out, const std::u32string& text) {
    out += '(';
    for (char32_t c : text) {
        unsigned char byte = encodingByte(c);
        if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
        if (byte < ' ') byte = ' ';
        out += static_cast<char>(byte);
    }
    out += ')';
}

void compress(const std::string& in, std::string& out) {
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    out.resize(size);
    // The fastest level: page contents are repetitive and shrink well even so.
    int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                           reinterpret_cast<const Bytef*>(in.data()), static_cast<uLong>(in.size()),
                           Z_BEST_SPEED);
    out.resize(status == Z_OK ? size : 0);
}

}  // namespace

PdfWriter::PdfWriter() {
    // The comment of high bytes tells transfer programs that the file is binary.
    pdf_ = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    offsets_.resize(FirstPageObject - 1, 0);
    auto font = [this](int number, const char* name) {
        nth(offsets_, number) = pdf_.size();
        pdf_ += std::to_string(number) + " 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /" +
                name + " /Encoding /WinAnsiEncoding >>\nendobj\n";
    };
    font(RegularFontObject, "Courier");
    font(BoldFontObject, "Courier-Bold");
}

int PdfWriter::newObject() {
    offsets_.push_back(pdf_.size());
    return static_cast<int>(offsets_.size());
}

void PdfWriter::add(const PrintedPage& page) {
    contents_.clear();
    writeText(page);
    writeRules(page);
    compress(contents_, compressed_);
    bool compressed = !compressed_.empty() || contents_.empty();
    const std::string& body = compressed ? compressed_ : contents_;

    int contents = newObject();
    pdf_ += std::to_string(contents) + " 0 obj\n<< /Length " + std::to_string(body.size());
    if (compressed) pdf_ += " /Filter /FlateDecode";
    pdf_ += " >>\nstream\n";
    pdf_ += body;
    pdf_ += "\nendstream\nendobj\n";

    int pageObject = newObject();
    pageObjects_.push_back(pageObject);
    pdf_ += std::to_string(pageObject) + " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumber(pdf_, page.width);
    pdf_ += ' ';
    appendNumber(pdf_, page.height);
    pdf_ += "] /Resources << /Font << /R 3 0 R /B 4 0 R >> >> /Contents " +
            std::to_string(contents) + " 0 R >>\nendobj\n";
}

// One Tj a run, placed by its text matrix.
void PdfWriter::writeText(const PrintedPage& page) {
    if (page.runs.empty()) return;
    std::string& out = contents_;
    out += "BT\n";
    double size = -1;
    bool bold = false;
    for (const TextRun& run : page.runs) {
        if (run.advance <= 0) continue;
        double runSize = run.advance / CourierAdvance;
        bool runBold = run.font.weight > 0;
        if (runSize != size || runBold != bold) {
            out += runBold ? "/B " : "/R ";
            appendNumber(out, runSize);
            out += " Tf\n";
            size = runSize;
            bold = runBold;
        }
        out += "1 0 0 1 ";
        appendPoint(out, page, run.x, run.baseline);
        out += " Tm ";
        appendString(out, run.text);
        out += " Tj\n";
    }
    out += "ET\n";
}

// The strokes with projecting square caps, so that corners close; a change of width
// strokes what came before.
void PdfWriter::writeRules(const PrintedPage& page) {
    std::vector<RuleStroke> strokes = boxRules(page);
    if (strokes.empty()) return;
    std::string& out = contents_;
    out += "2 J\n";
    double width = -1;
    for (const RuleStroke& stroke : strokes) {
        if (stroke.width != width) {
            if (width >= 0) out += "S\n";
            appendNumber(out, stroke.width);
            out += " w\n";
            width = stroke.width;
        }
        appendPoint(out, page, stroke.x1, stroke.y1);
        out += " m ";
        appendPoint(out, page, stroke.x2, stroke.y2);
        out += " l\n";
    }
    out += "S\n";
}

std::string PdfWriter::finish() {
    if (pageObjects_.empty()) add(PrintedPage{});
    offsets_[PagesObject - 1] = pdf_.size();
    pdf_ += "2 0 obj\n<< /Type /Pages /Count " + std::to_string(pageObjects_.size()) + " /Kids [";
    for (int page : pageObjects_)
        pdf_ += std::to_string(page) + " 0 R ";
    pdf_ += "] >>\nendobj\n";
    offsets_[CatalogObject - 1] = pdf_.size();
    pdf_ += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";

    std::size_t xref = pdf_.size();
    pdf_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets_) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf_.append(entry, 20);
    }
    pdf_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(pdf_);
}

std::optional<std::string> renderPdf(const PrintedDocument& document) {
    PdfWriter writer;
    for (const PrintedPage& page : document.pages)
        writer.add(page);
    return writer.finish();
}

// Each page is written as the interpreter ends it, so that the pages of a long job are
// never all held at once.
std::optional<std::string> PdfRenderer::pdf(std::string_view printStream, std::string& refusal) {
    PdfWriter writer;
    bool tooLarge = false;
    PrintStreamRead read = interpretPrintStream(printStream, [&](const PrintedPage& page) {
        if (tooLarge) return;
        writer.add(page);
        tooLarge = writer.size() > maxBytes_;
    });
    if (read.passed != PrintBound::None) {
        refusal = printBoundText(read.passed);
        return std::nullopt;
    }
    if (tooLarge) {
        refusal = "makes a PDF document of more than " + std::to_string(maxBytes_ >> 20) +
                  " MB, more than any report of the program";
        return std::nullopt;
    }
    return writer.finish();
}

}  // namespace tip
