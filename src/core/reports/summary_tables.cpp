/*
 * Builds the pieces the landscape tables share: captions, subtitles, the page opening, later
 * pages, the rounding note and the closing form feed. beginLandscapeTable resets the vertical
 * count, selects the font and runs writeTitleBlock before it adds the subtitle; the table then
 * prints its body and finishes with endTable. The pieces write to one ReportStream and move its
 * position on, so the order of the calls decides where the next text lands.
 */
#include "reports/summary_tables.h"

#include <algorithm>

#include "reports/date_stamp.h"

namespace tip {

namespace {

constexpr int TitleLeft = 9;

// A start past the end gives an empty string, where substr alone would throw; a short year heading
// therefore shortens the period instead of stopping the report.
std::string characters(const std::string& text, std::size_t from, std::size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

}  // namespace

std::string tableChoiceCaption(const std::vector<std::string>& captions, int choice) {
    // What each box prints, for a tables.lst too short to caption it.
    static constexpr std::array<const char*, table_choice::Count> Names = {
        "Table 1",
        "Table 2",
        "Table 3",
        "Table 4",
        "Table 5",
        "Tables 6 and 7",
        "Miscellaneous Information",
        "Check Data",
        "Meridian"};
    auto line = static_cast<std::size_t>(choice - 1);
    if (choice < table_choice::CheckData && line < captions.size() && !captions[line].empty())
        return captions[line];
    return Names.at(line);
}

int TableSelection::count() const {
    return static_cast<int>(std::count(flags_.begin(), flags_.end(), true));
}

std::string TableRun::stamp() const {
    return dateStamp(now, settings.showsDate(), settings.showsTime());
}

const std::string& TableRun::headingLine(int n) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    auto index = static_cast<std::size_t>(n - 1);
    return index < headingLines.size() ? headingLines[index] : none;
}

std::string periodText(const DataSet& data, int lastColumn) {
    return characters(data.yearHeading(2), 0, 4) + characters(data.yearHeading(lastColumn), 4, 3);
}

std::string subtitleWithPeriod(std::string_view caption, const DataSet& data, int lastColumn) {
    return std::string(caption) + " (" + periodText(data, lastColumn) + ")";
}

void writeTitleBlock(ReportStream& out, const TableRun& run, const TableFrame& frame) {
    out.advance(8);
    out.advance(8);
    out.centre(frame.title, TitleLeft, frame.centreRight);
    out.advance(10);
    if (frame.dateOnOwnLine) {
        // A hidden date drops the advance as well, so the heading lines move up by 10.
        if (run.settings.showsDate()) {
            out.centre(run.stamp(), TitleLeft, frame.centreRight);
            out.advance(10);
        }
    } else {
        out.at(TitleLeft, run.stamp());
    }
    out.centre(run.headingLine(1), TitleLeft, frame.centreRight);
    out.advance(8);
    out.centre(run.headingLine(2), TitleLeft, frame.centreRight);
    out.advance(8);
}

void beginLandscapeTable(ReportStream& out, const TableRun& run, const TableFrame& frame) {
    out.codes(tableOpeningCodes());
    out.setVerticalPosition(0);
    if (frame.roomAboveTitle) out.advance(10);
    out.selectFont(PrintFont::Pitch12);
    writeTitleBlock(out, run, frame);
    out.centre(frame.subtitle, TitleLeft, frame.centreRight);
    out.advance(8);
    out.centre("(In Millions of Dollars)", TitleLeft, frame.centreRight);
    out.advance(8);
}

std::string centredHeading(std::string_view heading, std::string_view unit) {
    // A heading longer than its unit would give a negative number, which the cast would turn into
    // a huge count; it gets no blanks instead.
    int spaces = centredColumn(static_cast<int>(heading.size()), 0, static_cast<int>(unit.size()));
    std::string text(spaces > 0 ? static_cast<std::size_t>(spaces) : 0, ' ');
    text += heading;
    return text;
}

void writeRoundingNote(ReportStream& out, int leftMargin) {
    out.setVerticalPosition(out.verticalPosition() - 20);
    out.moveToFooter();
    out.at(leftMargin, "NOTE: Totals may not sum due to rounding.");
}

void beginContinuationPage(ReportStream& out, std::string_view title) {
    out.setVerticalPosition(0);
    out.formFeed();
    out.selectFont(PrintFont::Pitch12);
    for (int k = 0; k < 4; ++k)
        out.advance(8);
    // The four advances of 8 count 32 from the zero set above; taking off 16 leaves 16, and the
    // last advance brings the count to 26 for the body.
    out.setVerticalPosition(out.verticalPosition() - 16);
    out.centre(title, TitleLeft, 120);
    out.advance(10);
}

void endTable(ReportStream& out) {
    out.formFeed();
}

}  // namespace tip
