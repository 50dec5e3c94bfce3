/*
 * Reads the rules file into a RevisionRules, or falls back to the built-in rules with notices that
 * say why. readRevisionRules fetches the bytes, parseRevisionRules cuts them into lines, and a
 * RulesParser takes each line and gives the result in finish(). The parser collects bands,
 * switches and faults as it goes, and nothing of them reaches the result until finish() has seen
 * that there were no faults. bandFor later searches the finished scale, which is why the parser
 * insists on rising bands and an open end.
 */
#include "exports/revision_rules.h"

#include <algorithm>
#include <cctype>

#include "storage/file_access.h"
#include "text/blanks.h"
#include "text/line_reader.h"

namespace tip {

const char* const RevisionRulesFile = "revrules.def";

namespace {

// The words stand in the order of the RevisionRule enumerators: revisionRuleWord and switchRule
// both use the position as the rule's index, so a new rule goes in the same place in both.
constexpr std::array<const char*, RevisionRuleCount> RuleWords = {
    "project-added",       "project-deleted", "phase-added",    "phase-deleted",
    "federal-funds-added", "program-to-post", "post-to-program"};

// A file of a few dozen lines has no reason to be longer, and a notice for each line of
// a large file of something else would bury the one that matters.
constexpr std::size_t MaxRulesFileBytes = 64 * 1024;
// Bad lines past this number bring no notice but are still counted, so the file is still refused.
constexpr int MaxLineNotices = 20;
constexpr std::size_t QuotedLineLength = 60;

std::string lowered(std::string_view word) {
    std::string out(word);
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    // Blanks are trimmed before each pass, so a pass starts on a word and takes at least one
    // character, which ends the loop. The words are views into `line` and live no longer than its
    // text.
    for (line = trimBlanks(line); !line.empty(); line = trimLeadingBlanks(line)) {
        std::size_t end = 0;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

// A number of the file ("2", "12.5", "0.25") in thousandths; none for anything else,
// a fourth decimal or a value no data set holds.
std::optional<long long> thousandthsOf(std::string_view word) {
    std::size_t point = word.find('.');
    std::string_view whole = word.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : word.substr(point + 1);
    // One side of the point may be empty: ".5" is 500 and "2." is 2000, but "." alone is no
    // number.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // Nine whole digits keep the result below 10^12, far inside a long long. A second point falls
    // into the fraction and fails the digit test, as a minus sign does.
    if (whole.size() > 9 || fraction.size() > 3) return std::nullopt;
    auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    if (!digits(whole) || !digits(fraction)) return std::nullopt;
    long long value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    std::string decimals(fraction);
    // Padding on the right gives the decimals their place: "12.5" has "5", which becomes "500",
    // and the result is 12500.
    decimals.append(3 - decimals.size(), '0');
    return value * 1000 + std::stoll(decimals);
}

// Takes the lines in file order through line(), then finish() once, as finish() may move the
// notices out.
class RulesParser {
  public:
    explicit RulesParser(std::string_view fileName) : fileName_(fileName) {}

    void line(std::string_view text, int number) {
        std::vector<std::string_view> words = wordsOf(text);
        if (words.empty() || words.front().front() == '#') return;
        std::string keyword = lowered(words.front());
        // Both handlers return the fault as text, empty when the line was taken.
        std::string fault = keyword == "scale" ? scaleBand(words) : switchRule(keyword, words);
        if (!fault.empty()) bad(text, number, fault);
    }

    RevisionRulesRead finish() {
        RevisionRulesRead read;
        // Asked only when no line was bad, since a refused last band would otherwise bring a
        // second, misleading notice. A file without bands passes and keeps the default scale.
        if (faults_ == 0 && !bands_.empty() && bands_.back().upTo) {
            fileFault("the scale has no open-ended last band (\"scale over PERCENT\")");
        }
        if (faults_ > 0) {
            read.rules = defaultRevisionRules();
            read.notices = std::move(notices_);
            read.notices.push_back(std::string(fileName_) + " is not sound: the default rules " +
                                   "are used.");
            return read;
        }
        // Starting from the defaults lets a rule the file does not name keep its setting. The
        // scale is replaced whole, not merged band by band.
        read.rules = defaultRevisionRules();
        if (!bands_.empty()) read.rules.scale = bands_;
        for (std::size_t r = 0; r < switches_.size(); ++r) {
            if (switches_[r]) read.rules.switchedOn[r] = *switches_[r];
        }
        read.rules.source = "the rules of " + std::string(fileName_);
        return read;
    }

    void fileFault(const std::string& fault) {
        ++faults_;
        notices_.push_back(std::string(fileName_) + ": " + fault + ".");
    }

  private:
    std::string scaleBand(const std::vector<std::string_view>& words) {
        if (words.size() != 3) return "a band is \"scale UP_TO PERCENT\" or \"scale over PERCENT\"";
        // Refusing bands after the open-ended one also makes sure that the band before has a limit
        // when the rising order is checked below.
        if (!bands_.empty() && !bands_.back().upTo) return "no band may follow the open-ended band";
        ScaleBand band;
        // "over" leaves upTo empty, which marks the open end. "scale 10 50" gives upTo 10000 and
        // percent 50000.
        if (lowered(words[1]) != "over") {
            band.upTo = thousandthsOf(words[1]);
            if (!band.upTo) return "the total must be a number of millions, such as 2 or 7.5";
            if (!bands_.empty() && *band.upTo <= *bands_.back().upTo)
                return "a band's total must be above the band before's";
            if (*band.upTo == 0) return "a band's total must be above 0";
        }
        auto percent = thousandthsOf(words[2]);
        if (!percent) return "the percent must be a number, such as 25 or 12.5";
        band.percent = *percent;
        bands_.push_back(band);
        return {};
    }

    std::string switchRule(const std::string& keyword, const std::vector<std::string_view>& words) {
        auto found = std::find(RuleWords.begin(), RuleWords.end(), keyword);
        if (found == RuleWords.end()) return "no rule is named \"" + keyword + "\"";
        // A wrong number of words leaves the state empty, so it ends in the same fault as a wrong
        // state.
        std::string state = words.size() == 2 ? lowered(words[1]) : std::string();
        if (state != "on" && state != "off") return "a rule is \"" + keyword + " on\" or \"off\"";
        auto& slot = switches_[static_cast<std::size_t>(found - RuleWords.begin())];
        // The optional tells "not named" from "off", so a second line for a rule is refused even
        // when it repeats the first.
        if (slot) return "the rule \"" + keyword + "\" is named twice";
        slot = state == "on";
        return {};
    }

    void bad(std::string_view text, int number, const std::string& fault) {
        // Counts before it tests the limit, so the fault is kept even when its notice is dropped.
        if (++faults_ > MaxLineNotices) return;
        std::string quoted(trimBlanks(text).substr(0, QuotedLineLength));
        notices_.push_back(std::string(fileName_) + ", line " + std::to_string(number) + " (" +
                           quoted + "): " + fault + ".");
    }

    // A view: the caller's name must outlive the parser.
    std::string_view fileName_;
    std::vector<ScaleBand> bands_;
    std::array<std::optional<bool>, RevisionRuleCount> switches_{};
    std::vector<std::string> notices_;
    int faults_ = 0;
};

}  // namespace

const char* revisionRuleWord(RevisionRule rule) {
    return RuleWords[static_cast<std::size_t>(rule)];
}

const ScaleBand& RevisionRules::bandFor(long long total) const {
    for (const ScaleBand& band : scale) {
        // The first band that reaches the total wins, so a limit belongs to its own band: by the
        // defaults 10000 falls under 50 % and 10001 under 25 %. The scale must not be empty.
        if (!band.upTo || total <= *band.upTo) return band;
    }
    return scale.back();
}

RevisionRules defaultRevisionRules() {
    RevisionRules rules;
    rules.scale = {
        {2000, 100000}, {10000, 50000}, {20000, 25000}, {35000, 15000}, {std::nullopt, 10000}};
    rules.switchedOn.fill(true);
    rules.source = "the default rules";
    return rules;
}

RevisionRulesRead parseRevisionRules(std::string_view bytes, std::string_view fileName) {
    RulesParser parser(fileName);
    if (bytes.size() > MaxRulesFileBytes || bytes.find('\0') != std::string_view::npos) {
        parser.fileFault("this is no rules file: it is no short text of lines");
        return parser.finish();
    }
    LineReader lines(bytes);
    while (!lines.atEnd()) {
        std::string_view text = lines.next();
        if (text.size() > MaxLineLength) {
            // The line is not parsed but counts as a fault, and reading goes on so that later bad
            // lines are told too.
            parser.fileFault("line " + std::to_string(lines.lineNumber()) + " is too long");
            continue;
        }
        parser.line(text, lines.lineNumber());
    }
    return parser.finish();
}

RevisionRulesRead readRevisionRules(const Environment& environment) {
    std::filesystem::path path = resolveDataPath(environment.dataDirectory, RevisionRulesFile);
    std::string error;
    auto bytes = readWholeFile(path, &error);
    if (!bytes) {
        std::string why =
            error == "it does not exist" ? " was not found" : " was not read: " + error;
        return {defaultRevisionRules(),
                {std::string(RevisionRulesFile) + why + ": the default rules are used."}};
    }
    return parseRevisionRules(*bytes, RevisionRulesFile);
}

}  // namespace tip
