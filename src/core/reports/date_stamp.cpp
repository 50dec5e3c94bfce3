/*
 * Formats a clock reading as a heading stamp; the time is appended to the date, so hiding the date
 * hides both.
 */
#include "reports/date_stamp.h"

#include <cstdio>

namespace tip {

std::string dateStamp(const DateTime& now, bool showDate, bool showTime) {
    if (!showDate) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100,
                  now.year % 10000);
    std::string stamp = text;
    if (!showTime) return stamp;
    // Hours 0 and 12 both print as 12, and 13 prints as 1.
    int hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    std::snprintf(text, sizeof text, ",  %d:%02d %s", hour, now.minute % 100,
                  now.hour < 12 ? "AM" : "PM");
    return stamp + text;
}

}  // namespace tip
