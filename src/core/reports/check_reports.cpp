#include "reports/check_reports.h"

#include <algorithm>
#include <cmath>

#include "model/fund_source_lookup.h"
#include "print/report_stream.h"
#include "reports/table_formats.h"
#include "storage/file_access.h"
#include "text/blanks.h"
#include "text/number_format.h"
#include "text/numbers.h"

namespace tip {
namespace {

using year_column::FifthProgramYear;
using year_column::FirstProgramYear;
using year_column::Post;

constexpr int FieldColumn = 9;
constexpr int DescriptionColumn = 7;
constexpr int TotalColumn = 50;

// ---------------------------------------------------------------------------------
// Projects over the funding threshold

// Federal aid is told by the code: a row counts as federal when the fund source its
// code names (the last one of that code in the table) has a federal share.
bool isFederallyAided(const FundSourceLookup& sources, const Project& project) {
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundSource* source = sources.of(project.fundingRow(r));
        if (source != nullptr && source->isFederal()) return true;
    }
    return false;
}

// The five program years of every row, whatever its fund source.
float fiveYearTotal(const Project& project) {
    float total = 0;
    for (int r = 1; r <= project.fundingCount; ++r) {
        for (int c = FirstProgramYear; c <= FifthProgramYear; ++c)
            total += project.fundingRow(r).amount(c).value();
    }
    return total;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of `text`, a number as parseAmount takes it (a sign, digits with a point,
// an exponent), as shortestDigits gives a value's; what is not such a number reads as
// far as it goes.
DecimalDigits decimalDigits(std::string_view text) {
    DecimalDigits number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    std::string mantissa;
    int beforePoint = 0;
    bool point = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        mantissa += text[i];
        if (!point) ++beforePoint;
    }
    long power = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool down = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        for (; i < text.size() && isDigit(text[i]); ++i)
            power = std::min(power * 10 + (text[i] - '0'), 100000L);  // far past any single
        if (down) power = -power;
    }
    std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos) return {};  // zero, of either sign
    std::size_t last = mantissa.find_last_not_of('0');
    number.digits = mantissa.substr(first, last + 1 - first);
    number.exponent = static_cast<int>(beforePoint - 1 - static_cast<long>(first) + power);
    return number;
}

// ---------------------------------------------------------------------------------
// Letting dates

// The year before the first program year, counted from 1900 as the letting dates'
// two-digit years are (00 to 94 stand for 2000 to 2094): the year the committed
// column's heading starts with, plus 1, so "1998-99" gives 99 and "2026-27" gives 127.
// A heading that does not start with four digits gives its characters 3 and 4, plus 1.
double baseYear(const DataSet& data) {
    const std::string& heading = data.yearHeading(1);
    if (std::optional<int> year = digitsValue(std::string_view(heading).substr(0, 4));
        year && heading.size() >= 4)
        return *year + 1 - 1900;
    std::string_view digits = heading.size() > 2 ? std::string_view(heading).substr(2, 2) : "";
    return leadingNumber(digits) + 1;
}

// A letting date beginning with an uppercase letter stands for a date not yet known
// (a word such as "TBD") and is never examined.
bool isUsableLettingDate(std::string_view date) {
    return !date.empty() && !(date.front() >= 'A' && date.front() <= 'Z');
}

// The year column in which a letting date falls: the program years begin with the
// month after November of the base year, and dates from the sixth year on belong to
// the post column.
int expectedColumn(std::string_view date, double base) {
    double month = leadingNumber(date.substr(0, 2));
    double year = leadingNumber(date.size() > 2 ? date.substr(date.size() - 2) : date);
    if (year < 95) year += 100;
    double m = 12 * (year - base) + month - 11;
    double column = std::floor(m / 12 + 0.99);
    return column > Post ? Post : static_cast<int>(column);
}

struct Cell {
    int row = 0;
    int column = 0;
};

