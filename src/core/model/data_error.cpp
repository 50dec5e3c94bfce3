/*
 * Words the fatal load errors and throws them as DataError. The constructor passes the finished
 * message through visibleText, so the report functions can insert paths and quoted data as they
 * come.
 */
#include "model/data_error.h"

#include "text/visible_text.h"

namespace tip {

DataError::DataError(const std::string& message, Beeps beeps)
    : std::runtime_error(visibleText(message)), beeps_(beeps == Beeps::Follow) {}

std::string limitReportText(std::string_view what) {
    std::string text = "You are attempting to exceed the limit for ";
    text += what;
    text += ".  This is a fatal error.  Correct the problem with an editor and try again.";
    return text;
}

void reportLimit(std::string_view what) {
    throw DataError(limitReportText(what), Beeps::Follow);
}

void reportBadFile(std::string_view path, int lineNumber, std::string_view problem) {
    std::string text = "The data file '";
    text += path;
    text += "'";
    // A lineNumber of 0 or less drops this part, for trouble that belongs to no single line.
    if (lineNumber > 0) text += " at line " + std::to_string(lineNumber);
    text += " cannot be loaded: ";
    text += problem;
    text += ".  Correct the problem with an editor and try again.";
    throw DataError(text, Beeps::DoNotFollow);
}

}  // namespace tip
