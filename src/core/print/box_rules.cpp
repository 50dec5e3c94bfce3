// The rules of the box-drawing characters. Each character is a cell with up to four
// arms from its centre: up, down, left and right, each light, heavy or double. A left
// or right arm reaches the cell's edge, where the next cell of the line begins. An arm
// that points down to a character on a line below, in the same column, with an arm
// pointing up, is drawn to that character's centre, so that a column of rules joins
// however far apart the lines are printed; an arm that meets nothing ends half a line
// from the centre.
#include <algorithm>
#include <cmath>

#include "print/page_model.h"

namespace tip {
namespace {

enum Arm : unsigned char { None, Light, Heavy, Double };

struct Arms {
    Arm up = None;
    Arm down = None;
    Arm left = None;
    Arm right = None;
};

constexpr Arms arms(Arm up, Arm down, Arm left, Arm right) {
    return {up, down, left, right};
}

// The arms of the characters U+2500 to U+257F, in the order of the block.
Arms armsOf(char32_t c) {
    constexpr Arm L = Light, H = Heavy, D = Double, N = None;
    // U+2500 to U+254B: lines, corners, tees and crosses in light and heavy.
    static constexpr Arms lines[] = {
        arms(N, N, L, L), arms(N, N, H, H), arms(L, L, N, N), arms(H, H, N, N),  // ─ ━ │ ┃
        arms(N, N, L, L), arms(N, N, H, H), arms(L, L, N, N), arms(H, H, N, N),  // dashed
        arms(N, N, L, L), arms(N, N, H, H), arms(L, L, N, N), arms(H, H, N, N),  // dashed
        arms(N, L, N, L), arms(N, L, N, H), arms(N, H, N, L), arms(N, H, N, H),  // ┌ ┍ ┎ ┏
        arms(N, L, L, N), arms(N, L, H, N), arms(N, H, L, N), arms(N, H, H, N),  // ┐ ┑ ┒ ┓
        arms(L, N, N, L), arms(L, N, N, H), arms(H, N, N, L), arms(H, N, N, H),  // └ ┕ ┖ ┗
        arms(L, N, L, N), arms(L, N, H, N), arms(H, N, L, N), arms(H, N, H, N),  // ┘ ┙ ┚ ┛
        arms(L, L, N, L), arms(L, L, N, H), arms(H, L, N, L), arms(L, H, N, L),  // ├ ┝ ┞ ┟
        arms(H, H, N, L), arms(H, L, N, H), arms(L, H, N, H), arms(H, H, N, H),  // ┠ ┡ ┢ ┣
        arms(L, L, L, N), arms(L, L, H, N), arms(H, L, L, N), arms(L, H, L, N),  // ┤ ┥ ┦ ┧
        arms(H, H, L, N), arms(H, L, H, N), arms(L, H, H, N), arms(H, H, H, N),  // ┨ ┩ ┪ ┫
        arms(N, L, L, L), arms(N, L, H, L), arms(N, L, L, H), arms(N, L, H, H),  // ┬ ┭ ┮ ┯
        arms(N, H, L, L), arms(N, H, H, L), arms(N, H, L, H), arms(N, H, H, H),  // ┰ ┱ ┲ ┳
        arms(L, N, L, L), arms(L, N, H, L), arms(L, N, L, H), arms(L, N, H, H),  // ┴ ┵ ┶ ┷
        arms(H, N, L, L), arms(H, N, H, L), arms(H, N, L, H), arms(H, N, H, H),  // ┸ ┹ ┺ ┻
        arms(L, L, L, L), arms(L, L, H, L), arms(L, L, L, H), arms(L, L, H, H),  // ┼ ┽ ┾ ┿
        arms(H, L, L, L), arms(L, H, L, L), arms(H, H, L, L), arms(H, L, H, L),  // ╀ ╁ ╂ ╃
        arms(H, L, L, H), arms(L, H, H, L), arms(L, H, L, H), arms(H, L, H, H),  // ╄ ╅ ╆ ╇
        arms(L, H, H, H), arms(H, H, H, L), arms(H, H, L, H), arms(H, H, H, H),  // ╈ ╉ ╊ ╋
        arms(N, N, L, L), arms(N, N, H, H), arms(L, L, N, N), arms(H, H, N, N),  // dashed
    };
    // U+2550 to U+256C: double lines and their joins with single ones.
    static constexpr Arms doubles[] = {
        arms(N, N, D, D), arms(D, D, N, N), arms(N, L, N, D), arms(N, D, N, L),  // ═ ║ ╒ ╓
        arms(N, D, N, D), arms(N, L, D, N), arms(N, D, L, N), arms(N, D, D, N),  // ╔ ╕ ╖ ╗
        arms(L, N, N, D), arms(D, N, N, L), arms(D, N, N, D), arms(L, N, D, N),  // ╘ ╙ ╚ ╛
        arms(D, N, L, N), arms(D, N, D, N), arms(L, L, N, D), arms(D, D, N, L),  // ╜ ╝ ╞ ╟
        arms(D, D, N, D), arms(L, L, D, N), arms(D, D, L, N), arms(D, D, D, N),  // ╠ ╡ ╢ ╣
        arms(N, L, D, D), arms(N, D, L, L), arms(N, D, D, D), arms(L, N, D, D),  // ╤ ╥ ╦ ╧
        arms(D, N, L, L), arms(D, N, D, D), arms(L, L, D, D), arms(D, D, L, L),  // ╨ ╩ ╪ ╫
        arms(D, D, D, D),                                                        // ╬
    };
    // U+256D to U+2570: rounded corners, drawn square; U+2574 to U+257F: half lines.
    static constexpr Arms rounded[] = {
        arms(N, L, N, L), arms(N, L, L, N), arms(L, N, L, N), arms(L, N, N, L),  // ╭ ╮ ╯ ╰
    };
    static constexpr Arms halves[] = {
        arms(N, N, L, N), arms(L, N, N, N), arms(N, N, N, L), arms(N, L, N, N),  // ╴ ╵ ╶ ╷
        arms(N, N, H, N), arms(H, N, N, N), arms(N, N, N, H), arms(N, H, N, N),  // ╸ ╹ ╺ ╻
        arms(N, N, L, H), arms(L, H, N, N), arms(N, N, H, L), arms(H, L, N, N),  // ╼ ╽ ╾ ╿
    };
    if (c >= 0x2500 && c <= 0x254F) return lines[c - 0x2500];
    if (c >= 0x2550 && c <= 0x256C) return doubles[c - 0x2550];
    if (c >= 0x256D && c <= 0x2570) return rounded[c - 0x256D];
    if (c >= 0x2574 && c <= 0x257F) return halves[c - 0x2574];
    return {};  // the diagonals
}

// One box-drawing character where it stands.
struct Cell {
    double left;
    double width;
    double centreX;
    double centreY;
    double height;  // the font's point size
    Arms arms;
    char32_t character;
};

// The centre line of a rule cell stands a little above the baseline, where the middle
// of a capital letter is.
constexpr double CentreAboveBaseline = 0.3;
// Double lines stand apart by this much of the point size on each side of the centre.
constexpr double DoubleGap = 0.12;

double lightWidth(double height) {
    return std::max(0.4, height * 0.06);
}

class RuleBuilder {
  public:
    void horizontal(const Cell& cell, Arm arm, double from, double to) {
        line(arm, cell.height, from, cell.centreY, to, cell.centreY, false);
    }
    void vertical(const Cell& cell, Arm arm, double from, double to) {
        line(arm, cell.height, cell.centreX, from, cell.centreX, to, true);
    }
    void diagonal(const Cell& cell) {
        double top = cell.centreY - cell.height / 2;
        double bottom = cell.centreY + cell.height / 2;
        double right = cell.left + cell.width;
        double width = lightWidth(cell.height);
        if (cell.character != 0x2572) strokes.push_back({cell.left, bottom, right, top, width});
        if (cell.character != 0x2571) strokes.push_back({cell.left, top, right, bottom, width});
    }

