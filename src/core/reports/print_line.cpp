#include "reports/print_line.h"

#include <algorithm>

namespace tip {
namespace {

std::size_t index(PrintFont font) {
    return static_cast<std::size_t>(font);
}

}  // namespace

void PrintLine::put(int column, std::string_view text, PrintFont font) {
    if (column < 1) column = 1;
    std::size_t start = static_cast<std::size_t>(column - 1);
    std::size_t end = start + text.size();
    for (std::size_t f = 0; f < passes_.size(); ++f) {
        std::string& pass = passes_[f];
        if (f == index(font)) {
            if (pass.size() < end) pass.resize(end, ' ');
            pass.replace(start, text.size(), text);
        } else if (pass.size() > start) {
            // The other passes leave these columns blank.
            std::fill(pass.begin() + static_cast<long>(start),
                      pass.begin() + static_cast<long>(std::min(end, pass.size())), ' ');
        }
    }
}

void PrintLine::rule(int from, int to, char glyph) {
    if (to < from) return;
    put(from, std::string(static_cast<std::size_t>(to - from + 1), glyph), PrintFont::LineDraw);
}

bool PrintLine::empty() const {
    return std::all_of(passes_.begin(), passes_.end(), [](const std::string& pass) {
        return pass.find_first_not_of(' ') == std::string::npos;
    });
}

void PrintLine::appendTo(std::string& out, PrintFont& current, bool& fontKnown) const {
    std::array<PrintFont, 3> order = {PrintFont::Pitch12, PrintFont::Pitch16, PrintFont::LineDraw};
    if (fontKnown)
        std::stable_partition(order.begin(), order.end(),
                              [&](PrintFont f) { return f == current; });
    bool firstPass = true;
    for (PrintFont font : order) {
        const std::string& pass = passes_[index(font)];
        std::size_t last = pass.find_last_not_of(' ');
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
        out.append(pass, 0, last + 1);
    }
}

}  // namespace tip
