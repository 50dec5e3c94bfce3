// The history of saves as tip-batch lists it: the revisions of the data set, what
// the revisions did to one project, and the named versions, as text in columns for
// a person or as CSV for a spreadsheet (RFC 4180, UTF-8, formula-like values guarded
// as in every CSV file the program writes). Each takes what the history gave, in its
// order; what a revision did to a project comes already told, a line a change.
#pragma once

#include <string>
#include <vector>

#include "storage/revision_history.h"

namespace tip {

// What one revision did to one project, told a line a change in the data's code page
// (describeRevisionChange).
struct ToldRevision {
    RevisionInfo revision;
    std::string tipNumber;
    std::vector<std::string> changes;
};

// A table of the revisions with a heading line: number, when, user, host, program,
// command, kind and the number of projects changed, each column as wide as its widest
// value, two blanks between columns, each line ended by LF.
std::string revisionListText(const std::vector<RevisionInfo>& revisions);

// One record a revision, under a heading record, each ended by CR LF.
std::string revisionListCsv(const std::vector<RevisionInfo>& revisions);

// "History of project TIP", then for each revision the line "Revision N  WHEN  USER on
// HOST  PROGRAM COMMAND  (KIND)" and its changes indented by two blanks, a blank line
// between revisions, each line ended by LF; the changes stay in the code page.
std::string projectHistoryText(const std::string& tipNumber,
                               const std::vector<ToldRevision>& revisions);

// One record a change (a revision that tells none: one record with the change empty),
// under a heading record, each ended by CR LF; the changes converted to UTF-8.
std::string projectHistoryCsv(const std::vector<ToldRevision>& revisions);

// A table of the versions as revisionListText draws one: name, revision, when marked
// and by whom.
std::string versionListText(const std::vector<VersionInfo>& versions);

}  // namespace tip
