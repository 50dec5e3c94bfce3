// A project division: one division file, named in division.lst, with its header
// facts and the counters the record operations keep.
#pragma once

#include <string>

namespace tip {

struct Division {
    int number = 0;         // from division.lst; ties municipalities to the division
    std::string fileName;   // as written in division.lst, relative to the data directory
    int kind = 0;           // 0, 1 or 2; kind 2 stores field 17 of each project
    std::string tipPrefix;  // every TIP number of the division begins with it
    std::string headerTag;  // kept and written back unchanged
    std::string name;       // the rest of the header line
    int projectCount = 0;
    int lastProjectIndex = 0;  // highest slot held by a project of the division
    bool modified = false;     // Save rewrites exactly the divisions marked

    bool operator==(const Division&) const = default;
};

}  // namespace tip
