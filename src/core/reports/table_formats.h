// The number formats of the summary tables: tableAmount (Tables 1 and 2) and
// decimalsAmount (Tables 3 to 7 and the funding-threshold report), which follows the
// decimal places chosen in Printer Setup.
#pragma once

#include <string>

#include "model/settings.h"

namespace tip {

// A value other than 0 with "###0.000", padded with a space below 100 and one more
// below 10; 0 as four spaces and "0".
std::string tableAmount(float value);

// With 3 decimals "###0.000", with 0 decimals "####0" after three spaces; the blanks
// before it follow the rounded value. A value within 0.00008 of zero is "    0" (a
// space more with 0 decimals).
std::string decimalsAmount(float value, DecimalPlaces places);

}  // namespace tip
