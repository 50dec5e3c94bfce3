// One physical line of a report, built in memory and written once: text and rule
// characters placed at columns (counted from 1), each in its font. It is written in
// one pass a font, the passes joined by line ends that return the carriage without
// moving the paper, so the printed result is that of placing each piece by itself.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "reports/print_codes.h"

namespace tip {

class PrintLine {
  public:
    // Places `text` from `column` on; later pieces overwrite earlier ones, whatever
    // their font.
    void put(int column, std::string_view text, PrintFont font = PrintFont::Pitch16);
    // A rule glyph at one column, or repeated over columns from..to.
    void rule(int column, char glyph) {
        put(column, std::string_view(&glyph, 1), PrintFont::LineDraw);
    }
    void rule(int from, int to, char glyph);

    bool empty() const;
    // Empties the line, keeping its room for the next.
    void clear() {
        for (std::string& pass : passes_)
            pass.clear();
    }

    // The line's bytes, the font in force (`current`, when known) first; `current` is
    // left at the font of the last pass. No line end follows the last pass.
    void appendTo(std::string& out, PrintFont& current, bool& fontKnown) const;

  private:
    // What each font's pass prints, blanks elsewhere; index by PrintFont.
    std::array<std::string, 3> passes_;
};

}  // namespace tip
