// Draws the pages of a print stream (the page model of interpretPrintStream) into
// images for the preview with Qt's painter, as PdfWriter writes them into a PDF
// document: each run's characters in their cells at the exact positions the printer
// gives them, in Courier (or the nearest monospace face) scaled to the run's pitch, and
// box-drawing characters as the rules they make (boxRules), so that rules join.
#pragma once

#include <QImage>

#include "print/page_model.h"

namespace tip {

// One page as an image, `pixelsPerPoint` pixels to a point (1/72 inch), each side the
// page's rounded up, in premultiplied ARGB; a null image when the scale is not above
// zero or a side would pass 32767 pixels.
// REQUIRES: a QGuiApplication (the fonts are the application's), on its thread.
QImage renderPageImage(const PrintedPage& page, double pixelsPerPoint);

}  // namespace tip
