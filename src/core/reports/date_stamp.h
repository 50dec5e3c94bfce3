// The date stamp of the report page headings.
#pragma once

#include <string>

#include "storage/environment.h"

namespace tip {

// mm-dd-yyyy; with the time, ", ", the hour of a 12-hour clock written as a number
// (a space before it), ":", two minute digits and " AM" or " PM". Empty when the date
// is not shown.
std::string dateStamp(const DateTime& now, bool showDate, bool showTime);

}  // namespace tip
