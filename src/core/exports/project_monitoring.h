// Project Monitoring: the programme as five tab-separated files, temp1.txt to
// temp5.txt, one per kind of implementing agency, for the spreadsheet template of the
// project-monitoring report, and tempra.txt listing the projects of other agencies.
// Each project line carries its fund source, its manager and the program years of its
// design, right-of-way and construction phases (its milestones).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "exports/monitoring_side_files.h"
#include "exports/transmittal.h"
#include "model/data_set.h"
#include "storage/environment.h"

namespace tip {

// The groups of projects, each written to its own file temp<group>.txt.
namespace monitoring {
constexpr int StateDot = 1;     // responsible agency "NYSDOT"
constexpr int Transit = 2;      // "LKTA"
constexpr int Thruway = 3;      // "Thruway"
constexpr int Enhancement = 4;  // on the enhancement list, whatever the agency
constexpr int Other = 5;        // every other project; also listed in tempra.txt
constexpr int GroupCount = 5;
}  // namespace monitoring

// The manager's display name: "TBA" stays; otherwise the first character (the first
// two, a blank and the third when the second is a period) stays and the rest up to
// the first blank is put in lower case: "J.SMITH" gives "J. Smith", "SMITH JR" gives
// "Smith JR".
std::string formatManagerName(std::string_view manager);

// Four design years out of a sorted list of column numbers: one value four times,
// two each twice, three with the last twice, four as they are. A longer list first
// loses its repeats; of five distinct values the fourth is dropped, of six the fourth
// and the second, of seven the fourth, the second and the sixth.
std::array<std::string, 4> fitDesignYears(const std::vector<std::string>& sortedYears);

// The managers by PIN key with their display names, in prjman.mon's order.
std::vector<ManagerEntry> managerTable(const std::vector<ManagerEntry>& records);

// The display name of the first manager whose PIN key is the project's PIN without
// blanks and periods; empty when none is.
std::string managerOf(const std::vector<ManagerEntry>& table, const Project& project);

// The TIP numbers of the enhancement projects: the entries of enhance.mon, then every
// project, in index order, with a funding row of the fund source named in enhfs.mon.
// The list holds as many as there are.
std::vector<std::string> enhancementList(const DataSet& data, const MonitoringSideFiles& files);

// The group (1 to 5) of project slot `p`: an enhancement project first, otherwise its
// responsible agency decides.
int monitoringGroup(const DataSet& data, const std::vector<std::string>& enhancements, int p);

// The project's source: "Multiple" when a later row with an amount above 0 has
// another fund source than the row before it; else the fund-source code of row 1, or
// empty when row 1 has none.
std::string monitoringSource(const DataSet& data, const Project& project);

// The milestone values written for a project of `group`: m1 to m7 for groups 1, 3
// and 5, m1 to m3 for group 4 and three empty values for group 2.
std::vector<std::string> milestoneFields(const Project& project, int group);

// The header line of temp<group>.txt, without its line end.
std::string monitoringHeader(int group);

// The project's line of temp<group>.txt, `position` being its place in the listing
// order and `manager` the display name of its manager (managerOf); every field is
// followed by a tab; without the line end.
std::string monitoringLine(const DataSet& data, std::string_view manager, int group, int p,
                           int position);

// The project's line of tempra.txt: TIP number, responsible agency and municipality
// in print zones; without the line end.
std::string otherAgencyLine(const Project& project);

// The contents of temp1.txt to temp5.txt and of tempra.txt, lines ended by CR LF.
struct MonitoringFiles {
    std::array<std::string, monitoring::GroupCount> temp;  // temp<group>.txt at group-1
    std::string otherAgencies;                             // tempra.txt
};
MonitoringFiles monitoringFiles(const DataSet& data, const MonitoringSideFiles& sideFiles);

// Reads the side files from the "data" directory beside the program and writes the
// six files into the program directory. A side file that cannot be read stops the
// command before any output is written; an output that cannot be written stops it
// too. Either way the error names the file.
CommandOutcome writeMonitoringFiles(const DataSet& data, const Environment& environment);

}  // namespace tip
