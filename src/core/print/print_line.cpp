#include "print/print_line.h"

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

void PrintLine::Layer::reach(std::size_t end, PrintFont font) {
    std::size_t& fontEnd = ends[static_cast<std::size_t>(font)];
    if (fontEnd < end) fontEnd = end;
    if (characters.size() < end) {
        characters.resize(end, ' ');
        fonts.resize(end, fontByte(PrintFont::Pitch16));
    }
}

void PrintLine::Layer::place(std::size_t at, char c, PrintFont font) {
    reach(at + 1, font);
    characters[at] = c;
    fonts[at] = fontByte(font);
}

std::size_t PrintLine::Layer::lastOfPass(char font) const {
    for (std::size_t i = ends[static_cast<unsigned char>(font)]; i-- > 0;) {
        if (fonts[i] == font && characters[i] != ' ') return i;
    }
    return std::string::npos;
}

void PrintLine::Layer::clear() {
    std::size_t used = *std::max_element(ends.begin(), ends.end());
    std::fill_n(characters.begin(), used, ' ');
    ends = {};
}

PrintLine::Layer& PrintLine::freeLayerAt(std::size_t at) {
    for (std::size_t l = 0; l < layersUsed_; ++l) {
        if (layers_[l].blankAt(at)) return layers_[l];
    }
    if (layers_.size() == layersUsed_) layers_.emplace_back();
    return layers_[layersUsed_++];
}

void PrintLine::clear() {
    for (std::size_t l = 0; l < layersUsed_; ++l)
        layers_[l].clear();
    layersUsed_ = 1;
}

void PrintLine::put(int column, std::string_view text, PrintFont font) {
    if (column < 1) column = 1;
    std::size_t start = static_cast<std::size_t>(column - 1);
    Layer& first = layers_[0];
    std::size_t end = std::min(first.characters.size(), start + text.size());
    bool clearRun = start >= end || first.characters.find_first_not_of(' ', start) >= end;
    if (clearRun) {
        // Nothing stands where the text goes (the usual case): its blanks may be copied
        // with it, since a blank over a blank is no mark.
        first.reach(start + text.size(), font);
        first.characters.replace(start, text.size(), text);
        std::fill_n(first.fonts.begin() + static_cast<long>(start), text.size(), fontByte(font));
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') freeLayerAt(start + i).place(start + i, text[i], font);
    }
}

void PrintLine::rule(int column, char glyph) {
    std::size_t at = column < 1 ? 0 : static_cast<std::size_t>(column - 1);
    for (std::size_t l = 0; l < layersUsed_; ++l) {
        if (layers_[l].ruleAt(at)) {
            layers_[l].characters[at] = glyph;
            return;
        }
    }
    freeLayerAt(at).place(at, glyph, PrintFont::LineDraw);
}

void PrintLine::rule(int from, int to, char glyph) {
    if (from < 1) from = 1;
    if (to < from) return;
    std::size_t start = static_cast<std::size_t>(from - 1);
    std::size_t end = static_cast<std::size_t>(to);
    Layer& first = layers_[0];
    first.reach(end, PrintFont::LineDraw);
    bool onlyRules = true;  // nothing but blanks and rule glyphs in the way: the usual case
    for (std::size_t at = start; at < end && onlyRules; ++at)
        onlyRules = first.blankAt(at) || first.ruleAt(at);
    if (onlyRules) {
        std::fill_n(first.characters.begin() + static_cast<long>(start), end - start, glyph);
        std::fill_n(first.fonts.begin() + static_cast<long>(start), end - start,
                    fontByte(PrintFont::LineDraw));
        return;
    }
    for (int column = from; column <= to; ++column)
        rule(column, glyph);
}

bool PrintLine::empty() const {
    return layers_[0].characters.find_first_not_of(' ') == std::string::npos;
}

void PrintLine::appendTo(std::string& out, PrintFont& current, bool& fontKnown) const {
    bool firstPass = true;
    for (std::size_t l = 0; l < layersUsed_; ++l) {
        const Layer& layer = layers_[l];
        std::array<PrintFont, 3> order = {PrintFont::Pitch12, PrintFont::Pitch16,
                                          PrintFont::LineDraw};
        if (fontKnown)
            std::stable_partition(order.begin(), order.end(),
                                  [&](PrintFont f) { return f == current; });
        for (PrintFont font : order) {
            std::size_t last = layer.lastOfPass(fontByte(font));
            if (last == std::string::npos) continue;
            // A line end written while the vertical motion index is 0 returns the
            // carriage without moving the paper: the next pass prints over the same line.
            if (!firstPass) out += "\r\n";
            firstPass = false;
            if (!fontKnown || font != current) {
                out += selectFontCodes(font);
                current = font;
                fontKnown = true;
            }
            std::size_t at = out.size();
            out.resize(at + last + 1);
            writePass(out.data() + at, layer.characters.data(), layer.fonts.data(), last + 1,
                      fontByte(font));
        }
    }
}

}  // namespace tip