// The first cell, row by row and column by column, whose phase is construction.
std::optional<Cell> firstConstructionCell(const Project& project) {
    for (int r = 1; r <= project.fundingCount; ++r) {
        for (int c = 1; c <= Post; ++c) {
            if (project.fundingRow(r).phase(c) == "C") return Cell{r, c};
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------
// Files

CommandOutcome writeCheckFile(const std::filesystem::path& path, const std::string& bytes,
                              std::string message) {
    WriteStatus status = replaceReportFile(path, bytes);
    if (!status.ok()) return stoppedBy<CommandOutcome>(status.error);
    return told(std::move(message));
}

CommandOutcome writeFieldList(const DataSet& data, const Environment& environment,
                              std::string_view fileName, int fieldNumber) {
    std::filesystem::path path = environment.programDirectory / fileName;
    return writeCheckFile(path, fieldListLines(data, fieldNumber),
                          "The data is in the file " + path.string() + ".");
}

}  // namespace

std::string fieldListLines(const DataSet& data, int fieldNumber) {
    ReportStream out;
    data.forEachByDivision([&](int p) {
        const Project& project = data.project(p);
        out.text(project.tipNumber());
        out.at(FieldColumn, project.field(fieldNumber));
        out.lineEnd();
    });
    return out.take();
}

std::optional<float> readThreshold(std::string_view reply) {
    std::optional<float> value = parseAmount(reply);
    // A number the single does not hold as typed would be compared, and told back,
    // as another: 99999999999999999999 is held as 1E+20.
    if (!value || decimalDigits(trimBlanks(reply)) != shortestDigits(*value)) return std::nullopt;
    return value;
}

std::string overThresholdLines(const DataSet& data, float threshold, DecimalPlaces decimalPlaces) {
    ReportStream out;
    FundSourceLookup sources(data);
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        float total = fiveYearTotal(project);
        if (!isFederallyAided(sources, project) || !(total > threshold)) continue;
        out.text(project.tipNumber());
        out.at(DescriptionColumn, project.descriptionLine(1));
        out.at(TotalColumn, decimalsAmount(total, decimalPlaces));
        out.lineEnd();
    }
    return out.take();
}

std::string badLettingLines(const DataSet& data) {
    double base = baseYear(data);
    ReportStream out;
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        std::string_view date = trimBlanks(project.field(field::lettingDate));
        if (!isUsableLettingDate(date)) continue;
        std::optional<Cell> cell = firstConstructionCell(project);
        if (!cell) continue;
        int expected = expectedColumn(date, base);
        if (expected == cell->column) continue;
        out.text(project.tipNumber());
        out.nextZone();
        out.number(expected);
        out.nextZone();
        out.number(cell->column);
        out.lineEnd();
    }
    return out.take();
}

CommandOutcome writePlanReferenceList(const DataSet& data, const Environment& environment) {
    return writeFieldList(data, environment, "planref.txt", field::planReference);
}

CommandOutcome writeResponsibleAgencyList(const DataSet& data, const Environment& environment) {
    return writeFieldList(data, environment, "ra.txt", field::responsibleAgency);
}

CommandOutcome writeOverThresholdList(const DataSet& data, const Environment& environment,
                                      float threshold, DecimalPlaces decimalPlaces) {
    std::filesystem::path path = environment.programDirectory / "thresh.lst";
    return writeCheckFile(
        path, overThresholdLines(data, threshold, decimalPlaces),
        "A list of all projects with federal-aid whose total five-year funding exceeds $" +
            shortestDecimalText(threshold) + "M is in the file '" + path.string() + "'.");
}

CommandOutcome writeBadLettingList(const DataSet& data, const Environment& environment) {
    std::filesystem::path path = environment.programDirectory / "badlets.lst";
    return writeCheckFile(
        path, badLettingLines(data),
        "The projects with bad letting dates are listed in the file '" + path.string() + "'.");
}

}  // namespace tip
