/*
 * Holds the project slots and the listing order at full size from construction on, so clearing and
 * reordering rewrite entries in place and projectCount alone tells how many are in use. The label
 * and list-name tables are built once, on the first call.
 */
#include "model/data_set.h"

#include "text/blanks.h"
#include "text/counted.h"

namespace tip {

const std::string& listName(int n) {
    static const std::array<std::string, 10> names = {
        "Jurisdiction",       "Municipality",     "Responsible Agency", "Environmental Action Plan",
        "Air Quality Status", "Functional Class", "Plan Reference",     "Funding Phases",
        "Fund Source",        "Project Type"};
    return nth(names, n);
}

DataSet::DataSet() : projects(MaxProjects), projectOrder(MaxProjects, 0) {}

const std::string& DataSet::fieldLabel(int n) const {
    static const std::array<std::string, 12> labels = {"TIP Number: ",
                                                       "PIN: ",
                                                       "Project Type: ",
                                                       "Jurisdiction: ",
                                                       "Location: ",
                                                       "Implementer: ",
                                                       "Letting Date: ",
                                                       "Func. Class: ",
                                                       "Length: ",
                                                       "Plan Ref.: ",
                                                       "",
                                                       "Air Quality: "};
    return nth(labels, n);
}

void DataSet::clearProjects(const std::function<void()>& progressStep) {
    for (int p = 1; p <= MaxProjects; ++p) {
        // With 1000 slots the callback runs 9 times, at slots 101, 202 and so on up to 909; an
        // empty function is skipped.
        if (progressStep && p % 101 == 0) progressStep();
        project(p).clear();
    }
    projectCount = 0;
    for (int& slot : projectOrder)
        slot = 0;
}

void DataSet::markAllModified() {
    for (Division& d : divisions)
        d.modified = true;
}

bool DataSet::anyModified() const {
    for (const Division& d : divisions) {
        if (d.modified) return true;
    }
    return false;
}

void DataSet::resetProjectOrder() {
    // Positions past projectCount keep their old values, so the count must be right before this
    // runs.
    for (int k = 1; k <= projectCount; ++k)
        orderAt(k) = k;
}

int DataSet::fundSourcePosition(std::string_view code) const {
    // Searching from the end lets the later of two equal codes win. Only the table's code is
    // trimmed here, so `code` must arrive already trimmed to match.
    for (int i = static_cast<int>(fundSources.size()); i >= 1; --i) {
        if (trimBlanks(fundSource(i).code) == code) return i;
    }
    return 0;
}

}  // namespace tip
