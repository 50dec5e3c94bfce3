// The saved form of a project's funding rows. tidyFunding puts the rows into it —
// ordered by fund-source position, rows of the same fund source merged column by
// column where the phases allow, rows without a positive amount dropped, and the
// amounts rounded to three decimals. roundAmounts is the last of those steps alone,
// which the division reader applies to every project it reads.
#pragma once

#include "model/project.h"

namespace tip {

// Gives the project's funding rows their saved form; rows past the new
// fundingCount are cleared.
void tidyFunding(Project& project);

// Rounds every non-zero amount of the project's used funding rows to three decimals
// (roundAmount). A text that reads as a non-zero number becomes that number rounded;
// empty amounts, zeros and other texts keep their form.
void roundAmounts(Project& project);

}  // namespace tip
