// The whole TIP data set held in memory: the divisions and their projects in fixed
// slots, the listing order, the reference tables, the choice lists and the run-time
// settings. Divisions, projects and order positions are numbered from 1; the
// accessors hide the storage offset.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/capacities.h"
#include "model/choice_list.h"
#include "model/division.h"
#include "model/huge_page_allocator.h"
#include "model/project.h"
#include "model/reference_tables.h"
#include "model/settings.h"
#include "text/counted.h"

namespace tip {

// The names of the lists, used in messages and limit reports; numbered from 1.
namespace list {
constexpr int jurisdiction = 1;
constexpr int municipality = 2;
constexpr int responsibleAgency = 3;
constexpr int environmentalActionPlan = 4;
constexpr int airQualityStatus = 5;
constexpr int functionalClass = 6;
constexpr int planReference = 7;
constexpr int fundingPhases = 8;
constexpr int fundSource = 9;
constexpr int projectType = 10;
}  // namespace list

// The fixed texts of listNames, by list number.
const std::string& listName(int n);

class DataSet {
  public:
    DataSet();

    // Divisions, 1..divisionCount.
    std::vector<Division> divisions;  // index d-1
    Division& division(int d) { return nth(divisions, d); }
    const Division& division(int d) const { return nth(divisions, d); }
    int divisionCount() const { return static_cast<int>(divisions.size()); }

    // Project slots 1..MaxProjects; slots 1..projectCount hold projects.
    std::vector<Project, HugePageAllocator<Project>> projects;
    int projectCount = 0;
    Project& project(int p) { return nth(projects, p); }
    const Project& project(int p) const { return nth(projects, p); }

    // The slot listed at position k of the listing order, 1 <= k <= projectCount.
    std::vector<int> projectOrder;
    int& orderAt(int k) { return nth(projectOrder, k); }
    int orderAt(int k) const { return nth(projectOrder, k); }

    std::array<std::string, YearHeadingCount> yearHeadings{};
    const std::string& yearHeading(int k) const { return nth(yearHeadings, k); }

    // Reference tables, each numbered from 1 in file order.
    std::vector<FundSource> fundSources;
    std::vector<Phase> phases;
    std::vector<ProjectType> projectTypes;
    std::array<PlanProjectType, MaxProjectTypes> planProjectTypes{};  // by type number
    int planProjectTypeCount = 0;
    const FundSource& fundSource(int i) const { return nth(fundSources, i); }

    // Choice lists.
    ChoiceList jurisdictions{MaxJurisdictions};
    std::vector<Municipality> municipalities;
    ChoiceList responsibleAgencies{MaxAgencies};
    std::vector<FunctionalClass> functionalClasses;
    ChoiceList planReferences{MaxPlanReferences};
    ChoiceList eapEntries{MaxEapEntries};
    ChoiceList airQualityStatuses{MaxAirQualityStatuses};
    ChoiceList countyPrefixes{MaxCountyPrefixes};
    ChoiceList tableCaptions{MaxTableCaptions};
    ChoiceList printerNames{MaxPrinterNames};

    // The labels printed before fields 1 to 12.
    const std::string& fieldLabel(int n) const;

    Settings settings;

    // Empties every project slot 1..MaxProjects and sets projectCount to 0;
    // `progressStep` is called for every 101st slot.
    void clearProjects(const std::function<void()>& progressStep = {});

    // Sets the modified flag of division d.
    void markModified(int d) { division(d).modified = true; }
    void markAllModified();
    bool anyModified() const;

    // The identity listing order over slots 1..projectCount.
    void resetProjectOrder();

    // Visits the slot of every project in the order the listings and the report files
    // take them: division by division, each in listing order.
    template <typename Visit>
    void forEachByDivision(Visit&& visit) const {
        for (int d = 1; d <= divisionCount(); ++d) {
            for (int k = 1; k <= projectCount; ++k) {
                int p = orderAt(k);
                if (project(p).divisionIndex == d) visit(p);
            }
        }
    }

    // The position of fund source `code` in the table (the later entry when the code
    // stands twice), 0 when the table does not hold it.
    int fundSourcePosition(std::string_view code) const;
};

}  // namespace tip
