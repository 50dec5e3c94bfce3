// Draws the pages of a print stream (the page model of interpretPrintStream) into
// images for the preview with cairo, as PdfWriter writes them into a PDF document:
// each run's characters in their cells at the exact positions the printer gives them,
// in a monospace font scaled to the run's pitch, and box-drawing characters as the
// rules they make (boxRules), so that rules join.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/page_model.h"

namespace tip {

// One page as an image, `pixelsPerPoint` pixels to a point (1/72 inch): 32-bit
// premultiplied ARGB pixels in the machine's byte order, rows `stride` bytes apart.
struct PageImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<unsigned char> pixels;
};
PageImage renderPageImage(const PrintedPage& page, double pixelsPerPoint);

}  // namespace tip
