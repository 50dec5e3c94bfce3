/*
 * Tests projects against the Find criteria and gathers the matches as indices, result lines and
 * TIP numbers. searchProjects builds one Matcher and walks the projects in index order;
 * matchingText hands back the description it tested, so the result line reuses it instead of
 * building it again. projectMatches puts a single project through the same Matcher, so both give
 * the same answer.
 */
#include "search/find_projects.h"

#include <algorithm>
#include <optional>

#include "editing/description.h"
#include "model/fund_source_lookup.h"
#include "text/blanks.h"

namespace tip {

const char* const FederalFundsOnly = "Federal Funds Only";
const char* const AllFundsSources = "All Funds Sources";

namespace {

constexpr std::size_t TipNumberWidth = 7;

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The criteria made ready for a walk over many projects: the fund-source lookup is
// built once, and the codes of the chosen type group are gathered once, so that each
// project costs only its own comparisons.
class Matcher {
  public:
    // Keeps references to `data` and `criteria`, so both must outlive the Matcher. Any Type of
    // Funding text other than AllFundsSources, even an empty one, asks for federal funds.
    Matcher(const DataSet& data, const FindCriteria& criteria)
        : data_(data),
          criteria_(criteria),
          fundSources_(data),
          federalOnly_(criteria.typeOfFunding != AllFundsSources) {
        if (criteria.projectType) {
            for (const ProjectType& type : data.projectTypes) {
                // Several project types can share a group number, so the choice of one list item
                // accepts the codes of its whole group. Codes are trimmed here and in
                // hasTypeOfGroup, so padding on either side does not matter.
                if (type.groupNumber == criteria.projectType->groupNumber)
                    typeCodes_.push_back(trimBlanks(type.code));
            }
        }
    }

    // The project's description text when the project meets every criterion: the
    // route is looked for in it, and the result line shows it.
    std::optional<std::string> matchingText(const Project& project) const {
        // The description is built only for projects that pass the other criteria, which spares
        // that work for the rest.
        if (!matchesBesideTheRoute(project)) return std::nullopt;
        std::string text = descriptionText(project);
        if (!criteria_.streetOrRoute.empty() && !routeMatches(text, criteria_.streetOrRoute))
            return std::nullopt;
        return text;
    }

  private:
    // Every criterion but Street or Route, which needs the description text.
    bool matchesBesideTheRoute(const Project& project) const {
        // The cheap comparisons go first; the order does not change the answer.
        if (!equalWhenGiven(criteria_.jurisdiction, project.field(field::jurisdiction)) ||
            !equalWhenGiven(criteria_.municipality, project.field(field::municipality)) ||
            !equalWhenGiven(criteria_.functionalClass, project.field(field::functionalClass)) ||
            !equalWhenGiven(criteria_.airQuality, project.field(field::airQuality))) {
            return false;
        }
        if (!criteria_.division.empty() && criteria_.division != divisionName(project))
            return false;
        if (criteria_.projectType && !hasTypeOfGroup(project)) return false;
        return fundingMatches(project);
    }

    static bool equalWhenGiven(const std::string& criterion, const std::string& value) {
        return criterion.empty() || criterion == value;
    }

    // An index outside 1..divisionCount gives an empty name. The caller compares only when a
    // division was asked for, so such a project then never matches.
    std::string_view divisionName(const Project& project) const {
        int d = project.divisionIndex;
        if (d < 1 || d > data_.divisionCount()) return {};
        return data_.division(d).name;
    }

    bool hasTypeOfGroup(const Project& project) const {
        std::string_view type = trimBlanks(project.field(field::projectType));
        return std::find(typeCodes_.begin(), typeCodes_.end(), type) != typeCodes_.end();
    }

