/*
 * Membership means an exact match of a whole entry, case and blanks included.
 */
#include "model/choice_list.h"

#include <algorithm>

namespace tip {

bool ChoiceList::contains(std::string_view value) const {
    return std::find(entries_.begin(), entries_.end(), value) != entries_.end();
}

}  // namespace tip
