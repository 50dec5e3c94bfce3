// The subset of projects chosen in the subset dialog: which projects are members,
// the TIP numbers outside the subset and those in it, each list in listing order,
// and the subset files (*.sub in the data directory) that keep a subset.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/environment.h"
#include "storage/file_access.h"

namespace tip {

class ProjectSubset {
  public:
    // An entry of a list: the text shown and the project slot it stands for; 0 for a
    // value from a subset file that names no project.
    struct Entry {
        std::string text;
        int slot = 0;
    };

    // No project is a member; every TIP number is outside, in listing order.
    explicit ProjectSubset(const DataSet& data);

    const std::vector<Entry>& outside() const { return outside_; }
    const std::vector<Entry>& inside() const { return inside_; }
    bool empty() const { return inside_.empty(); }

    // Moves entry `i` (from 0) of the outside list into the subset, kept in listing
    // order.
    void add(std::size_t i);
    // Moves entry `i` of the subset back to its place in the outside list; an entry
    // that names no project just leaves.
    void remove(std::size_t i);
    // Every project outside again.
    void clear();
    // Replaces the subset with the values of a subset file, in the file's order: each
    // value that is a TIP number (blanks aside) makes the first such project a member;
    // the others are listed but select nothing. The outside list keeps the rest.
    void load(const std::vector<std::string>& values);

    // The members' TIP numbers in project index order, as the listing takes them.
    std::vector<std::string> memberTipNumbers() const;

  private:
    void refillOutside();

    const DataSet& data_;
    std::vector<bool> member_;        // by slot
    std::vector<int> orderPosition_;  // by slot: its place in the listing order
    std::vector<Entry> outside_;
    std::vector<Entry> inside_;
};

// Why `name` cannot name a subset file, or nothing when it can: a plain name, without
// a folder, that is neither "." nor "..".
std::optional<std::string> subsetNameRefusal(const std::string& name);

// Writes the subset file `name` + ".sub" into the data directory: the TIP numbers one
// a line.
WriteStatus saveSubsetFile(const Environment& environment, const std::string& name,
                           const std::vector<std::string>& tipNumbers);

// The names of the subset files (*.sub, any letter case) in the data directory,
// sorted.
std::vector<std::string> subsetFileNames(const Environment& environment);

}  // namespace tip
