#include "exports/project_monitoring.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "storage/file_access.h"
#include "storage/report_files.h"
#include "text/counted.h"
#include "text/number_format.h"
#include "text/print_zones.h"

namespace tip {
namespace {

// The year a cell of each column counts as in the template's milestones, which have
// four years: the committed column and program years 1 and 2 are years 1 to 3, program
// year 3 falls into year 3 as well, and everything later into year 4.
constexpr std::array<int, YearColumnCount> MilestoneYear = {1, 2, 3, 3, 4, 4, 4};

// The letter of Windows-1252 in lower case: A-Z and the accented capitals, which
// manager names may hold ("MUÑOZ" gives "Muñoz").
char lowerLetter(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    switch (u) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
            return static_cast<char>(u + 0x10);
        case 0x9F:  // Ÿ
            return static_cast<char>(0xFF);
        default:
            return c;
    }
}

// The phase a milestone counts a cell under: inspection as right of way, design as
// preliminary engineering.
std::string_view milestonePhase(std::string_view code) {
    if (code == "I") return "R";
    if (code == "D") return "P";
    return code;
}

// Milestone values as digits, 0 while empty.
std::string milestoneText(int value) {
    return std::string(1, static_cast<char>('0' + value));
}

// The latest of two years, an empty value (0) being taken over.
void keepLater(int& milestone, int year) {
    if (milestone == 0 || milestone < year) milestone = year;
}

// The number of design cells in each year column, by column number.
using DesignCells = std::array<int, YearColumnCount + 1>;

// The column numbers of the design cells, sorted, as fitDesignYears takes them. Of
// more than four it keeps one of each column, so then one of each is all it is given.
std::vector<std::string> designColumnList(const DesignCells& cells) {
    int total = std::accumulate(cells.begin(), cells.end(), 0);
    std::vector<std::string> columns;
    for (int c = 1; c <= YearColumnCount; ++c) {
        int count = indexed(cells, c);
        if (total > 4) count = std::min(count, 1);
        columns.insert(columns.end(), static_cast<std::size_t>(count),
                       std::string(1, static_cast<char>('0' + c)));
    }
    return columns;
}

std::vector<std::string> roadMilestones(const Project& project) {
    int firstRightOfWay = 0;
    int lastRightOfWay = 0;
    int construction = 0;
    DesignCells designCells{};
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        for (int c = 1; c <= YearColumnCount; ++c) {
            if (!(row.amount(c).value() > 0)) continue;
            int year = nth(MilestoneYear, c);
            std::string_view phase = milestonePhase(row.phase(c));
            if (phase == "C") {
                keepLater(construction, year);
            } else if (phase == "R") {
                // The first right-of-way year met, which need not be the earliest.
                if (firstRightOfWay == 0) firstRightOfWay = year;
                keepLater(lastRightOfWay, year);
            } else if (phase == "P") {
                ++indexed(designCells, c);
            }
        }
    }
    std::vector<std::string> fields;
    for (const std::string& column : fitDesignYears(designColumnList(designCells))) {
        // Design years are still column numbers: columns 4 to 7 fold into the
        // program years 3 and 4 of the spreadsheet.
        int value = column.empty() ? 1 : column[0] - '0';
        if (value == 4)
            value = 3;
        else if (value > 4)
            value = 4;
        fields.push_back(milestoneText(value));
    }
    fields.push_back(milestoneText(firstRightOfWay == 0 ? 5 : firstRightOfWay));
    fields.push_back(milestoneText(lastRightOfWay == 0 ? 5 : lastRightOfWay));
    fields.push_back(milestoneText(construction == 0 ? 5 : construction));
    return fields;
}

std::vector<std::string> enhancementMilestones(const Project& project) {
    int lastDesign = 0;
    int latestDesign = 0;
    int construction = 0;
    for (int r = 1; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        for (int c = 1; c <= YearColumnCount; ++c) {
            if (!(row.amount(c).value() > 0)) continue;
            int year = nth(MilestoneYear, c);
            std::string_view phase = milestonePhase(row.phase(c));
            if (phase == "C") {
                keepLater(construction, year);
            } else if (phase == "P") {
                keepLater(latestDesign, year);
                lastDesign = year;  // the last design year in visiting order
            }
        }
    }
    return {milestoneText(lastDesign == 0 ? 1 : lastDesign),
            milestoneText(latestDesign == 0 ? 1 : latestDesign),
            milestoneText(construction == 0 ? 5 : construction)};
}

