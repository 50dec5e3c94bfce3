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
        std::size_t at = column < 1 ? 0 : static_cast<std::size_t>(column - 1);
        reach(at + 1, PrintFont::LineDraw);
        characters_[at] = glyph;
        fonts_[at] = static_cast<char>(PrintFont::LineDraw);
    }
    void rule(int from, int to, char glyph);

    bool empty() const;
    // Empties the line, keeping its room for the next.
    void clear();

    // The line's bytes, the font in force (`current`, when known) first; `current` is
    // left at the font of the last pass. No line end follows the last pass.
    void appendTo(std::string& out, PrintFont& current, bool& fontKnown) const;

  private:
    // Makes room up to column `end` (exclusive, from 0), blank where nothing is
    // placed, and notes that `font` may print up to there.
    void reach(std::size_t end, PrintFont font) {
        std::size_t& fontEnd = ends_[static_cast<std::size_t>(font)];
        if (fontEnd < end) fontEnd = end;
        if (characters_.size() < end) grow(end);
    }
    void grow(std::size_t end);
    // The last column the font's pass prints, or npos when it prints nothing.
    std::size_t lastOfPass(char font) const;

    // Each column's character and the font it prints in (a PrintFont as a byte). A
    // font's pass prints the characters of its font and blanks elsewhere. The room
    // only grows: clearing blanks the columns used.
    std::string characters_;
    std::string fonts_;
    std::array<std::size_t, 3> ends_{};  // by font: no character of it at or past this
};

}  // namespace tip
