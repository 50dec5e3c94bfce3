#include "reports/print_line.h"

#include <algorithm>
#include <array>

namespace tip {

PrintLine::PrintLine() {
    cells_.reserve(172);
}

void PrintLine::put(int column, std::string_view text, PrintFont font) {
    if (column < 1) column = 1;
    std::size_t end = static_cast<std::size_t>(column - 1) + text.size();
    if (cells_.size() < end) cells_.resize(end);
    for (std::size_t i = 0; i < text.size(); ++i) {
        cells_[static_cast<std::size_t>(column - 1) + i] = Cell{text[i], font, true};
    }
}

void PrintLine::rule(int from, int to, char glyph) {
    for (int c = from; c <= to; ++c)
        rule(c, glyph);
}

void PrintLine::appendTo(std::string& out, PrintFont& current, bool& fontKnown) const {
    // One pass a font over the same physical line, the font in force first: a line end
    // written while the vertical motion index is 0 returns the carriage without moving
    // the paper, and each pass overprints nothing but blanks.
    std::array<PrintFont, 3> order = {PrintFont::Pitch12, PrintFont::Pitch16, PrintFont::LineDraw};
    if (fontKnown)
        std::stable_partition(order.begin(), order.end(),
                              [&](PrintFont f) { return f == current; });
    bool firstPass = true;
    for (PrintFont font : order) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i].used && cells_[i].font == font) last = i + 1;
        }
        if (last == 0) continue;
        if (!firstPass) out += "\r\n";
        firstPass = false;
        if (!fontKnown || font != current) {
            out += selectFontCodes(font);
            current = font;
            fontKnown = true;
        }
        std::size_t start = out.size();
        out.resize(start + last, ' ');
        for (std::size_t i = 0; i < last; ++i) {
            const Cell& cell = cells_[i];
            if (cell.used && cell.font == font) out[start + i] = cell.glyph;
        }
    }
}

}  // namespace tip