bool wideHeader(int group) {
    return group != monitoring::Transit && group != monitoring::Enhancement;
}

// The group of a project that is on the enhancement list or not.
int groupOf(const Project& project, bool enhancement) {
    if (enhancement) return monitoring::Enhancement;
    const std::string& agency = project.field(field::responsibleAgency);
    if (agency == "NYSDOT") return monitoring::StateDot;
    if (agency == "LKTA") return monitoring::Transit;
    if (agency == "Thruway") return monitoring::Thruway;
    return monitoring::Other;
}

// The managers' display names by PIN key, the first entry of a key counting: built
// once for a run, so that each of a thousand projects finds its manager at once.
class ManagerIndex {
  public:
    explicit ManagerIndex(const std::vector<ManagerEntry>& table) {
        for (const ManagerEntry& entry : table)
            byPinKey_.emplace(entry.pinKey, entry.manager);
    }
    std::string_view managerOf(const Project& project) const {
        auto found = byPinKey_.find(normalizePin(project.field(field::pin)));
        return found == byPinKey_.end() ? std::string_view() : found->second;
    }

  private:
    std::unordered_map<std::string, std::string> byPinKey_;
};

}  // namespace

std::string formatManagerName(std::string_view manager) {
    if (manager == "TBA") return "TBA";
    std::string name;
    std::size_t next = 1;
    if (manager.size() >= 2 && manager[1] == '.') {
        // An initial: "J.SMITH" keeps "J." and the S of "Smith" after a blank.
        name = manager.substr(0, 2);
        name += ' ';
        name += manager.substr(2, 1);
        next = 3;
    } else {
        name = manager.substr(0, 1);
    }
    // Only the surname is put in lower case; what follows it ("JR", "III") stays.
    bool lowering = true;
    for (std::size_t i = next; i < manager.size(); ++i) {
        if (manager[i] == ' ') lowering = false;
        name += lowering ? lowerLetter(manager[i]) : manager[i];
    }
    return name;
}

std::array<std::string, 4> fitDesignYears(const std::vector<std::string>& sortedYears) {
    std::vector<std::string> years = sortedYears;
    if (years.size() > 4) {
        std::vector<std::string> distinct;
        for (const std::string& year : years) {
            if (std::find(distinct.begin(), distinct.end(), year) == distinct.end())
                distinct.push_back(year);
        }
        // Spread the four kept years over the span: drop from the middle outwards.
        std::vector<std::size_t> dropped;  // 1-based positions
        if (distinct.size() == 5) dropped = {4};
        if (distinct.size() == 6) dropped = {4, 2};
        if (distinct.size() >= 7) dropped = {4, 2, 6};
        years.clear();
        for (std::size_t i = 1; i <= distinct.size(); ++i) {
            if (std::find(dropped.begin(), dropped.end(), i) == dropped.end())
                years.push_back(distinct[i - 1]);
        }
        // Design years are column numbers 1 to 7, so no more than four remain.
        years.resize(std::min<std::size_t>(years.size(), 4));
    }
    switch (years.size()) {
        case 0:
            return {};
        case 1:
            return {years[0], years[0], years[0], years[0]};
        case 2:
            return {years[0], years[0], years[1], years[1]};
        case 3:
            return {years[0], years[1], years[2], years[2]};
        default:
            return {years[0], years[1], years[2], years[3]};
    }
}

std::vector<ManagerEntry> managerTable(const std::vector<ManagerEntry>& records) {
    std::vector<ManagerEntry> table;
    table.reserve(records.size());
    for (const ManagerEntry& record : records)
        table.push_back({record.pinKey, formatManagerName(record.manager)});
    return table;
}

std::string managerOf(const std::vector<ManagerEntry>& table, const Project& project) {
    return std::string(ManagerIndex(table).managerOf(project));
}

std::vector<std::string> enhancementList(const DataSet& data, const MonitoringSideFiles& files) {
    std::vector<std::string> list = files.enhancementEntries;
    if (files.enhancementFundSource.empty()) return list;
    for (int p = 1; p <= data.projectCount; ++p) {
        const Project& project = data.project(p);
        for (int r = 1; r <= project.fundingCount; ++r) {
            int source = project.fundingRow(r).fundSourceIndex;
            if (source != 0 && data.fundSource(source).code == files.enhancementFundSource) {
                list.push_back(project.tipNumber());
                break;
            }
        }
    }
    return list;
}

