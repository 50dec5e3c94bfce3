/*
 * Sorts the changed projects of a comparison into two classes and keeps the wording of each
 * finding. classifyDiff takes the comparison over, runs classifyProject on its projects in order
 * and adds each one's funding to the totals of its class. classifyProject judges an added or
 * deleted project by its one switch and hands a matched one to weighMatched, which goes on
 * gathering findings after the first that decides. A single finding marked as an amendment settles
 * the class; the others only inform. Amounts are whole thousandths, which the helpers turn into
 * report text.
 */
#include "exports/revision_classes.h"

#include <algorithm>
#include <cmath>

#include "exports/diff_report.h"

namespace tip {
namespace {

// A figure of the rules file as it would be written: "2", "7.5", "12.25".
std::string plainThousandths(long long value) {
    // Needs the three decimals that formatThousandths writes. 25000 goes from "25.000" to "25."
    // and then "25"; the point stops the erasing, so the zero of "10." stays.
    std::string text = formatThousandths(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// "totals up to $2M", "totals $2M-$10M", "totals over $35M".
std::string bandName(const RevisionRules& rules, const ScaleBand& band) {
    // `band` must be one of rules.scale. Reading before->upTo relies on the open-ended band
    // standing last, so that each band before another has a limit.
    auto at = std::find(rules.scale.begin(), rules.scale.end(), band);
    const ScaleBand* before = at == rules.scale.begin() ? nullptr : &*(at - 1);
    auto money = [](long long v) { return "$" + plainThousandths(v) + "M"; };
    if (!band.upTo) return before ? "totals over " + money(*before->upTo) : "every total";
    if (!before) return "totals up to " + money(*band.upTo);
    return "totals " + money(*before->upTo) + "-" + money(*band.upTo);
}

// The share `change` is of `total` in tenths of a percent, rounded toward the threshold
// side the rule found it on (down when not over, up when over), so that the figure shown
// never contradicts the finding.
std::string percentOf(long long change, long long total, bool over) {
    // `total` must be above 0. A change of 3001 on 12000 is 250.08 tenths: over a 25 % band it
    // shows as 25.1 %, where rounding down would print "25.0 % over 25 %".
    long double exact =
        static_cast<long double>(std::llabs(change)) * 1000.0L / static_cast<long double>(total);
    auto tenths = static_cast<long long>(over ? std::ceil(exact) : std::floor(exact));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

ClassReason costChange(const ProjectDiff& project, const RevisionRules& rules) {
    long long before = project.before.total;
    long long change = project.after.total - before;
    std::string text =
        "cost change " + signedThousandths(change) + " of " + formatThousandths(before);
    // Totals of zero or less leave here, since percentOf divides by the total.
    if (before <= 0) {
        // Any gain is over every share of nothing.
        if (change == 0) return {false, text};
        return {true, text + ": funding for a project that held none"};
    }
    const ScaleBand& band = rules.bandFor(before);
    // Over the band's percent: |change| / before > percent / 100, in whole numbers.
    long double weighed = static_cast<long double>(std::llabs(change)) * 100000.0L;
    // The percent is in thousandths, so 100 % is 100000. With 12000 before and a 25 % band, a
    // change of 3200 weighs 320,000,000 against 300,000,000 and is over; a change of 3000 only
    // equals the limit and is not.
    bool over = weighed > static_cast<long double>(band.percent) * static_cast<long double>(before);
    return {over, text + " (" + percentOf(change, before, over) + ")" +
                      (over ? " over " : " not over ") + plainThousandths(band.percent) +
                      " % for " + bandName(rules, band)};
}

// The codes of `from` that `other` lacks.
std::vector<std::string> missingFrom(const std::vector<std::string>& from,
                                     const std::vector<std::string>& other) {
    std::vector<std::string> missing;
    // Both lists must be sorted, or set_difference gives wrong codes.
    std::set_difference(from.begin(), from.end(), other.begin(), other.end(),
                        std::back_inserter(missing));
    return missing;
}

void weighMatched(const ProjectDiff& project, const RevisionRules& rules,
                  std::vector<ClassReason>& reasons) {
    const FundingProfile& before = project.before;
    const FundingProfile& after = project.after;
    // Any changed cell brings a cost finding, even when the cells cancel out: money moved between
    // years reads as a change of 0.000 and does not decide the class.
    if (!project.funding.empty()) reasons.push_back(costChange(project, rules));
    if (rules.on(RevisionRule::PhaseAdded)) {
        for (const std::string& phase : missingFrom(after.phases, before.phases))
            reasons.push_back({true, "phase added: " + phase});
    }
    if (rules.on(RevisionRule::PhaseDeleted)) {
        for (const std::string& phase : missingFrom(before.phases, after.phases))
            reasons.push_back({true, "phase deleted: " + phase});
    }
    if (rules.on(RevisionRule::FederalFundsAdded) && !before.hasFederal && after.hasFederal) {
        reasons.push_back({true, "federal funds added to a project without them: " +
                                     formatThousandths(after.federal)});
    }
    // Both differences are positive when money goes from the program years to post and negative
    // the other way, so at most one of the two rules below fires. The smaller one is told: 5.000
    // out and 3.000 into post make 3.000 moved.
    long long outOfProgram = before.programYears - after.programYears;
    long long intoPost = after.post - before.post;
    if (rules.on(RevisionRule::ProgramToPost) && outOfProgram > 0 && intoPost > 0) {
        reasons.push_back({true, "funds moved from the program years into post: " +
                                     formatThousandths(std::min(outOfProgram, intoPost))});
    }
    if (rules.on(RevisionRule::PostToProgram) && outOfProgram < 0 && intoPost < 0) {
        reasons.push_back({true, "funds moved from post into the program years: " +
                                     formatThousandths(std::min(-outOfProgram, -intoPost))});
    }
    if (!project.linesRemoved.empty() || !project.linesAdded.empty())
        reasons.push_back({false, "scope: review"});
}

void addTo(ClassTotal& total, const ProjectDiff& project) {
    ++total.projects;
    for (const FundingChange& cell : project.funding)
        total.netChange += cell.difference();
}

}  // namespace

const char* revisionClassName(RevisionClass revisionClass) {
    return revisionClass == RevisionClass::Amendment ? "Amendment" : "Administrative modification";
}

// formatThousandths writes the minus itself, so only a gain needs a sign added; zero gets none.
std::string signedThousandths(long long amount) {
    return (amount > 0 ? "+" : "") + formatThousandths(amount);
}

ProjectClass classifyProject(const ProjectDiff& project, const RevisionRules& rules) {
    ProjectClass result;
    if (project.kind == ProjectDiff::Kind::Added && rules.on(RevisionRule::ProjectAdded))
        result.reasons.push_back({true, "project added"});
    if (project.kind == ProjectDiff::Kind::Deleted && rules.on(RevisionRule::ProjectDeleted))
        result.reasons.push_back({true, "project deleted"});
    if (project.kind == ProjectDiff::Kind::Matched) weighMatched(project, rules, result.reasons);
    bool amendment = std::any_of(result.reasons.begin(), result.reasons.end(),
                                 [](const ClassReason& reason) { return reason.amendment; });
    result.revisionClass =
        amendment ? RevisionClass::Amendment : RevisionClass::AdministrativeModification;
    // Keeps the promise that reasons is never empty, for instance for an added project whose rule
    // is switched off.
    if (result.reasons.empty()) result.reasons.push_back({false, "no amendment rule applies"});
    return result;
}

ClassifiedDiff classifyDiff(DataSetDiff diff, const RevisionRules& rules) {
    ClassifiedDiff classified;
    classified.diff = std::move(diff);
    classified.rulesSource = rules.source;
    // Walks the moved-in copy, as `diff` has been emptied by the move. One class is pushed for
    // each project, so classes[i] belongs to projects[i]; projectsOf returns positions on that
    // ground.
    for (const ProjectDiff& project : classified.diff.projects) {
        classified.classes.push_back(classifyProject(project, rules));
        bool amendment = classified.classes.back().revisionClass == RevisionClass::Amendment;
        addTo(amendment ? classified.amendments : classified.modifications, project);
    }
    return classified;
}

std::vector<std::size_t> ClassifiedDiff::projectsOf(RevisionClass revisionClass) const {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].revisionClass == revisionClass) positions.push_back(i);
    }
    return positions;
}

}  // namespace tip
