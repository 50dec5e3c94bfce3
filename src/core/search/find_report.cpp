// printFindResults and runFindReport of search/find_projects.h: the printed report of
// a search and its delivery.
#include "search/find_projects.h"

#include <algorithm>

#include "reports/date_stamp.h"
#include "reports/print_delivery.h"
#include "print/report_stream.h"

namespace tip {

namespace {

constexpr int TextColumn = 25;         // the heading, the criteria and the TIP numbers
constexpr int DescriptionColumn = 35;  // the description lines
constexpr int LineHeight = 8;          // 48ths of an inch: 6 lines to the inch
constexpr int PageDepth = 440;         // a page breaks once a line has reached it

void criterionLine(ReportStream& out, std::string_view caption, std::string_view text) {
    out.at(TextColumn, caption);
    out.text(" ");
    out.text(text);
    out.advance(LineHeight);
}

}  // namespace

std::string printFindResults(const DataSet& data, const FindCriteria& criteria,
                             const FindResults& results, const DateTime& now) {
    // The stamp carries the date and the time whatever the print options say.
    std::string stamp = dateStamp(now, true, true);

    ReportStream out;
    out.codes("\x1b&l0O");  // portrait
    out.advance(6);
    out.selectFont(PrintFont::Pitch12);
    out.advance(6);

    out.setVerticalPosition(0);
    out.advance(LineHeight);
    out.advance(LineHeight);
    int count = results.count();
    out.at(TextColumn, "The search detailed below yeilded " + std::to_string(count) +
                           (count == 1 ? " match." : " matches."));
    out.advance(LineHeight);
    out.advance(LineHeight);
    out.at(TextColumn, stamp);
    out.advance(LineHeight);

    auto given = [&out](std::string_view caption, const std::string& text) {
        if (!text.empty()) criterionLine(out, caption, text);
    };
    given("Jurisdiction:", criteria.jurisdiction);
    given("Municipality:", criteria.municipality);
    given("Project Division:", criteria.division);
    criterionLine(out, "Type of Funding:", criteria.typeOfFunding);
    // The fund source narrows the search as much as any other criterion, so the page
    // names it too.
    given("Fund Source:", criteria.fundSource);
    given("Functional Class:", criteria.functionalClass);
    given("Street or Route:", criteria.streetOrRoute);
    given("Air Quality Status:", criteria.airQuality);
    if (criteria.projectType) given("Project Type:", criteria.projectType->text);
    for (int i = 0; i < 3; ++i)
        out.advance(LineHeight);

    for (int p : results.projects) {
        const Project& project = data.project(p);
        // A project without a description still gets its line, so that every match
        // counted above stands on the page.
        for (int i = 1; i <= std::max(project.descriptionCount, 1); ++i) {
            if (i == 1) out.at(TextColumn, project.tipNumber());
            if (i <= project.descriptionCount)
                out.at(DescriptionColumn, project.descriptionLine(i));
            out.advance(LineHeight);
            if (out.verticalPosition() >= PageDepth) {
                out.formFeed();
                out.setVerticalPosition(0);
                out.advance(LineHeight);
                out.advance(LineHeight);
            }
        }
        out.advance(LineHeight);
    }
    out.formFeed();
    return out.take();
}

WriteStatus runFindReport(const DataSet& data, const Environment& environment,
                          const FindCriteria& criteria, const FindResults& results,
                          const std::string& outputTarget) {
    return deliverFindReport(environment, outputTarget,
                             printFindResults(data, criteria, results, environment.now()));
}

WriteStatus deliverFindReport(const Environment& environment, const std::string& outputTarget,
                              std::string_view report) {
    return deliverReport(environment, outputTarget, report, {"Projects Meeting Criteria", false});
}

}  // namespace tip
