// The summary tables of the TIP document and the reports printed beside them from the
// Summary Tables dialog: the choices and what "All Tables for Document" ticks, the
// common frame of the landscape tables (title block, subtitle, units line, column
// headings, rounding note). The run itself is in table_job.h.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"
#include "model/settings.h"
#include "print/report_stream.h"
#include "storage/environment.h"

namespace tip {

// The choices of the Summary Tables dialog, by their flag numbers.
namespace table_choice {
constexpr int Table1 = 1;
constexpr int Table2 = 2;
constexpr int Table3 = 3;
constexpr int Table4 = 4;
constexpr int Table5 = 5;
constexpr int Tables6And7 = 6;
constexpr int MiscellaneousInformation = 7;
constexpr int CheckData = 8;
constexpr int Meridian = 9;
constexpr int Count = 9;
}  // namespace table_choice

// What "All Tables for Document" ticks: Tables 1 to 4 and Miscellaneous Information.
constexpr std::array<int, 5> DocumentTableChoices = {1, 2, 3, 4, 7};

// The caption of the dialog's box for `choice`: for 1 to 7 the line of tables.lst of
// that number, or, where the file has no such line, the name of what the box prints, so
// that no box stands bare; "Check Data" and "Meridian" for 8 and 9.
std::string tableChoiceCaption(const std::vector<std::string>& captions, int choice);

// The dialog's flags, one for each choice 1 to 9.
class TableSelection {
  public:
    void set(int choice, bool chosen) { flags_.at(static_cast<std::size_t>(choice - 1)) = chosen; }
    bool has(int choice) const { return flags_.at(static_cast<std::size_t>(choice - 1)); }
    // selectedTableCount: how many choices are ticked.
    int count() const;

  private:
    std::array<bool, table_choice::Count> flags_{};
};

// What a table run leaves for the later runs of the program: the available funds that
// Table 1 filled in for fund sources whose availability was 0 (fund-source position ->
// the text it now holds). It lives beside the data set, never in it, so that nothing
// can write it into a file; a data set read again starts with an empty one.
struct TableMemory {
    std::map<int, std::string> availableFunds;
};

// What every report of a run needs besides the data: the print options, the clock
// reading for the date stamp and heading.prg's lines.
struct TableRun {
    PrintSettings settings;  // showDate, showTime, decimalPlaces
    DateTime now;
    std::vector<std::string> headingLines;  // up to four; the tables use the first two

    // The date stamp, empty when the date is not shown.
    std::string stamp() const;
    const std::string& headingLine(int n) const;
};

// The program period of the subtitles: the first four characters of the heading of
// year column 2 and characters 5 to 7 of the heading of column `lastColumn` (6; Table
// 4 uses 4): "1999-00" to "2003-04" gives "1999-04".
std::string periodText(const DataSet& data, int lastColumn = 6);

// A table's subtitle: its caption, a blank and the period in parentheses.
std::string subtitleWithPeriod(std::string_view caption, const DataSet& data, int lastColumn = 6);

struct TableFrame {
    std::string title;
    std::string subtitle;         // empty: no subtitle block (Miscellaneous Information)
    bool roomAboveTitle = false;  // Tables 3, 5, 6 and 7 start with advance(10)
    bool dateOnOwnLine = false;   // Tables 5 and 6: the stamp centred under the title
    int centreRight = 120;        // texts are centred between column 9 and this
};

// The opening of a landscape table up to its body: landscape at 6 lines per inch, the
// wide font, the title block and the subtitle block with "(In Millions of Dollars)".
// verticalPosition counts from the top line.
void beginLandscapeTable(ReportStream& out, const TableRun& run, const TableFrame& frame);

// The title block alone (Miscellaneous Information uses it in the printer's own font):
// the title, the date stamp and the first two heading lines.
void writeTitleBlock(ReportStream& out, const TableRun& run, const TableFrame& frame);

// A column heading centred over a value column whose underline unit is `unit`:
// (length of unit - length of heading) / 2 blanks, halves to even, before it.
std::string centredHeading(std::string_view heading, std::string_view unit);

// "NOTE: Totals may not sum due to rounding." at the left margin, 310/48 inch below
// the page's top line.
void writeRoundingNote(ReportStream& out, int leftMargin);

// The last line a landscape table prints on, in 48ths of an inch below the top line:
// the page holds 7 1/2 inches of text (45 lines at 6 lines per inch), and the printer
// puts a line below that onto the next sheet.
constexpr int LandscapeLastLine = 360;

// A table's next page: a form feed, verticalPosition from the new top line, the wide
// font and `title` ("Table 1 (Continued)") centred a little below the top.
void beginContinuationPage(ReportStream& out, std::string_view title);

// The end of a table: a form feed.
void endTable(ReportStream& out);

}  // namespace tip
