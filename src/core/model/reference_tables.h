// Rows of the reference tables that give the codes projects refer to: fund sources
// (fundsorc.dat), phases (phases.dat), project types (projtype.dat) and the
// long-range plan's project types (mdtypes.dat).
#pragma once

#include <array>
#include <string>

namespace tip {

struct FundSource {
    int group = 0;
    std::string code;
    std::string availableFunds;                  // number as text, millions of dollars
    std::array<std::string, 3> yearAvailable{};  // program years 1-3, blank when not given
    int tableRow = 0;                            // row in Tables 1 and 2
    std::array<int, 3> shares{};                 // percent; shares[0] is the federal share
    std::string transmittalCode;                 // as it stands in the file, not trimmed
    std::string description;

    bool isFederal() const { return shares[0] > 0; }
};

struct Phase {
    std::string code;
    std::string listingName;
    std::string transmittalCode;
    std::string totalsCode;
    std::string totalsLabel;  // a single blank folds the phase into totalsCode
};

struct ProjectType {
    int category = 0;  // 2 marks transit types; 4 is not offered by the find dialog
    std::string code;  // blank codes are not offered
    int groupNumber = 0;
    std::array<std::string, 2> groupText{};
    int airQualityDefault = 0;  // 2: the second air-quality status is the default
};

struct PlanProjectType {
    int number = 0;
    std::string name;
};

}  // namespace tip
