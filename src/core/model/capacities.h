// The fixed capacities of the data set. They are set before anything is read and
// never grow; a guarded capacity that a file would exceed ends the load with the
// limit report (data_error.h).
#pragma once

namespace tip {

constexpr int MaxProjects = 1000;           // projects of all divisions together
constexpr int MaxDivisions = 9;             // lines of division.lst
constexpr int MaxDescriptionLines = 21;     // description lines of one project
constexpr int MaxFundingRows = 10;          // rows 1-8 on the main window, 9-10 on "Other"
constexpr int ProjectFieldCount = 17;       // field 17 only in divisions of kind 2
constexpr int DivisionFileFieldCount = 16;  // fields on every field line
constexpr int YearColumnCount = 7;          // committed, program years 1-5, post
constexpr int MaxFundSources = 50;          // entries of fundsorc.dat
constexpr int MaxFundSourceIndex = 36;      // highest fund source a funding row may name
constexpr int MaxProjectTypes = 28;         // projtype.dat, and the mdtypes.dat table
constexpr int MaxPhases = 15;
constexpr int MaxAgencies = 20;
constexpr int MaxJurisdictions = 15;
constexpr int MaxMunicipalities = 120;

// Tables whose files are read without a check of their own; the readers refuse
// an entry beyond these sizes with the limit report.
constexpr int MaxFunctionalClasses = 20;  // the 20 descriptions bound fc.lst
constexpr int MaxPlanReferences = 100;
constexpr int MaxEapEntries = 10;
constexpr int MaxAirQualityStatuses = 10;
constexpr int MaxCountyPrefixes = 20;
constexpr int MaxAmendments = 1000;
constexpr int MaxTableCaptions = 11;
constexpr int MaxPrinterNames = 4;
constexpr int YearHeadingCount = 7;
constexpr int MaxHeadingLines = 4;

// The year columns of a funding row by name: column 1 is committed funding, columns 2
// to 6 are program years 1 to 5, column 7 is post.
namespace year_column {
constexpr int Committed = 1;
constexpr int FirstProgramYear = 2;
constexpr int ThirdProgramYear = 4;
constexpr int FifthProgramYear = 6;
constexpr int Post = YearColumnCount;
}  // namespace year_column

}  // namespace tip
