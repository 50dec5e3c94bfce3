// The rules that class each changed project of a revision report as an Amendment or an
// Administrative modification, and revrules.def, the data directory's file of them, so
// that an organisation changes its thresholds and its list of rules without a rebuild.
//
// revrules.def is lines of text. A line whose first character other than a blank is '#'
// is a comment; a line of blanks is skipped. Every other line is words parted by blanks,
// the first word a keyword (letter case does not matter):
//
//   scale UP_TO PERCENT   a band of the sliding scale: for a project whose total was at
//                         most UP_TO (millions of dollars, as the data holds amounts) and
//                         above the band before's, a cost change of more than PERCENT of
//                         that total is an amendment. The bands stand in rising order.
//   scale over PERCENT    the last band, open-ended: every total above the band before's.
//   RULE on|off           one of the other rules switched on or off; a rule the file
//                         does not name keeps its default. RULE is one of
//                         project-added, project-deleted, phase-added, phase-deleted,
//                         federal-funds-added, program-to-post, post-to-program.
//
// Without a file the defaults hold: up to 2: over 100 %; up to 10: 50 %; up to 20:
// 25 %; up to 35: 15 %; over 35: 10 %; every other rule on. A file with any bad line is
// not used in part: half a scale could class an amendment as a modification unseen, so
// the defaults hold whole, and a notice names the file and each bad line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/environment.h"

namespace tip {

// The name of the rules file in the data directory.
extern const char* const RevisionRulesFile;

// The rules other than the sliding scale, each switched on or off.
enum class RevisionRule {
    ProjectAdded,
    ProjectDeleted,
    PhaseAdded,
    PhaseDeleted,
    FederalFundsAdded,
    ProgramToPost,
    PostToProgram,
};
constexpr int RevisionRuleCount = 7;

// The word that names `rule` in the rules file: "project-added", …
const char* revisionRuleWord(RevisionRule rule);

// One band of the sliding scale. Amounts are in thousandths of a million dollars, as
// the comparison holds them; the percent in thousandths of a percent (25 % is 25000).
struct ScaleBand {
    std::optional<long long> upTo;  // none: the open-ended last band
    long long percent = 0;
    bool operator==(const ScaleBand&) const = default;
};

struct RevisionRules {
    std::vector<ScaleBand> scale;  // rising; the last one open-ended
    std::array<bool, RevisionRuleCount> switchedOn{};
    // Where the rules came from, as a report names them: "the rules of revrules.def"
    // or "the default rules".
    std::string source;

    bool on(RevisionRule rule) const { return switchedOn[static_cast<std::size_t>(rule)]; }
    // The band a project of total `total` (thousandths) falls in.
    const ScaleBand& bandFor(long long total) const;
    bool operator==(const RevisionRules&) const = default;
};

// The rules a data directory without a rules file uses.
RevisionRules defaultRevisionRules();

// The rules and what the reader has to tell about them.
struct RevisionRulesRead {
    RevisionRules rules;
    std::vector<std::string> notices;  // empty when the file was read whole
};

// The rules that the bytes of a rules file named `fileName` hold; the defaults, with a
// notice naming the file and the line for each bad line (at most a few dozen), when
// any line is bad or the bytes are no lines of text.
RevisionRulesRead parseRevisionRules(std::string_view bytes, std::string_view fileName);

// The rules of the rules file in environment.dataDirectory; the defaults, with a
// notice, when the file is missing, cannot be read or is not sound.
RevisionRulesRead readRevisionRules(const Environment& environment);

}  // namespace tip
