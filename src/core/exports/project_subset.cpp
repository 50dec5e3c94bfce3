/*
 * Keeps two lists over one data set, the projects chosen and the rest, and reads and writes the
 * files that store a choice. The outside list is rebuilt from membership flags kept by slot, so a
 * change sets the flags first and refills afterwards; add alone takes its one entry out directly.
 * The outside list follows the listing order, while memberTipNumbers walks the slots. The file
 * functions stand apart from the class and work on names and TIP numbers alone.
 */
#include "exports/project_subset.h"

#include <algorithm>
#include <cctype>

#include "storage/subset_file.h"
#include "text/blanks.h"
#include "text/counted.h"
#include "text/text_order.h"

namespace tip {

ProjectSubset::ProjectSubset(const DataSet& data)
    : data_(data),
      member_(static_cast<std::size_t>(data.projectCount) + 1, false),
      orderPosition_(static_cast<std::size_t>(data.projectCount) + 1, 0) {
    for (int k = 1; k <= data.projectCount; ++k)
        indexed(orderPosition_, data.orderAt(k)) = k;
    refillOutside();
}

void ProjectSubset::refillOutside() {
    outside_.clear();
    for (int k = 1; k <= data_.projectCount; ++k) {
        int slot = data_.orderAt(k);
        if (!indexed(member_, slot)) outside_.push_back({data_.project(slot).tipNumber(), slot});
    }
}

void ProjectSubset::add(std::size_t i) {
    if (i >= outside_.size()) return;
    Entry entry = outside_[i];
    outside_.erase(outside_.begin() + static_cast<long>(i));
    indexed(member_, entry.slot) = true;
    int position = indexed(orderPosition_, entry.slot);
    // The entry goes before the first one that stands later in the listing order. With slots
    // listed 3, 1, 2 and with 3 and 2 already inside, slot 1 has position 2, passes slot 3
    // (position 1) and lands before slot 2 (position 3). Entries of slot 0 have no position and
    // are passed over.
    auto at = std::find_if(inside_.begin(), inside_.end(), [&](const Entry& other) {
        return other.slot != 0 && indexed(orderPosition_, other.slot) > position;
    });
    inside_.insert(at, entry);
}

void ProjectSubset::remove(std::size_t i) {
    if (i >= inside_.size()) return;
    Entry entry = inside_[i];
    inside_.erase(inside_.begin() + static_cast<long>(i));
    // A value that names no project was never a member, so neither the flags nor the outside list
    // change.
    if (entry.slot == 0) return;
    // A project the file listed twice stays a member while it is still listed.
    bool stillListed = std::any_of(inside_.begin(), inside_.end(),
                                   [&](const Entry& other) { return other.slot == entry.slot; });
    if (stillListed) return;
    indexed(member_, entry.slot) = false;
    refillOutside();
}

void ProjectSubset::clear() {
    std::fill(member_.begin(), member_.end(), false);
    inside_.clear();
    refillOutside();
}

void ProjectSubset::load(const std::vector<std::string>& values) {
    std::fill(member_.begin(), member_.end(), false);
    inside_.clear();
    // A value listed twice gives two entries but sets one flag, so memberTipNumbers still returns
    // that project once.
    for (const std::string& value : values) {
        int slot = 0;
        for (int p = 1; p <= data_.projectCount && slot == 0; ++p) {
            if (trimBlanks(data_.project(p).tipNumber()) == trimBlanks(value)) slot = p;
        }
        if (slot != 0) indexed(member_, slot) = true;
        inside_.push_back({value, slot});
    }
    refillOutside();
}

std::vector<std::string> ProjectSubset::memberTipNumbers() const {
    std::vector<std::string> tips;
    for (int p = 1; p <= data_.projectCount; ++p) {
        if (indexed(member_, p)) tips.push_back(data_.project(p).tipNumber());
    }
    return tips;
}

std::optional<std::string> subsetNameRefusal(const std::string& name) {
    // The length 3 is given because the text ends in a zero character, which would otherwise be
    // lost from the search.
    bool plain = name != "." && name != ".." &&
                 name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (plain) return std::nullopt;
    return "The name '" + name +
           "' cannot be used for a subset file.  Enter a name without a folder, such as "
           "bridges.";
}

WriteStatus saveSubsetFile(const Environment& environment, const std::string& name,
                           const std::vector<std::string>& tipNumbers) {
    if (auto refusal = subsetNameRefusal(name)) return {*refusal};
    return replaceFile(environment.dataDirectory / (name + ".sub"), subsetFileBytes(tipNumbers));
}

std::vector<std::string> subsetFileNames(const Environment& environment) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a directory that cannot be opened yields no entries, and the
    // result is an empty list.
    for (const auto& entry :
         std::filesystem::directory_iterator(environment.dataDirectory, error)) {
        std::string name = entry.path().filename().string();
        if (name.size() < 4) continue;
        std::string extension = name.substr(name.size() - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".sub" && entry.is_regular_file(error)) names.push_back(name);
    }
    sortTextsAscending(names);
    return names;
}

}  // namespace tip
