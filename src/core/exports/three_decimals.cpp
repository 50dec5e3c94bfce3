#include "exports/three_decimals.h"

#include "text/number_format.h"

namespace tip {

void appendThousandths(std::string& out, std::int64_t thousandths) {
    if (thousandths < 0) out += '-';
    std::uint64_t magnitude = thousandths < 0 ? 0 - static_cast<std::uint64_t>(thousandths)
                                              : static_cast<std::uint64_t>(thousandths);
    // The figures from the last up; the point goes in after three of them, and the
    // integer part has at least one.
    char figures[32];
    char* end = figures + sizeof figures;
    char* p = end;
    for (int place = 0; place < 4 || magnitude > 0; ++place) {
        if (place == 3) *--p = '.';
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    out.append(p, static_cast<std::size_t>(end - p));
}

void appendThreeDecimals(std::string& out, float value) {
    // formatMask takes a non-zero value that is the single nearest to n thousandths
    // for exactly n thousandths; any other value is rounded from its shortest decimal
    // there.
    if (std::int64_t thousandths; value != 0 && isNearestToThousandths(value, thousandths)) {
        appendThousandths(out, value < 0 ? -thousandths : thousandths);
        return;
    }
    out += formatMask(value, "##0.000");
}

void appendThreeDecimals(std::string& out, double value) {
    out += formatMask(value, "##0.000");
}

}  // namespace tip
