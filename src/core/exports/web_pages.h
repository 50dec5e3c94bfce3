// The web pages of the TIP: an entry page, an index in TIP order and one in PIN order,
// and a page for every project, written as CR LF lines of HTML into "tiplist" beside
// the program. Text from the data is HTML-escaped; the fixed fragments and the link
// forms stand as the site expects them.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/outcome.h"

namespace tip {

// "0" for zero, else the mask "##0.000".
std::string formatWebAmount(float value);

// `text` with &, <, > and " written as HTML entities, fit both for the text of a page
// and for an attribute value in double quotes (the pages quote every attribute value
// that can hold data that way; an apostrophe is left as it is).
std::string escapeHtml(std::string_view text);

// True when a TIP number can name its page: letters, digits, '-', '_' and '.', not
// starting with '.', and not LISTINGS, SORTTIP or SORTPIN in any letter case, whose
// pages are the entry page and the index pages. Any other TIP number gets no page,
// and no link leads to it.
bool isPageName(std::string_view tipNumber);

// The TIP numbers of the data set whose projects get a page, without leading and
// trailing blanks, as the links in descriptions look them up.
class LinkTargets {
  public:
    explicit LinkTargets(const DataSet& data);
    bool contains(std::string_view tipNumber) const;
    // False when no division's TIP prefix starts with `c`, so that no mention of a
    // TIP number starts there.
    bool mayStartTipNumber(char c) const;

  private:
    // Looks a TIP number up by a view of it, without a string made for each look.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_set<std::string, TextHash, std::equal_to<>> tipNumbers_;
    std::array<bool, 256> prefixStarts_{};  // by the first character of a prefix
    bool anyStart_ = false;                 // a division without a prefix
};

// One description line with every mention of an existing project's TIP number turned
// into a link to its page: the lines to write, each ended by CR LF. appendLinkedLine
// appends them to `out`. REQUIRES: `targets` was made from `data`.
std::string linkTipReferences(const DataSet& data, const LinkTargets& targets,
                              std::string_view line);
std::string linkTipReferences(const DataSet& data, std::string_view line);
void appendLinkedLine(std::string& out, const DataSet& data, const LinkTargets& targets,
                      std::string_view line);

// The pages, each whole.
std::string listingsPage(const DataSet& data, const DateTime& today);
std::string projectPage(const DataSet& data, int p, const std::vector<Amendment>& amendments,
                        const LinkTargets& targets);
std::string projectPage(const DataSet& data, int p, const std::vector<Amendment>& amendments);
// The index pages list every project; the TIP number and the description of a project
// that gets no page are shown without a link.
std::string tipOrderPage(const DataSet& data);
std::string pinOrderPage(const DataSet& data);

// `error` is what stopped the run; the pages written before it stay.
struct WebPagesResult : Outcome {
    std::vector<std::string> withoutPage;  // TIP numbers that cannot name a page
};

// The message telling which projects got no page, for a run that had any.
std::string withoutPageMessage(const std::vector<std::string>& tipNumbers);

// The step the web pages take on the data before they are built: the listing order
// rebuilt (sortProjects), which the TIP order page follows, without marking any
// division modified.
void sortForWebPages(DataSet& data);

// The whole run: its step on the data (sortForWebPages), which stays taken whatever
// follows, then amend.lst read afresh, tiplist created when missing, the entry page,
// every project's page in index order, and the two index pages. `pageWritten` is told
// after each project page (the number done so far and the number of projects).
WebPagesResult buildWebPages(DataSet& data, const Environment& environment,
                             const std::function<void(int done, int total)>& pageWritten = {});

}  // namespace tip
