/*
 * Draws the site's charts as SVG text to be placed straight into a page. Each of the three chart
 * functions finds its largest value, rounds it up to whole grid steps, opens the drawing with
 * openSvg, lays down the grid and then adds bars and figures over it. The order matters because
 * SVG paints later elements over earlier ones. The two upright charts share VerticalAxis, while
 * the paired chart does the same sums sideways. Negative values are drawn as zero, and chartLegend
 * takes its colours from the same seriesColour as the stacked bars.
 */
#include "exports/site_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "exports/site_html.h"

namespace tip::site {
namespace {

constexpr std::array<const char*, 12> Palette = {"#0072b2", "#e69f00", "#009e73", "#cc79a7",
                                                 "#56b4e9", "#d55e00", "#f0e442", "#1b1b1b",
                                                 "#8c510a", "#7b3294", "#999999", "#1b7837"};

constexpr const char* TextColour = "#1b1b1b";
constexpr const char* GridColour = "#dfe1e2";
constexpr const char* AvailableColour = "#a9aeb1";
constexpr const char* ProgrammedColour = "#005ea2";
constexpr const char* OverColour = "#b50909";

// A number for SVG geometry, in tenths of the drawing's unit: finer than any screen.
std::string coordinate(double value) {
    // Works on whole tenths, so 103.6 is 1036 and prints as "103.6", while a whole number such as
    // 72 gets no point.
    long long tenths = std::llround(value * 10);
    std::string out = std::to_string(tenths / 10);
    // Integer division drops the sign between -1 and 0: -5 tenths divide to 0, and without this
    // line -0.5 would print as "0.5".
    if (tenths < 0 && tenths > -10) out = "-0";
    if (tenths % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + std::llabs(tenths % 10));
    }
    return out;
}

// A tick label: the amount with as few decimals as the step needs.
std::string tickLabel(double value, double step) {
    // Needs the three decimals that millions writes, of which the unused ones are cut. With a step
    // of 0.5, "1.500" loses two characters and becomes "1.5"; with a step of 1 or more the point
    // goes as well.
    std::string figure = millions(value);
    int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : step >= 0.01 ? 2 : 3;
    return figure.substr(
        0, figure.size() - static_cast<std::size_t>(3 - decimals) - (decimals == 0 ? 1 : 0));
}

// The step between grid lines: 1, 2 or 5 times a power of ten, giving at most about
// five lines up to `top`.
double gridStep(double top) {
    // Written as a negation so that a NaN is caught along with zero and negative values, none of
    // which has a usable logarithm.
    if (!(top > 0)) return 1;
    // For a top of 12 the rough step is 2.4 and the power 1, so 5 is the first factor that reaches
    // it; for 37 the rough step is 7.4 and the step becomes 10.
    double rough = top / 5;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough) return factor * power;
    }
    // Met only if rounding in the logarithm or the power leaves the rough step just above the last
    // factor.
    return 10 * power;
}

// A chart stands in an area of its own that scrolls sideways where the screen is too
// narrow to read it whole (the stylesheet gives it a least width there).
void openSvg(std::string& out, const ChartText& text, int width, int height) {
    // The id names both the title and the description that the aria attributes point to, so it
    // must be unique on the page. The tabindex lets a keyboard user reach and scroll the area.
    // Each chart function closes the svg and the div itself.
    out += "<div class=\"chart-scroll\" tabindex=\"0\" role=\"region\" aria-labelledby=\"";
    out += text.id;
    out += "-title\">\n<svg class=\"chart\" viewBox=\"0 0 ";
    out += std::to_string(width);
    out += ' ';
    out += std::to_string(height);
    out += "\" role=\"img\" aria-labelledby=\"";
    out += text.id;
    out += "-title ";
    out += text.id;
    out += "-desc\" xmlns=\"http://www.w3.org/2000/svg\">\n<title id=\"";
    out += text.id;
    out += "-title\">";
    out += text.title;
    out += "</title>\n<desc id=\"";
    out += text.id;
    out += "-desc\">";
    out += text.description;
    out += "</desc>\n";
}

void rect(std::string& out, double x, double y, double width, double height, const char* fill,
          std::string_view tooltip) {
    // The white outline parts bars that touch in a stack, and browsers show the inner title as a
    // tooltip.
    out += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" width=\"" +
           coordinate(width) + "\" height=\"" + coordinate(height) + "\" fill=\"" + fill +
           "\" stroke=\"#ffffff\" stroke-width=\"1\"><title>";
    out += tooltip;
    out += "</title></rect>\n";
}

