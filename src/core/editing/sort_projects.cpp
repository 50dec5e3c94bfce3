#include "editing/sort_projects.h"

#include <vector>

#include "text/counted.h"
#include "text/numbers.h"

namespace tip {

double tipNumberKey(std::string_view tipNumber, std::string_view tipPrefix) {
    if (tipPrefix.size() >= tipNumber.size()) return 0.0;
    return leadingNumber(tipNumber.substr(tipPrefix.size()));
}

void sortProjects(DataSet& data, DivisionMarks marks) {
    // Regroup: each division becomes one block, its projects in slot order.
    int k = 0;
    for (int d = 1; d <= data.divisionCount(); ++d) {
        if (marks == DivisionMarks::MarkModified) data.markModified(d);
        for (int p = 1; p <= data.projectCount; ++p) {
            if (data.project(p).divisionIndex == d) data.orderAt(++k) = p;
        }
    }

    std::vector<double> keys(static_cast<std::size_t>(data.projectCount) + 1, 0.0);
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        int d = project.divisionIndex;
        if (d >= 1 && d <= data.divisionCount()) {
            indexed(keys, p) = tipNumberKey(project.tipNumber(), data.division(d).tipPrefix);
        }
    }
    auto key = [&](int position) { return indexed(keys, data.orderAt(position)); };
    auto divisionAt = [&](int position) {
        return data.project(data.orderAt(position)).divisionIndex;
    };

    // Selection within each block. Ties keep the first met in the scan; the exchange
    // may still change the order of equal keys, and the order saved files hold
    // depends on it, so the selection is kept as it is rather than a stable sort.
    for (int i = 1; i <= data.projectCount; ++i) {
        int d = divisionAt(i);
        double minimum = key(i);
        int found = 0;
        for (int j = i + 1; j <= data.projectCount && divisionAt(j) == d; ++j) {
            if (key(j) < minimum) {
                minimum = key(j);
                found = j;
            }
        }
        if (found != 0) std::swap(data.orderAt(i), data.orderAt(found));
    }
}

}  // namespace tip
