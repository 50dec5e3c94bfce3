/*
 * Rewrites interstate, street and route names by plain pattern search, in three passes over one
 * working text that is edited in place. A pass tries its patterns in table order, and a match is
 * judged by the characters next to it before replace() swaps it and records a message. Later
 * patterns and passes see what earlier ones wrote, so a new form must not qualify for another
 * replacement. The county prefixes matter to the route pass alone.
 */
#include "editing/normalise_description.h"

#include <optional>

#include "text/blanks.h"

namespace tip {
namespace {

// ASCII letters only: an accented letter of a code page counts as no letter and so ends a word.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Positions here are 0-based indices into the text.
class Normaliser {
  public:
    Normaliser(std::string_view text, const ChoiceList& countyPrefixes)
        : text_(text), countyPrefixes_(countyPrefixes) {}

    Normalised run() {
        interstates();
        words();
        routes();
        return {std::move(text_), std::move(messages_)};
    }

  private:
    // An empty result stands for the edge of the text. letterAt() takes it as no letter, so a word
    // at either end can still be replaced.
    std::optional<char> before(std::size_t p) const {
        return p == 0 ? std::nullopt : std::optional<char>(text_[p - 1]);
    }
    std::optional<char> at(std::size_t p) const {
        return p < text_.size() ? std::optional<char>(text_[p]) : std::nullopt;
    }
    bool letterAt(std::optional<char> c) const { return c && isLetter(*c); }

    void replace(std::size_t start, std::size_t length, const std::string& replacement) {
        // The message quotes the old characters, so it is built before the text changes.
        messages_.push_back("'" + replacement + "' has replaced '" + text_.substr(start, length) +
                            "' in the project desription.");
        text_.replace(start, length, replacement);
    }

    // Calls `visit` for every match of `pattern`, searching on from the position after
    // each match in the text as the visit left it.
    template <typename Visit>
    void forEachMatch(std::string_view pattern, Visit visit) {
        // Going on at p + 1 keeps the search from meeting the start of the replacement again. If
        // the text has shrunk below that position, find returns npos and the loop ends.
        for (std::size_t p = text_.find(pattern); p != std::string::npos;
             p = text_.find(pattern, p + 1)) {
            visit(p, pattern.size());
        }
    }

    void interstates() {
        static const char* const patterns[] = {"Interstate-",
                                               "interstate-",
                                               "INTERSTATE-",
                                               "Interstate ",
                                               "interstate ",
                                               "INTERSTATE ",
                                               "Interstate",
                                               "interstate",
                                               "INTERSTATE",
                                               "Int-",
                                               "int-",
                                               "INT-",
                                               "Int ",
                                               "int ",
                                               "INT ",
                                               "Int",
                                               "int",
                                               "INT",
                                               "i-",
                                               "I ",
                                               "i ",
                                               "I",
                                               "i"};
        for (const char* pattern : patterns) {
            forEachMatch(pattern, [&](std::size_t p, std::size_t length) {
                // The digits lie between '/' and ':' in ASCII, hence one range test. In
                // "Interstate 87" the pattern "Interstate " is followed by '8' and gives "I-87";
                // the later pattern "I" finds that letter again, but '-' lies below '/' and the
                // text stays.
                std::optional<char> after = at(p + length);
                // A route number (or a slash or colon) must follow.
                if (letterAt(before(p)) || !after || *after < '/' || *after > ':') return;
                replace(p, length, "I-");
            });
        }
    }

