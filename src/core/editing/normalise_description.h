// normaliseDescription: the replacements that bring interstate, street and route
// names in a description to one form ("Interstate 87" to "I-87", "Main St." to
// "Main Street", "County Rte 7" to "CR 7"), each told to the user in its own message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/choice_list.h"

namespace tip {

struct Normalised {
    std::string text;
    std::vector<std::string> messages;  // one a replacement, in the order made
};

// Applies the replacements to the box text. `countyPrefixes` are the entries of
// cr.lst, in file order.
Normalised normaliseDescription(std::string_view text, const ChoiceList& countyPrefixes);

}  // namespace tip
