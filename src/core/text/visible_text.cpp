/*
 * Copies the text byte by byte, replacing control bytes with printable codes; bytes from 128 up
 * pass unchanged, so UTF-8 letters stay whole.
 */
#include "text/visible_text.h"

namespace tip {
namespace {

bool isControl(unsigned char c) {
    return (c < 32 && c != '\t' && c != '\n') || c == 127;
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!isControl(u)) {
            shown += c;
        } else if (u == 0) {
            shown += "<NUL>";
        } else {
            static const char hex[] = "0123456789ABCDEF";
            // Byte 27 gives "<0x1B>": 27 >> 4 is 1, and 27 & 15 is 11, the digit B.
            shown += "<0x";
            shown += hex[u >> 4];
            shown += hex[u & 15];
            shown += '>';
        }
    }
    return shown;
}

}  // namespace tip
