// The fatal data error: a file the program cannot load safely. It carries the exact
// message the user is shown and whether the 200 beeps follow; whoever started the
// load catches it, tells the user and ends without saving.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tip {

// Whether the 200 beeps follow the message of a DataError.
enum class Beeps { Follow, DoNotFollow };

class DataError : public std::runtime_error {
  public:
    // Control bytes of the data quoted in `message` are shown as visible codes.
    DataError(const std::string& message, Beeps beeps);
    bool beeps() const { return beeps_; }

  private:
    bool beeps_;
};

// The limit report: "You are attempting to exceed the limit for " + what + ".  This
// is a fatal error.  …", followed by the beeps.
[[noreturn]] void reportLimit(std::string_view what);

// The text of the limit report for `what`.
std::string limitReportText(std::string_view what);

// A file that cannot be read, or whose content cannot be taken safely: the message
// names the file (and the line, when lineNumber > 0).
[[noreturn]] void reportBadFile(std::string_view path, int lineNumber, std::string_view problem);

}  // namespace tip
