/*
 * Supplies an empty list of rule strokes, whatever page it is given.
 */
#include "reports/page_model.h"

namespace tip {

std::vector<RuleStroke> boxRules(const PrintedPage&) {
    return {};
}

}  // namespace tip
