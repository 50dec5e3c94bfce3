// One project slot of the data set: its 17 text fields, its division, its
// description lines and its funding rows, all numbered from 1 as the files and
// the rules number them.
#pragma once

#include <array>
#include <string>

#include "model/capacities.h"
#include "model/funding_row.h"
#include "text/counted.h"

namespace tip {

// The project fields by number; the number is also the position on the field line
// of a division file.
namespace field {
constexpr int tipNumber = 1;
constexpr int pin = 2;
constexpr int projectType = 3;
constexpr int jurisdiction = 4;
constexpr int municipality = 5;
constexpr int responsibleAgency = 6;
constexpr int lettingDate = 7;
constexpr int functionalClass = 8;
constexpr int length = 9;
constexpr int planReference = 10;
constexpr int eap = 11;
constexpr int airQuality = 12;
constexpr int planType1 = 13;  // planType1 to planType4: fields 13 to 16
constexpr int planType4 = 16;
constexpr int tableGroup = 17;  // divisions of kind 2 only
}  // namespace field

struct Project {
    std::array<std::string, ProjectFieldCount> fields{};  // trimmed
    int divisionIndex = 0;
    std::array<std::string, MaxDescriptionLines> descriptionLines{};
    int descriptionCount = 0;
    std::array<FundingRow, MaxFundingRows> fundingRows{};
    int fundingCount = 0;

    std::string& field(int n) { return nth(fields, n); }
    const std::string& field(int n) const { return nth(fields, n); }
    const std::string& tipNumber() const { return field(field::tipNumber); }

    std::string& descriptionLine(int i) { return nth(descriptionLines, i); }
    const std::string& descriptionLine(int i) const { return nth(descriptionLines, i); }

    FundingRow& fundingRow(int r) { return nth(fundingRows, r); }
    const FundingRow& fundingRow(int r) const { return nth(fundingRows, r); }

    // Empties the slot: no fields, no description, no funding rows (every row cleared).
    void clear();

    bool operator==(const Project&) const = default;
};

}  // namespace tip