    // Fund Source and Type of Funding: each needs a row of its own kind, not
    // necessarily the same row.
    bool fundingMatches(const Project& project) const {
        // A criterion that was not given counts as found from the start. With neither given, the
        // loop does not run and a project without funding rows passes.
        bool sourceFound = criteria_.fundSource.empty();
        bool federalFound = !federalOnly_;
        for (int r = 1; r <= project.fundingCount && !(sourceFound && federalFound); ++r) {
            const FundSource* source = fundSources_.of(project.fundingRow(r));
            if (!source) continue;
            // Each flag stays true once set, so row 1 may supply the fund source and row 3 the
            // federal share. The loop ends as soon as both are true.
            sourceFound = sourceFound || source->code == criteria_.fundSource;
            federalFound = federalFound || source->isFederal();
        }
        return sourceFound && federalFound;
    }

    const DataSet& data_;
    const FindCriteria& criteria_;
    FundSourceLookup fundSources_;
    bool federalOnly_;
    std::vector<std::string_view> typeCodes_;  // trimmed codes of the chosen group
};

}  // namespace

std::vector<TypeGroup> typeGroups(const DataSet& data) {
    std::vector<TypeGroup> groups;
    for (const ProjectType& type : data.projectTypes) {
        // groupText is indexed from 0 here: element 0 is the first text, which must not be blank,
        // and element 1 the second.
        if (type.category == 4 || isAllBlank(type.groupText[0])) continue;
        groups.push_back({type.groupText[0] + " " + type.groupText[1], type.groupNumber});
    }
    return groups;
}

// typeOfFunding is left out because it starts with a preset; counting it would make untouched
// criteria look filled in.
bool FindCriteria::empty() const {
    return jurisdiction.empty() && municipality.empty() && division.empty() && fundSource.empty() &&
           functionalClass.empty() && streetOrRoute.empty() && airQuality.empty() && !projectType;
}

std::string descriptionText(const Project& project) {
    return showDescription(project, DescriptionPart::FirstParagraph);
}

bool routeMatches(std::string_view text, std::string_view route) {
    std::size_t at = text.find(route);
    if (at == std::string_view::npos) return false;
    std::size_t after = at + route.size();
    // The end of the text is tested first, so text[after] is read only inside it. "Route 1" is
    // found in "Route 1, north" but not in "Route 12". Case matters.
    return after == text.size() || !isLetterOrDigit(text[after]);
}

// Builds a new Matcher, with its lookup, on each call; for many projects searchProjects does that
// once.
bool projectMatches(const DataSet& data, int p, const FindCriteria& criteria) {
    return Matcher(data, criteria).matchingText(data.project(p)).has_value();
}

namespace {

void appendResultLine(std::string& out, const Project& project, std::string_view text) {
    const std::string& tip = project.tipNumber();
    out += tip;
    // The size test also guards the subtraction, which is unsigned and would wrap to a huge count
    // for a number longer than 7 characters.
    if (tip.size() < TipNumberWidth) out.append(TipNumberWidth - tip.size(), ' ');
    out += text;
    out += "\r\n";
}

}  // namespace

std::string resultLine(const Project& project) {
    std::string line;
    appendResultLine(line, project, descriptionText(project));
    return line;
}

FindResults searchProjects(const DataSet& data, const FindCriteria& criteria) {
    FindResults results;
    if (criteria.empty()) return results;
    Matcher matcher(data, criteria);
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        std::optional<std::string> text = matcher.matchingText(project);
        // With a route given, each project looked at counts as shown, so this ends at
        // projectCount; without one it ends at the last match. If only project 2 of 3 matches,
        // that is 3 or 2.
        if (text || !criteria.streetOrRoute.empty()) results.lastShown = p;
        if (!text) continue;
        results.projects.push_back(p);
        appendResultLine(results.text, project, *text);
        results.tipNumbers.push_back(project.tipNumber());
    }
    return results;
}

std::string matchCountText(int count) {
    // to_string writes the minus itself, so a negative count takes no sign blank: -3 gives "  -3".
    return "  " + std::string(count < 0 ? "" : " ") + std::to_string(count);
}

}  // namespace tip
