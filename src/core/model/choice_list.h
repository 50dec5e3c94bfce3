// The lists of allowed choices that project fields take their values from, kept
// in file order with a fixed capacity, and the two-part entries of fc.lst,
// mcdnames.lst and amend.lst.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "text/counted.h"

namespace tip {

class ChoiceList {
  public:
    explicit ChoiceList(int capacity = 0) : capacity_(capacity) {}

    int count() const { return static_cast<int>(entries_.size()); }
    int capacity() const { return capacity_; }
    bool isFull() const { return count() >= capacity_; }

    // Entry i, 1 <= i <= count().
    const std::string& entry(int i) const { return nth(entries_, i); }
    const std::vector<std::string>& entries() const { return entries_; }

    // True when some entry equals `value` exactly.
    bool contains(std::string_view value) const;

    // Appends an entry; needs !isFull().
    void append(std::string entry) { entries_.push_back(std::move(entry)); }
    void clear() { entries_.clear(); }

  private:
    std::vector<std::string> entries_;
    int capacity_ = 0;
};

struct FunctionalClass {
    std::string code;
    std::string description;
};

struct Municipality {
    int divisionNumber = 0;  // the division whose projects may use it
    std::string name;
};

struct Amendment {
    std::string tipNumber;
    std::string text;
};

}  // namespace tip
