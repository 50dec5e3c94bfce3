/*
 * Converts between single bytes and UTF-8 by way of Unicode code points. Only the bytes 0x80 to
 * 0x9F need the table; the others equal their code point. Going out cannot fail, while coming back
 * stops at the first character without a byte.
 */
#include "text/code_page.h"

#include <cstdint>

namespace tip {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones map to themselves.
constexpr char32_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough, since the largest code point in the table is 0x2122. The euro
        // sign, 0x20AC, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at `pos`; nothing for a malformed sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(pos);
    int length = first < 0x80           ? 1
                 : (first >> 5) == 0x6  ? 2
                 : (first >> 4) == 0xE  ? 3
                 : (first >> 3) == 0x1E ? 4
                                        : 0;
    // The whole sequence must lie within the text before its later bytes are read.
    if (length == 0 || pos + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    // The shift leaves just the payload bits of the first byte: mask 0x1F for a length of 2, 0x0F
    // for 3 and 0x07 for 4.
    char32_t c = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The position moves only on success, which utf8ToCodePage relies on when it reports a
    // malformed byte.
    pos += static_cast<std::size_t>(length);
    return c;
}

std::optional<unsigned char> byteOf(char32_t c) {
    // 0x80 to 0x9F are left to the table: 0x81 is found there as itself, but 0x80 is not, because
    // that byte stands for 0x20AC.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i) {
        if (High[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace

char32_t codePointOf(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? High[byte - 0x80] : byte;
}

std::string codePageToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        appendUtf8(out, codePointOf(static_cast<unsigned char>(b)));
    return out;
}

std::optional<std::string> utf8ToCodePage(std::string_view utf8, std::string* unrepresentable) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t start = pos;
        auto c = decodeUtf8(utf8, pos);
        auto byte = c ? byteOf(*c) : std::nullopt;
        if (!byte) {
            // A decoded character is reported with all its bytes. For a malformed sequence its
            // length is unknown, so one byte is given.
            if (unrepresentable)
                *unrepresentable = std::string(utf8.substr(start, c ? pos - start : 1));
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

}  // namespace tip
