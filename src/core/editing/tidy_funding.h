// tidyFunding: puts a project's funding rows into the form they are saved in —
// ordered by fund-source position, rows of the same fund source merged column by
// column where the phases allow, rows without a positive amount dropped, and the
// amounts rounded to three decimals.
#pragma once

#include "model/project.h"

namespace tip {

void tidyFunding(Project& project);

}  // namespace tip
