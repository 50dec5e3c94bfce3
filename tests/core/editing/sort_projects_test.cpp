// sortProjects: divisions in list order, numeric order of TIP numbers within each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/sort_projects.h"

namespace tip {
namespace {

// A data set of two divisions (prefixes H and K) and projects given as
// (division, TIP number) in slot order.
DataSet dataWith(const std::vector<std::pair<int, std::string>>& projects) {
    DataSet data;
    data.divisions.resize(2);
    data.division(1).tipPrefix = "H";
    data.division(2).tipPrefix = "K";
    for (const auto& [division, tip] : projects) {
        Project& p = data.project(++data.projectCount);
        p.divisionIndex = division;
        p.field(field::tipNumber) = tip;
    }
    data.resetProjectOrder();
    return data;
}

std::vector<std::string> listed(const DataSet& data) {
    std::vector<std::string> tips;
    for (int k = 1; k <= data.projectCount; ++k)
        tips.push_back(data.project(data.orderAt(k)).tipNumber());
    return tips;
}

TEST(SortProjects, NumericOrderWithinEachDivisionBlock) {
    DataSet data = dataWith({{2, "K3"}, {1, "H10"}, {1, "H9"}, {2, "K1"}, {1, "H100"}});
    sortProjects(data, DivisionMarks::Keep);
    EXPECT_EQ(listed(data), (std::vector<std::string>{"H9", "H10", "H100", "K1", "K3"}));
    // The slots themselves do not move.
    EXPECT_EQ(data.project(1).tipNumber(), "K3");
}

TEST(SortProjects, EqualKeysStayInTheirDivisionInScanOrder) {
    DataSet data = dataWith({{1, "H12A"}, {1, "H5"}, {1, "H12"}, {1, "H12B"}});
    sortProjects(data, DivisionMarks::Keep);
    // Position 1 takes H5 by exchange with H12A, which moves to position 2; H12A, H12
    // and H12B then read equal and keep the order the scan left them in.
    EXPECT_EQ(listed(data), (std::vector<std::string>{"H5", "H12A", "H12", "H12B"}));
}

TEST(SortProjects, SelectionExchangeReordersEqualKeys) {
    DataSet data = dataWith({{1, "H2a"}, {1, "H2b"}, {1, "H1"}});
    sortProjects(data, DivisionMarks::Keep);
    EXPECT_EQ(listed(data), (std::vector<std::string>{"H1", "H2b", "H2a"}));
}

TEST(SortProjects, AMovedProjectJoinsItsNewDivisionsBlock) {
    DataSet data = dataWith({{1, "H1"}, {1, "H2"}, {2, "K1"}});
    data.project(1).divisionIndex = 2;
    data.project(1).field(field::tipNumber) = "K7";
    sortProjects(data, DivisionMarks::Keep);
    EXPECT_EQ(listed(data), (std::vector<std::string>{"H2", "K1", "K7"}));
}

TEST(SortProjects, MarkingIsChosenByTheCaller) {
    DataSet data = dataWith({{1, "H1"}});
    sortProjects(data, DivisionMarks::Keep);
    EXPECT_FALSE(data.anyModified());
    sortProjects(data, DivisionMarks::MarkModified);
    EXPECT_TRUE(data.division(1).modified);
    EXPECT_TRUE(data.division(2).modified);
}

TEST(SortProjects, KeyIsTheNumberAfterThePrefixLength) {
    EXPECT_EQ(tipNumberKey("H100", "H"), 100);
    EXPECT_EQ(tipNumberKey("HX 12", "HX"), 12);
    EXPECT_EQ(tipNumberKey("H12A", "H"), 12);
    EXPECT_EQ(tipNumberKey("HA", "H"), 0);
    EXPECT_EQ(tipNumberKey("H", "H"), 0);
    EXPECT_EQ(tipNumberKey("X2.5", "H"), 2.5);
}

}  // namespace
}  // namespace tip
