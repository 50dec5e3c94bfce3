// The charts of the public site, drawn as SVG when the site is written, so that they
// show and print without a script: stacked bars (the programmed funds by year and fund
// source), paired horizontal bars (programmed against available funds) and plain bars
// (a project's funding by year). Each chart is an image with a title and a description
// for assistive technology; its figures stand in the table the page sets after it.
// Every label given here is already escaped HTML text.
#pragma once

#include <string>
#include <vector>

namespace tip::site {

// The colour of the k-th series (from 0): a palette that stays apart for the common
// kinds of colour blindness, used again after its last colour.
const char* seriesColour(std::size_t k);

struct ChartText {
    std::string id;  // unique on the page; names the title and description
    std::string title;
    std::string description;
};

struct StackedBars {
    ChartText text;
    std::vector<std::string> categories;  // along the bottom
    struct Series {
        std::string label;
        std::vector<double> values;  // one a category; below 0 draws nothing
    };
    std::vector<Series> series;  // bottom first
};
std::string stackedBarChart(const StackedBars& chart);

struct PairedBars {
    ChartText text;
    struct Row {
        std::string label;
        double available = 0;
        double programmed = 0;
        bool over = false;     // drawn in the warning colour and said in words:
        std::string overNote;  // "over in 2027-28"
    };
    std::vector<Row> rows;
};
std::string pairedBarChart(const PairedBars& chart);

struct PlainBars {
    ChartText text;
    std::vector<std::string> categories;
    std::vector<double> values;
};
std::string plainBarChart(const PlainBars& chart);

// The legend of a stacked chart: a list of colour swatches and labels.
std::string chartLegend(const StackedBars& chart);

}  // namespace tip::site
