// The words of a PDF document as poppler's pdftotext reads them back, with their
// boxes: what a reader of the document sees and can copy, for tests of the PDF the
// program writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tip::test {

struct PdfWord {
    std::string text;  // UTF-8
    double xMin = 0;   // points from the page's left edge
    double yMin = 0;   // points from the page's top edge
    double xMax = 0;
    double yMax = 0;
};

struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfWord> words;
};

// The pages of the PDF file `pdf` as `pdftotext -bbox` gives them; a test fails when
// pdftotext cannot read the file.
std::vector<PdfPage> readPdfWords(const std::filesystem::path& pdf);

}  // namespace tip::test