    void words() {
        // Dotted forms stand before bare ones: in "Oak Rd." the pattern "Rd." takes the full stop
        // with it, where "Rd" tried first would leave "Oak Road.".
        static const std::pair<const char*, const char*> patterns[] = {
            {"rd.", "Road"},    {"RD.", "Road"},    {"Rd.", "Road"},      {"rd", "Road"},
            {"RD", "Road"},     {"Rd", "Road"},     {"street", "Street"}, {"STREET", "Street"},
            {"st.", "Street"},  {"St.", "Street"},  {"ST.", "Street"},    {"st", "Street"},
            {"St", "Street"},   {"ST", "Street"},   {"avenue", "Avenue"}, {"AVENUE", "Avenue"},
            {"ave.", "Avenue"}, {"Ave.", "Avenue"}, {"AVE.", "Avenue"},   {"ave", "Avenue"},
            {"Ave", "Avenue"},  {"AVE", "Avenue"},  {"blvd.", "Blvd."},   {"BLVD.", "Blvd."},
            {"blv.", "Blvd."},  {"Blv.", "Blvd."},  {"BLV.", "Blvd."},    {"blvd", "Blvd."},
            {"BLVD", "Blvd."},  {"blv", "Blvd."},   {"Blv", "Blvd."},     {"BLV", "Blvd."}};
        for (const auto& [pattern, text] : patterns) {
            // clang 14 cannot capture a structured binding in a lambda: it captures a
            // plain variable instead.
            const char* replacement = text;
            forEachMatch(pattern, [&](std::size_t p, std::size_t length) {
                // No letter may touch the match, so the "st" in "west" stays, and so does the
                // "Ave" of an "Avenue" already written.
                if (letterAt(before(p)) || letterAt(at(p + length))) return;
                replace(p, length, replacement);
            });
        }
    }

    // The start of a county prefix that ends just before the match at p, or one
    // character before it.
    std::optional<std::size_t> countyPrefixBefore(std::size_t p) const {
        std::optional<std::size_t> start;
        auto standsAt = [&](const std::string& entry, std::size_t from) {
            return text_.compare(from, entry.size(), entry) == 0;
        };
        for (const std::string& raw : countyPrefixes_.entries()) {
            std::string entry(trimBlanks(raw));
            if (entry.empty()) continue;
            // An entry ending right at p ends the search. After one ending a character earlier,
            // whatever that character is, the next entry that is not blank is still tried, and its
            // direct match replaces the first.
            if (p >= entry.size() && standsAt(entry, p - entry.size())) start = p - entry.size();
            if (start) break;
            if (p >= entry.size() + 1 && standsAt(entry, p - 1 - entry.size()))
                start = p - 1 - entry.size();
        }
        return start;
    }

    void routes() {
        // Dotted before bare here too: "Rte" tried first on "Rte. 9" would leave the full stop
        // behind.
        static const char* const shortPatterns[] = {"Rte.", "rte.", "RTE.", "RTe.", "Rte",
                                                    "rte",  "RTE",  "RTe",  "Rt.",  "rt.",
                                                    "RT.",  "Rt",   "rt",   "RT"};
        static const char* const longPatterns[] = {"Route", "ROUTE", "route"};
        for (const char* pattern : shortPatterns)
            forEachMatch(pattern, [&](std::size_t p, std::size_t n) { route(p, n, false); });
        for (const char* pattern : longPatterns)
            forEachMatch(pattern, [&](std::size_t p, std::size_t n) { route(p, n, true); });
    }

    void route(std::size_t p, std::size_t length, bool longPattern) {
        std::optional<char> after = at(p + length);
        if (letterAt(before(p)) || !after || isLetter(*after)) return;
        // "Route 9" is a route; "Route to" is not.
        if (longPattern && *after == ' ' && letterAt(at(p + length + 1))) return;
        // With an entry "County", the "Rte" of "County Rte 7" is at p = 7 and the prefix starts at
        // 0, so the 10 characters from 0 become "CR". With no prefix the match alone becomes "NY".
        std::optional<std::size_t> county = p >= 3 ? countyPrefixBefore(p) : std::nullopt;
        std::size_t start = county ? *county : p;
        replace(start, p + length - start, county ? "CR" : "NY");
        // Both replacements are two characters long. "Rte.9" becomes "NY9" and then "NY 9"; "Rte
        // 9" already has its blank. `after` is a copy, so it still holds the character that
        // followed the match.
        std::size_t end = start + 2;
        if (*after != ' ') text_.insert(end, " ");
    }

    std::string text_;
    const ChoiceList& countyPrefixes_;
    std::vector<std::string> messages_;
};

}  // namespace

Normalised normaliseDescription(std::string_view text, const ChoiceList& countyPrefixes) {
    return Normaliser(text, countyPrefixes).run();
}

}  // namespace tip
