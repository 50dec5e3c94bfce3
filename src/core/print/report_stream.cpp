/*
 * Appends motion and font codes to the stream while keeping its column state true to the carriage.
 * Codes containing a line end reset column_ and lastStart_; font codes leave them alone.
 */
#include "print/report_stream.h"

#include <algorithm>

#include "text/number_format.h"
#include "text/print_zones.h"

namespace tip {

void ReportStream::centre(std::string_view text, int left, int right) {
    at(centredColumn(static_cast<int>(text.size()), left, right), text);
}

void ReportStream::number(long long value) {
    text(asNumber(value));
}

void ReportStream::nextZone() {
    if (lastStart_ == 0 && column_ == 1) return;
    // An empty text at column 15 leaves column_ at 15, but lastStart_ makes used 15, so the next
    // zone is 29, not 15 again.
    int used = std::max(column_ - 1, lastStart_);
    int next = (used + PrintZoneWidth - 1) / PrintZoneWidth * PrintZoneWidth + 1;
    bytes_.append(static_cast<std::size_t>(next - column_), ' ');
    column_ = next;
}

void ReportStream::selectFont(PrintFont font) {
    codes(selectFontCodes(font));
}

void ReportStream::advance(int fortyEighths) {
    bytes_ += advanceCodes(fortyEighths);
    column_ = 1;
    lastStart_ = 0;
    verticalPosition_ += fortyEighths;
}

void ReportStream::moveToFooter() {
    bytes_ += moveToFooterCodes(verticalPosition_);
    column_ = 1;
    lastStart_ = 0;
}

void ReportStream::formFeed() {
    bytes_ += formFeedCodes();
    column_ = 1;
    lastStart_ = 0;
}

}  // namespace tip