void label(std::string& out, double x, double y, std::string_view anchor, std::string_view text,
           std::string_view extra = {}) {
    // `extra` goes in as raw attributes and must begin with a blank to stand apart from the fill.
    out += "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" text-anchor=\"";
    out += anchor;
    out += "\" fill=\"";
    out += TextColour;
    out += '"';
    out += extra;
    out += '>';
    out += text;
    out += "</text>\n";
}

// The vertical axis of a bar chart: grid lines and their figures from 0 to `top`.
struct VerticalAxis {
    double top = 1;
    double step = 1;
    double left = 0, right = 0, plotTop = 0, bottom = 0;

    // SVG's y grows downward, so 0 lies at `bottom` and `top` at plotTop. Between 16 and 320, half
    // of `top` comes to 168. `top` must not be 0.
    double yOf(double value) const { return bottom - (bottom - plotTop) * value / top; }

    void draw(std::string& out) const {
        // Adding the step again and again gathers rounding error; half a step of slack keeps the
        // last line from being lost.
        for (double v = 0; v <= top + step / 2; v += step) {
            double y = yOf(v);
            out += "<line x1=\"" + coordinate(left) + "\" x2=\"" + coordinate(right) + "\" y1=\"" +
                   coordinate(y) + "\" y2=\"" + coordinate(y) + "\" stroke=\"" + GridColour +
                   "\"/>\n";
            label(out, left - 6, y + 4, "end", tickLabel(v, step));
        }
    }
};

VerticalAxis verticalAxis(double largest, double left, double right, double top, double bottom) {
    VerticalAxis axis;
    axis.step = gridStep(largest);
    // Rounds up to whole steps, so 37 with a step of 10 gives 40. The 1e-9 keeps a value that is
    // already a whole multiple from gaining a step through rounding, and the max leaves one step
    // of height for a chart without amounts.
    axis.top = std::max(axis.step, std::ceil(largest / axis.step - 1e-9) * axis.step);
    axis.left = left;
    axis.right = right;
    axis.plotTop = top;
    axis.bottom = bottom;
    return axis;
}

std::string tooltipOf(std::string_view series, std::string_view category, double value) {
    std::string tip(series);
    if (!tip.empty()) tip += ", ";
    tip += category;
    tip += ": ";
    tip += millions(value);
    return tip;
}

}  // namespace

const char* seriesColour(std::size_t k) {
    // Colours repeat after the palette's end: the thirteenth series has the colour of the first.
    return Palette[k % Palette.size()];
}

std::string stackedBarChart(const StackedBars& chart) {
    constexpr int Width = 720, Height = 360;
    constexpr double Left = 72, Right = Width - 16, Top = 16, Bottom = Height - 40;
    std::size_t count = chart.categories.size();
    std::vector<double> stacks(count);
    // Must clamp and skip as the drawing loop below does, or the axis and the figure over a stack
    // would not match its bars. A series shorter than the categories counts as zero for the rest.
    for (const auto& series : chart.series) {
        for (std::size_t k = 0; k < count && k < series.values.size(); ++k)
            stacks[k] += std::max(0.0, series.values[k]);
    }
    double largest = count ? *std::max_element(stacks.begin(), stacks.end()) : 0;
    VerticalAxis axis = verticalAxis(largest, Left, Right, Top, Bottom);
    std::string out;
    openSvg(out, chart.text, Width, Height);
    axis.draw(out);
    double slot = count ? (Right - Left) / static_cast<double>(count) : 0;
    for (std::size_t k = 0; k < count; ++k) {
        // The bar takes the middle 60 % of its slot, so its centre is 0.3 of a slot from x. Four
        // categories have slots of 158, and the first bar starts at 103.6.
        double x = Left + slot * (static_cast<double>(k) + 0.2);
        double base = 0;
        for (std::size_t s = 0; s < chart.series.size(); ++s) {
            const auto& series = chart.series[s];
            double value = k < series.values.size() ? std::max(0.0, series.values[k]) : 0;
            if (!(value > 0)) continue;
            // `base` is the sum of the series already drawn; the rectangle reaches from there up
            // to base + value, the first series lying at the bottom.
            double y = axis.yOf(base + value);
            rect(out, x, y, slot * 0.6, axis.yOf(base) - y, seriesColour(s),
                 tooltipOf(series.label, chart.categories[k], value));
            base += value;
        }
        // After the loop `base` is the whole stack, which puts the total just over it. An empty
        // stack still shows its figure, on the base line.
        label(out, x + slot * 0.3, axis.yOf(base) - 6, "middle", millions(stacks[k]));
        label(out, x + slot * 0.3, Bottom + 22, "middle", chart.categories[k]);
    }
    out += "</svg>\n</div>\n";
    return out;
}