    std::vector<RuleStroke> strokes;

  private:
    void line(Arm arm, double height, double x1, double y1, double x2, double y2, bool upright) {
        double width = lightWidth(height);
        if (arm == Double) {
            double gap = height * DoubleGap;
            double dx = upright ? gap : 0;
            double dy = upright ? 0 : gap;
            push({x1 - dx, y1 - dy, x2 - dx, y2 - dy, width});
            push({x1 + dx, y1 + dy, x2 + dx, y2 + dy, width});
        } else {
            push({x1, y1, x2, y2, arm == Heavy ? 2 * width : width});
        }
    }

    // A stroke that continues one of the last two (the two lines of a double rule
    // alternate) lengthens it, so that a rule drawn cell by cell is one stroke.
    void push(const RuleStroke& s) {
        constexpr double Touch = 1e-6;
        std::size_t n = strokes.size();
        for (std::size_t back = 1; back <= 2 && back <= n; ++back) {
            RuleStroke& last = strokes[n - back];
            if (last.width != s.width) continue;
            if (s.y1 == s.y2 && last.y1 == last.y2 && last.y1 == s.y1 &&
                std::abs(s.x1 - last.x2) < Touch) {
                last.x2 = s.x2;
                return;
            }
            if (s.x1 == s.x2 && last.x1 == last.x2 && last.x1 == s.x1 &&
                std::abs(s.y1 - last.y2) < Touch) {
                last.y2 = s.y2;
                return;
            }
        }
        strokes.push_back(s);
    }
};

Cell cellAt(const TextRun& run, std::size_t i) {
    double left = run.x + static_cast<double>(i) * run.advance;
    double height = run.font.height;
    char32_t c = run.text[i];
    return {left,
            run.advance,
            left + run.advance / 2,
            run.baseline - CentreAboveBaseline * height,
            height,
            armsOf(c),
            c};
}

// Two cells stand in one column when their centres are less than a quarter cell apart.
bool sameColumn(const Cell& a, const Cell& b) {
    return std::abs(a.centreX - b.centreX) < std::min(a.width, b.width) / 4;
}

}  // namespace

std::vector<RuleStroke> boxRules(const PrintedPage& page) {
    RuleBuilder rules;
    // Along each line, cell by cell in the order the runs hold them; the cells with an
    // upright arm are kept for the columns.
    std::vector<Cell> cells;
    for (const TextRun& run : page.runs) {
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            if (!isBoxDrawing(run.text[i])) continue;
            Cell cell = cellAt(run, i);
            const Arms& a = cell.arms;
            if (a.up == None && a.down == None && a.left == a.right && a.left != None) {
                // A stretch of one horizontal character is one stroke.
                std::size_t last = i;
                while (last + 1 < run.text.size() && run.text[last + 1] == cell.character)
                    ++last;
                double right = run.x + static_cast<double>(last + 1) * run.advance;
                rules.horizontal(cell, a.left, cell.left, right);
                i = last;
                continue;
            }
            if (a.left != None) rules.horizontal(cell, a.left, cell.left, cell.centreX);
            if (a.right != None)
                rules.horizontal(cell, a.right, cell.centreX, cell.left + cell.width);
            if (cell.character >= 0x2571 && cell.character <= 0x2573) rules.diagonal(cell);
            if (a.up != None || a.down != None) cells.push_back(cell);
        }
    }
    // Down each column: by column, then down the page, so that a cell's neighbour below
    // in its column follows it. Columns are runs of centres less than a quarter cell
    // apart.
    std::sort(cells.begin(), cells.end(),
              [](const Cell& a, const Cell& b) { return a.centreX < b.centreX; });
    for (std::size_t first = 0; first < cells.size();) {
        std::size_t end = first + 1;
        while (end < cells.size() && sameColumn(cells[end - 1], cells[end]))
            ++end;
        std::stable_sort(cells.begin() + static_cast<std::ptrdiff_t>(first),
                         cells.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Cell& a, const Cell& b) { return a.centreY < b.centreY; });
        first = end;
    }
    std::vector<bool> joinedFromAbove(cells.size(), false);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const Arms& a = cell.arms;
        double half = cell.height / 2;
        if (a.up != None && !joinedFromAbove[i])
            rules.vertical(cell, a.up, cell.centreY - half, cell.centreY);
        if (a.down == None) continue;
        double end = cell.centreY + half;
        // The next cell down the column, when it reaches up to meet this one within a
        // few lines.
        std::size_t below = i + 1;
        if (below < cells.size() && sameColumn(cell, cells[below]) &&
            cells[below].arms.up != None && cells[below].centreY > cell.centreY &&
            cells[below].centreY - cell.centreY <= 3 * cell.height) {
            end = cells[below].centreY;
            joinedFromAbove[below] = true;
        }
        rules.vertical(cell, a.down, cell.centreY, end);
    }
    return std::move(rules.strokes);
}

}  // namespace tip
