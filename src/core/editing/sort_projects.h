// sortProjects: rebuilds the listing order — divisions in the order of division.lst,
// and inside each division the projects ascending by the number that follows the
// division's TIP prefix. The project slots do not move.
#pragma once

#include <string_view>

#include "model/data_set.h"

namespace tip {

// The sort key of a TIP number in a division with prefix `tipPrefix`: the number
// read from the character after as many characters as the prefix has (0 when no
// digits follow).
double tipNumberKey(std::string_view tipNumber, std::string_view tipPrefix);

// What sortProjects does to the divisions' modified flags.
enum class DivisionMarks {
    MarkModified,  // every division: the next save writes every file in the new order
    Keep,          // the flags stay as they are, for a sort that is not saved
};

void sortProjects(DataSet& data, DivisionMarks marks);

}  // namespace tip
