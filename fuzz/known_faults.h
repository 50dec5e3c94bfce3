// Faults already known, for which fixes are under way: messages that quote a NUL
// byte of a file, and items of a division file that do not survive a save. The fuzzers pass over
// the inputs that show one of them, so that a run looks for new faults; with
// TIP_FUZZ_KNOWN_FAULTS=report in the environment they pass over nothing, to see whether a fix
// holds. Remove a check once its fault is mended.
#pragma once

#include <cstdlib>
#include <string_view>

#include "model/data_set.h"
#include "text/blanks.h"

namespace tip::fuzz::known {

inline bool reporting() {
    static const bool all = [] {
        const char* value = std::getenv("TIP_FUZZ_KNOWN_FAULTS");
        return value != nullptr && std::string_view(value) == "report";
    }();
    return all;
}

// A NUL byte in a file ends the text of a message that quotes it.
inline bool messageCutByNul(std::string_view input) {
    return !reporting() && input.find('\0') != std::string_view::npos;
}

// The writer writes every item unquoted, so an item read from double quotes that
// holds a comma, or blanks at either end, does not read back as it was.
inline bool needsQuotes(std::string_view item) {
    return item.find(',') != std::string_view::npos || item != trimBlanks(item);
}

inline bool skipDivisionRoundTrip(const DataSet& data) {
    if (reporting()) return false;
    // A header line whose TIP prefix is empty is read, but written back it puts the
    // header tag where the prefix belongs.
    if (data.division(1).tipPrefix.empty()) return true;
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        for (const std::string& field : project.fields) {
            if (needsQuotes(field)) return true;
        }
        for (int r = 1; r <= project.fundingCount; ++r) {
            const FundingRow& row = project.fundingRow(r);
            for (int c = 1; c <= YearColumnCount; ++c) {
                if (needsQuotes(row.phase(c)) || needsQuotes(row.amount(c).textValue()))
                    return true;
            }
        }
    }
    return false;
}

}  // namespace tip::fuzz::known
