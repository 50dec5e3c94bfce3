// Readers of the reference tables (fundsorc.dat, phases.dat, projtype.dat,
// mdtypes.dat, years.prg, heading.prg) and the writer of years.prg. Each reader
// takes the file's bytes and the file's path for messages, and replaces its table; a
// line longer than MaxLineLength ends the load with a message naming the file and line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/capacities.h"
#include "model/data_set.h"
#include "storage/file_access.h"

namespace tip {

// fundsorc.dat: fixed columns, at most MaxFundSources lines; shares must total 100.
void readFundSources(DataSet& data, std::string_view bytes, std::string_view path);

// phases.dat: five list items a line, at most MaxPhases lines.
void readPhases(DataSet& data, std::string_view bytes, std::string_view path);

// projtype.dat: fixed columns, at most MaxProjectTypes lines.
void readProjectTypes(DataSet& data, std::string_view bytes, std::string_view path);

// mdtypes.dat: type number in columns 1-2, name in 4-24, stored at its number.
void readPlanProjectTypes(DataSet& data, std::string_view bytes, std::string_view path);

// years.prg: exactly seven lines.
void readYearHeadings(DataSet& data, std::string_view bytes, std::string_view path);

// The heading of year column `column` (1-7) as the screens show it: lines 1 to 6
// as they stand, the seventh "Post '" and the last two characters of line 7.
std::string yearColumnHeading(const DataSet& data, int column);

// heading.prg: the first four lines (fewer when the file is shorter), each to at most
// MaxLineLength characters.
std::vector<std::string> readHeadings(std::string_view bytes);
// The heading lines of heading.prg in the data directory; none when it is missing.
std::vector<std::string> readHeadingFile(const std::filesystem::path& dataDirectory);

// The bytes of years.prg for the data set's headings.
std::string yearHeadingsFileBytes(const DataSet& data);

// Rewrites years.prg in the data directory.
WriteStatus writeYearHeadings(const DataSet& data, const std::filesystem::path& dataDirectory);

// The message shown after the year headings were rewritten.
extern const char* const NewYearHeadingsMessage;

}  // namespace tip