int monitoringGroup(const DataSet& data, const std::vector<std::string>& enhancements, int p) {
    const Project& project = data.project(p);
    return groupOf(project, std::find(enhancements.begin(), enhancements.end(),
                                      project.tipNumber()) != enhancements.end());
}

std::string monitoringSource(const DataSet& data, const Project& project) {
    for (int r = 2; r <= project.fundingCount; ++r) {
        const FundingRow& row = project.fundingRow(r);
        if (row.hasPositiveAmount() &&
            row.fundSourceIndex != project.fundingRow(r - 1).fundSourceIndex)
            return "Multiple";
    }
    if (project.fundingCount >= 1 && project.fundingRow(1).fundSourceIndex != 0)
        return data.fundSource(project.fundingRow(1).fundSourceIndex).code;
    return {};
}

std::vector<std::string> milestoneFields(const Project& project, int group) {
    if (group == monitoring::Transit) return {"", "", ""};
    if (group == monitoring::Enhancement) return enhancementMilestones(project);
    return roadMilestones(project);
}

std::string monitoringHeader(int group) {
    if (wideHeader(group)) {
        return "TIP#\tPIN\tDescription\tSource\t1\t2\t3\t4\t1\t2\tCon.\t"
               "Cost / Scope / Scheule\tManager";
    }
    return "TIP#\tPIN\tDescription\tSource\t1\t2\t3\tCon.\tCost / Scope / Scheule\tManager";
}

std::string monitoringLine(const DataSet& data, std::string_view manager, int group, int p,
                           int position) {
    const Project& project = data.project(p);
    std::string line;
    auto add = [&line](std::string_view value) {
        line += value;
        line += '\t';
    };
    add(project.tipNumber());
    add(project.field(field::pin));
    add(project.descriptionLine(1));
    add(monitoringSource(data, project));
    // The spreadsheet's columns for cost, scope and schedule, filled in by hand.
    line.append(wideHeader(group) ? 8 : 4, '\t');
    add(manager);
    for (const std::string& milestone : milestoneFields(project, group))
        add(milestone);
    add(project.field(field::responsibleAgency));
    add(asNumber(position));
    return line;
}

std::string otherAgencyLine(const Project& project) {
    return ZoneLine()
        .add(project.tipNumber())
        .add(project.field(field::responsibleAgency))
        .add(project.field(field::municipality))
        .text();
}

MonitoringFiles monitoringFiles(const DataSet& data, const MonitoringSideFiles& sideFiles) {
    ManagerIndex managers(managerTable(sideFiles.managers));
    std::vector<std::string> list = enhancementList(data, sideFiles);
    std::unordered_set<std::string> enhancements(list.begin(), list.end());
    MonitoringFiles files;
    for (int group = 1; group <= monitoring::GroupCount; ++group)
        nth(files.temp, group) = monitoringHeader(group) + "\r\n";
    for (int k = 1; k <= data.projectCount; ++k) {
        int p = data.orderAt(k);
        const Project& project = data.project(p);
        int group = groupOf(project, enhancements.count(project.tipNumber()) > 0);
        std::string& file = nth(files.temp, group);
        file += monitoringLine(data, managers.managerOf(project), group, p, k);
        file += "\r\n";
        if (group == monitoring::Other) {
            files.otherAgencies += otherAgencyLine(project);
            files.otherAgencies += "\r\n";
        }
    }
    return files;
}

CommandOutcome writeMonitoringFiles(const DataSet& data, const Environment& environment) {
    SideFilesRead sideFiles = readMonitoringSideFiles(environment.programDirectory);
    if (!sideFiles.ok()) return stoppedBy<CommandOutcome>(sideFiles.error);
    MonitoringFiles files = monitoringFiles(data, sideFiles.files);
    std::vector<ReportFile> outputs;
    for (int group = 1; group <= monitoring::GroupCount; ++group) {
        outputs.push_back({environment.programDirectory / ("temp" + std::to_string(group) + ".txt"),
                           std::move(nth(files.temp, group))});
    }
    outputs.push_back(
        {environment.programDirectory / "tempra.txt", std::move(files.otherAgencies)});
    WriteStatus status = replaceReportFiles(outputs);
    if (!status.ok()) return stoppedBy<CommandOutcome>(status.error);
    return told(
        "The data has been printed to the files temp1.txt thru temp5.txt.  You must load the "
        "template.xls file into Excel 97 and run the macro.");
}

}  // namespace tip
