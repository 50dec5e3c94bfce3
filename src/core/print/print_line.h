// One physical line of a report, built in memory and written once: text and rule
// characters placed at columns (counted from 1), each in its font. It is written in
// passes joined by line ends that return the carriage without moving the paper, so
// the printed result is that of placing each piece by itself: a blank never erases a
// mark, and a mark placed where another stands prints over it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_codes.h"

namespace tip {

class PrintLine {
  public:
    // Places the marks of `text` from `column` on. Its blanks place nothing; a
    // character where a mark already stands prints over that mark.
    void put(int column, std::string_view text, PrintFont font = PrintFont::Pitch16);
    // A rule glyph at one column, or repeated over columns from..to. A glyph replaces
    // the rule glyph placed at its column before (the grid's junctions are chosen, not
    // drawn twice) and prints over text standing there.
    void rule(int column, char glyph);
    void rule(int from, int to, char glyph);

    bool empty() const;
    // Empties the line, keeping its room for the next.
    void clear();

    // The line's bytes, the font in force (`current`, when known) first; `current` is
    // left at the font of the last pass. No line end follows the last pass.
    void appendTo(std::string& out, PrintFont& current, bool& fontKnown) const;

  private:
    // Marks that print in one set of passes: at most one a column. The first layer
    // holds almost everything; a mark goes to a later layer only where an earlier one
    // already has one at its column.
    struct Layer {
        // Each column's character and the font it prints in (a PrintFont as a byte). A
        // font's pass prints the characters of its font and blanks elsewhere. The room
        // only grows: clearing blanks the columns used.
        std::string characters;
        std::string fonts;
        std::array<std::size_t, 3> ends{};  // by font: no character of it at or past this

        // Makes room up to column `end` (exclusive, from 0), blank where nothing is
        // placed, and notes that `font` may print up to there.
        void reach(std::size_t end, PrintFont font);
        bool blankAt(std::size_t at) const {
            return at >= characters.size() || characters[at] == ' ';
        }
        bool ruleAt(std::size_t at) const {
            return !blankAt(at) && fonts[at] == static_cast<char>(PrintFont::LineDraw);
        }
        void place(std::size_t at, char c, PrintFont font);
        // The last column the font's pass prints, or npos when it prints nothing.
        std::size_t lastOfPass(char font) const;
        void clear();
    };

    // The layer where a mark at column `at` goes: the first without one there.
    Layer& freeLayerAt(std::size_t at);

    std::vector<Layer> layers_ = std::vector<Layer>(1);
    std::size_t layersUsed_ = 1;
};

}  // namespace tip
