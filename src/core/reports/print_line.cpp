#include "reports/print_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tip {
namespace {

char fontByte(PrintFont font) {
    return static_cast<char>(font);
}

// One font's pass over `count` columns: each column's character where it prints in
// `font`, a blank elsewhere. Eight columns at a time, as one word: the bytes whose
// font differs are found without a branch and replaced by blanks.
void writePass(char* pass, const char* characters, const char* fonts, std::size_t count,
               char font) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t blanks = ones * ' ';
    const std::uint64_t wanted = ones * static_cast<unsigned char>(font);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t c;
        std::uint64_t f;
        std::memcpy(&c, characters + i, 8);
        std::memcpy(&f, fonts + i, 8);
        std::uint64_t differs = f ^ wanted;  // a byte is 0 where the font is `font`
        std::uint64_t high = ones * 0x7f;
        std::uint64_t nonzero = ((differs & high) + high) | differs;  // top bit: byte != 0
        std::uint64_t mask = ((nonzero >> 7) & ones) * 0xff;
        std::uint64_t word = (c & ~mask) | (blanks & mask);
        std::memcpy(pass + i, &word, 8);
    }
    for (; i < count; ++i)
        pass[i] = fonts[i] == font ? characters[i] : ' ';
}

}  // namespace

void PrintLine::grow(std::size_t end) {
    characters_.resize(end, ' ');
    fonts_.resize(end, fontByte(PrintFont::Pitch16));
}

void PrintLine::clear() {
    std::size_t used = *std::max_element(ends_.begin(), ends_.end());
    std::fill_n(characters_.begin(), used, ' ');
    ends_ = {};
}

void PrintLine::put(int column, std::string_view text, PrintFont font) {
    if (column < 1) column = 1;
    std::size_t start = static_cast<std::size_t>(column - 1);
    reach(start + text.size(), font);
    characters_.replace(start, text.size(), text);
    std::fill_n(fonts_.begin() + static_cast<long>(start), text.size(), fontByte(font));
}

void PrintLine::rule(int from, int to, char glyph) {
    if (from < 1) from = 1;
    if (to < from) return;
    std::size_t start = static_cast<std::size_t>(from - 1);
    std::size_t count = static_cast<std::size_t>(to - from + 1);
    reach(start + count, PrintFont::LineDraw);
    std::fill_n(characters_.begin() + static_cast<long>(start), count, glyph);
    std::fill_n(fonts_.begin() + static_cast<long>(start), count, fontByte(PrintFont::LineDraw));
}

bool PrintLine::empty() const {
    return characters_.find_first_not_of(' ') == std::string::npos;
}

std::size_t PrintLine::lastOfPass(char font) const {
    for (std::size_t i = ends_[static_cast<unsigned char>(font)]; i-- > 0;) {
        if (fonts_[i] == font && characters_[i] != ' ') return i;
    }
    return std::string::npos;
}

void PrintLine::appendTo(std::string& out, PrintFont& current, bool& fontKnown) const {
    std::array<PrintFont, 3> order = {PrintFont::Pitch12, PrintFont::Pitch16, PrintFont::LineDraw};
    if (fontKnown)
        std::stable_partition(order.begin(), order.end(),
                              [&](PrintFont f) { return f == current; });
    bool firstPass = true;
    for (PrintFont font : order) {
        std::size_t last = lastOfPass(fontByte(font));
        if (last == std::string::npos) continue;
        // A line end written while the vertical motion index is 0 returns the carriage
        // without moving the paper: the next pass prints over the same line.
        if (!firstPass) out += "\r\n";
        firstPass = false;
        if (!fontKnown || font != current) {
            out += selectFontCodes(font);
            current = font;
            fontKnown = true;
        }
        std::size_t at = out.size();
        out.resize(at + last + 1);
        writePass(out.data() + at, characters_.data(), fonts_.data(), last + 1, fontByte(font));
    }
}

}  // namespace tip
