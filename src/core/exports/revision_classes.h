// The class of each changed project of a comparison (data_set_diff.h): an Amendment,
// which needs public review and a board vote, or an Administrative modification, which
// the staff may make, with every rule that decided it and the numbers it weighed. Both
// front ends class a comparison here and hand the result to the report (diff_report.h).
//
// How the rules read a project (revision_rules.h gives the rules and their file):
// - The project's total is what its funding held before the change in every year
//   column, committed to post, summed over its fund sources; the cost change is the
//   total after less the total before. A change of more than the percent of the
//   sliding-scale band that the total before falls in is an amendment, a cut as much
//   as a rise: both change what the public reviewed. A project that held no funding
//   and gains some is an amendment whatever the amount (any gain is over every percent
//   of nothing).
// - Federal funds are those of a fund source whose federal share is above 0; the rule
//   takes a project that held no federal amount before and holds one after.
// - A phase is a phase code of a funding cell that holds an amount; a phase added or
//   deleted is a code found on one side only.
// - Funds moved out of the program years into post: the program years' sum fell and
//   post rose; from post into the program years: the other way round.
// - An added or deleted project is decided by its own rule alone; the other rules
//   weigh a project present on both sides.
// - A changed description adds "scope: review" without deciding: only a person can
//   judge a change of scope. A project renumbered, moved to another division or with
//   other fields changed, and no rule met, is an Administrative modification.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exports/data_set_diff.h"
#include "exports/revision_rules.h"

namespace tip {

enum class RevisionClass { Amendment, AdministrativeModification };

// "Amendment", "Administrative modification".
const char* revisionClassName(RevisionClass revisionClass);

// One rule's finding on a project: "phase added: C", "cost change +3.200 of 10.000
// (32.0 %) over 25 % for totals $10M-$20M".
struct ClassReason {
    bool amendment = false;  // the finding makes the project an amendment
    std::string text;
};

struct ProjectClass {
    RevisionClass revisionClass = RevisionClass::AdministrativeModification;
    std::vector<ClassReason> reasons;  // never empty
};

// A class's projects counted and their net change of funding (thousandths, every year
// column).
struct ClassTotal {
    int projects = 0;
    long long netChange = 0;
};

struct ClassifiedDiff {
    DataSetDiff diff;
    std::vector<ProjectClass> classes;  // one for each of diff.projects, in its order
    std::string rulesSource;            // RevisionRules::source
    ClassTotal amendments;
    ClassTotal modifications;

    // The positions in diff.projects of the projects of `revisionClass`, in the
    // comparison's order (division, then listing order).
    std::vector<std::size_t> projectsOf(RevisionClass revisionClass) const;
};

// The class of one changed project under `rules`.
ProjectClass classifyProject(const ProjectDiff& project, const RevisionRules& rules);

// Every changed project of `diff` classed under `rules`, and the totals of each class.
ClassifiedDiff classifyDiff(DataSetDiff diff, const RevisionRules& rules);

// An amount in thousandths with its sign: "+3.200", "-0.500", "0.000".
std::string signedThousandths(long long amount);

}  // namespace tip
