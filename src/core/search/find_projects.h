// Finding projects: the criteria of the Find dialog, the rule each project must meet,
// the results the search gathers (the count, the projects, the results text and the
// TIP numbers a listing of the found projects takes) and the printed report of them.
// Every filled-in criterion must hold; an empty one is not looked at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/file_access.h"

namespace tip {

extern const char* const FederalFundsOnly;  // "Federal Funds Only", the preset
extern const char* const AllFundsSources;   // "All Funds Sources"

// An item of the "Project Type:" list: a group of the project-type table.
struct TypeGroup {
    std::string text;  // groupText[1], a blank, groupText[2]
    int groupNumber = 0;
};

// The items of "Project Type:": each entry of the project-type table whose category is
// not 4 and whose first group text is not blank, in table order.
std::vector<TypeGroup> typeGroups(const DataSet& data);

struct FindCriteria {
    std::string jurisdiction;
    std::string municipality;
    std::string division;  // a division's name
    std::string typeOfFunding = FederalFundsOnly;
    std::string fundSource;  // a fund-source code
    std::string functionalClass;
    std::string streetOrRoute;
    std::string airQuality;
    std::optional<TypeGroup> projectType;  // an item chosen from the list

    // True when none of the eight criteria is filled in (Type of Funding not counted).
    bool empty() const;
};

// The project's first paragraph: its description lines without trailing blanks,
// joined by single blanks, ending before the first empty line (the first paragraph
// of showDescription).
std::string descriptionText(const Project& project);

// True when the criterion `route` stands in `text`: its first occurrence reaches the
// end of the text or is followed by a character that is neither a letter nor a digit.
bool routeMatches(std::string_view text, std::string_view route);

// projectMatches: true when project `p` meets every filled-in criterion; Type of
// Funding other than AllFundsSources asks for a funding row of a fund source with a
// federal share. REQUIRES: 1 <= p <= data.projectCount.
bool projectMatches(const DataSet& data, int p, const FindCriteria& criteria);

struct FindResults {
    std::vector<int> projects;            // data-set indices, in index order
    std::string text;                     // the result lines
    std::vector<std::string> tipNumbers;  // the found projects' TIP numbers, in order
    // The project whose description the search showed last in the main window's
    // description box: it shows each project it looks at for a street or route, and
    // each match. 0: none.
    int lastShown = 0;

    int count() const { return static_cast<int>(projects.size()); }
};

// A result line: the TIP number padded with blanks to 7 characters (a longer one
// unchanged), the description text, CR LF.
std::string resultLine(const Project& project);

// searchProjects: every project 1..projectCount that matches, in index order. Nothing
// is searched when the criteria are empty.
FindResults searchProjects(const DataSet& data, const FindCriteria& criteria);

// The count as the "Matches Found:" box shows it: two blanks and the count written as
// a number with its sign blank ("   5").
std::string matchCountText(int count);

// printFindResults: the printed report of a search (portrait, Pitch 12), with the stamp
// of the date and time of `now`, the criteria that were filled in, and each found
// project's TIP number and every description line; a page breaks at 440/48 inch.
// `results` must come from searchProjects on `data` as it stands.
std::string printFindResults(const DataSet& data, const FindCriteria& criteria,
                             const FindResults& results, const DateTime& now);

// Delivers a find report (deliverReport) into the print file when `outputTarget` is
// "tip.out", into a PDF file for a PDF target, else to the printer it names, as a job
// of its own without the soft fonts. The status names the file or printer that failed.
WriteStatus deliverFindReport(const Environment& environment, const std::string& outputTarget,
                              std::string_view report);

// The "Print" of the results as both front ends run it: the report stamped with the
// environment's clock, delivered (deliverFindReport).
WriteStatus runFindReport(const DataSet& data, const Environment& environment,
                          const FindCriteria& criteria, const FindResults& results,
                          const std::string& outputTarget);

}  // namespace tip
