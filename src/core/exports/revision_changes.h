// What one revision did to one project, told in lines a person reads: the project
// added or deleted, moved to another division file, each field's old and new value,
// the description lines taken out and put in, and each funding cell's old and new
// amount. The history windows and tip-batch history show them.
#pragma once

#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/revision_history.h"

namespace tip {

// Tells the changes of many revisions against one data set's tables.
class RevisionDescriber {
  public:
    explicit RevisionDescriber(const DataSet& data) : data_(data), reader_(data) {}

    // One line a change, in the order: added/deleted/moved, fields, description,
    // funding. A record the program cannot read is told as such, not thrown.
    std::vector<std::string> describe(const ProjectRevision& change);

  private:
    const DataSet& data_;
    ProjectStateReader reader_;
};

// The same for one revision.
std::vector<std::string> describeRevisionChange(const DataSet& data, const ProjectRevision& change);

}  // namespace tip