std::string chartLegend(const StackedBars& chart) {
    std::string out = "<ul class=\"legend\">\n";
    // The swatches are hidden from screen readers, which need only the series' label.
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        out +=
            "<li><svg class=\"swatch\" viewBox=\"0 0 16 16\" aria-hidden=\"true\" "
            "focusable=\"false\"><rect width=\"16\" height=\"16\" fill=\"";
        out += seriesColour(s);
        out += "\"/></svg>";
        out += chart.series[s].label;
        out += "</li>\n";
    }
    out += "</ul>\n";
    return out;
}

std::string pairedBarChart(const PairedBars& chart) {
    constexpr int Width = 720;
    // The bars end short of the right edge, leaving room for the figures after them.
    constexpr double Left = 110, Right = Width - 250, Top = 24, RowHeight = 64;
    // The height grows with the rows, and the last 24 units hold the figures under the grid: two
    // rows make 176.
    int height = static_cast<int>(Top + RowHeight * static_cast<double>(chart.rows.size()) + 24);
    double largest = 0;
    for (const auto& row : chart.rows)
        largest = std::max({largest, row.available, row.programmed});
    double step = gridStep(largest);
    // The same rounding as in verticalAxis, so the longest bar ends at or before the last grid
    // line.
    double top = std::max(step, std::ceil(largest / step - 1e-9) * step);
    auto xOf = [&](double value) { return Left + (Right - Left) * std::max(0.0, value) / top; };
    std::string out;
    openSvg(out, chart.text, Width, height);
    double bottom = Top + RowHeight * static_cast<double>(chart.rows.size());
    for (double v = 0; v <= top + step / 2; v += step) {
        double x = xOf(v);
        out += "<line x1=\"" + coordinate(x) + "\" x2=\"" + coordinate(x) + "\" y1=\"" +
               coordinate(Top - 8) + "\" y2=\"" + coordinate(bottom) + "\" stroke=\"" + GridColour +
               "\"/>\n";
        label(out, x, bottom + 16, "middle", tickLabel(v, step));
    }
    for (std::size_t k = 0; k < chart.rows.size(); ++k) {
        const auto& row = chart.rows[k];
        // Within a row's 64 units the bars lie at 4 to 22 and 26 to 44, and the rest parts it from
        // the next row.
        double y = Top + RowHeight * static_cast<double>(k);
        label(out, Left - 8, y + 26, "end", row.label, " font-weight=\"bold\"");
        rect(out, Left, y + 4, xOf(row.available) - Left, 18, AvailableColour,
             tooltipOf(row.label, "available", row.available));
        rect(out, Left, y + 26, xOf(row.programmed) - Left, 18,
             row.over ? OverColour : ProgrammedColour,
             tooltipOf(row.label, "programmed", row.programmed));
        std::string programmed = "Programmed " + millions(row.programmed);
        // The note says in words what the bar's colour shows, so the finding does not rest on
        // colour alone. Whether a row is over comes from the caller; the amounts are not compared
        // here.
        if (row.over) programmed += " (" + row.overNote + ")";
        label(out, xOf(row.available) + 6, y + 18, "start", "Available " + millions(row.available));
        label(out, xOf(row.programmed) + 6, y + 40, "start", programmed,
              row.over ? " font-weight=\"bold\"" : "");
    }
    out += "</svg>\n</div>\n";
    return out;
}

std::string plainBarChart(const PlainBars& chart) {
    constexpr int Width = 560, Height = 240;
    constexpr double Left = 64, Right = Width - 12, Top = 20, Bottom = Height - 36;
    std::size_t count = chart.categories.size();
    double largest = 0;
    for (double value : chart.values)
        largest = std::max(largest, value);
    VerticalAxis axis = verticalAxis(largest, Left, Right, Top, Bottom);
    std::string out;
    openSvg(out, chart.text, Width, Height);
    axis.draw(out);
    double slot = count ? (Right - Left) / static_cast<double>(count) : 0;
    for (std::size_t k = 0; k < count; ++k) {
        double value = k < chart.values.size() ? std::max(0.0, chart.values[k]) : 0;
        double x = Left + slot * (static_cast<double>(k) + 0.15);
        // Unlike the stacked chart, a category of zero gets neither bar nor figure, only its name
        // below the axis.
        if (value > 0) {
            double y = axis.yOf(value);
            rect(out, x, y, slot * 0.7, Bottom - y, ProgrammedColour,
                 tooltipOf("", chart.categories[k], value));
            label(out, x + slot * 0.35, y - 5, "middle", millions(value));
        }
        label(out, x + slot * 0.35, Bottom + 20, "middle", chart.categories[k]);
    }
    out += "</svg>\n</div>\n";
    return out;
}

}  // namespace tip::site
