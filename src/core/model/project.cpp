/*
 * Resets a slot by clearing every line and row, even past the counts, since Project equality
 * compares those too.
 */
#include "model/project.h"

namespace tip {

void Project::clear() {
    for (std::string& f : fields)
        f.clear();
    divisionIndex = 0;
    for (std::string& line : descriptionLines)
        line.clear();
    descriptionCount = 0;
    for (FundingRow& row : fundingRows)
        row.clear();
    fundingCount = 0;
}

}  // namespace tip
