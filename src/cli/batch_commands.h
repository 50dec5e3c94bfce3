// The commands of tip-batch, each run on a loaded data set and reporting on the two
// streams it is given. Each returns the program's exit code.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/data_set.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"

namespace tip::batch {

constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;    // read-only refusal, a file that could not be read or written,
                                  // or an export or check that stopped with its message
constexpr int ExitDataError = 2;  // a fatal data error, or no data directory
constexpr int ExitOutOfMemory = 4;

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

int info(const DataSet& data, const Environment& environment, Streams io);
int pack(DataSet& data, const Environment& environment, Streams io);
int sort(DataSet& data, const Environment& environment, Streams io);
int shiftFundingCommand(DataSet& data, const Environment& environment, bool left, Streams io);
int shiftYearsCommand(DataSet& data, const Environment& environment, bool left, Streams io);
// Check Data Integrity as the editor runs it: saves the data set (with what the load
// repaired) when `writer` holds it and write is enabled, checks the division files,
// writes baddata.lst and reads the division files again.
int integrity(DataSet& data, const Environment& environment, const DataSetLock* writer, Streams io);

// The project listing into tip.out in the current directory, into a PDF file, or to a
// printer, with the print options of defaults.def. The options hold their values as
// typed; an option not given is empty:
//   `pages`       the pages to print (readPageNumbers; none: every page),
//   `startPage`   the first page to print (readPageNumber; none: page 1),
//   `subsetFile`  the subset file whose projects alone are printed,
//   `printer`     an installed printer's name (none: the print file),
//   `pdf`         the PDF file that takes the pages in place of the print file (a
//                 relative path is taken from the current directory); not with `printer`.
// A value that cannot be used, or a page that the listing does not have, refuses the
// run with ExitRefused before anything is written or sent: the listing is formatted
// in memory first, so a print file or PDF file from an earlier run stays as it was.
struct ListingRequest {
    std::optional<std::string> pages;
    std::optional<std::string> startPage;
    std::optional<std::string> subsetFile;
    std::optional<std::string> printer;
    std::optional<std::string> pdf;
};
int listing(DataSet& data, const Environment& environment, const ListingRequest& request,
            Streams io);

// The summary tables of `choices` (readTableChoices), or Modified Table 1 alone with
// `construction`, into tip.out in the current directory, into the PDF file `pdf` (all
// the reports of the run, one after the other) or to the printer named, with the print
// options of defaults.def; Check Data writes tipcheck.dat into the data directory. A
// choice that is none of the table choices, an empty or unknown printer, an empty PDF
// file name, or `pdf` with `printer`, refuses the run with ExitRefused before anything
// is written or sent.
struct TableRequest {
    std::vector<std::string> choices;
    bool construction = false;
    std::optional<std::string> printer;
    std::optional<std::string> pdf;
};
int tables(const DataSet& data, const Environment& environment, const TableRequest& request,
           Streams io);

// Find Projects: the projects that meet every criterion given, in data-set order, each
// as its result line (the TIP number padded to 7 characters, the first paragraph of
// its description, CR LF) on `io.out`, exactly as the results box shows them. The
// criteria hold their values as typed (none: not given) and are trimmed of blanks as
// the Find dialog trims its boxes. With `print` the printed report of the matches, or
// with `listing` the project listing of the found projects, goes into tip.out in the
// current directory, into the PDF file `pdf` or to `printer`; what was printed is told
// on `io.err`, so that `io.out` holds the result lines alone. No match prints nothing.
// Refused with ExitRefused before anything is written or sent: no criterion (Type of
// Funding is none), a criterion given empty or blank, --division with --municipality
// or --functional-class with --route (the dialog takes one of each pair), a functional
// class that fc.lst does not hold or a type group that "Project Type:" does not offer
// (both are fixed lists there), `print` with `listing`, `printer` or `pdf` without
// either, `pdf` with `printer`, an empty PDF file name, and a printer that is not
// installed.
struct FindRequest {
    std::optional<std::string> jurisdiction;
    std::optional<std::string> municipality;
    std::optional<std::string> division;  // a division's name
    bool allFunds = false;                // Type of Funding "All Funds Sources"
    std::optional<std::string> fundSource;
    std::optional<std::string> functionalClass;
    std::optional<std::string> route;  // Street or Route
    std::optional<std::string> airQuality;
    std::optional<std::string> typeGroup;  // the group number of a Project Type item
    bool print = false;
    bool listing = false;
    std::optional<std::string> printer;
    std::optional<std::string> pdf;
};
int findProjects(DataSet& data, const Environment& environment, const FindRequest& request,
                 Streams io);

// The checks of the data, each a text file in the program directory: planref.txt,
// ra.txt, thresh.lst (the federally aided projects whose five-year total is over
// `amount` million dollars; an amount that is not a number refuses the run) and
// badlets.lst.
int planReferences(const DataSet& data, const Environment& environment, Streams io);
int responsibleAgencies(const DataSet& data, const Environment& environment, Streams io);
int threshold(const DataSet& data, const Environment& environment, const std::string& amount,
              Streams io);
int lettingDates(const DataSet& data, const Environment& environment, Streams io);

// Web Pages: every page into tiplist in the program directory.
int web(DataSet& data, const Environment& environment, Streams io);
// Electronic Transmittal (transmit.txt, transcom.txt) and Compare with Region
// (compare.txt), into the program directory.
int transmittal(const DataSet& data, const Environment& environment, Streams io);
int compare(const DataSet& data, const Environment& environment, Streams io);
// Project Monitoring: temp1.txt to temp5.txt and tempra.txt into the program
// directory, from the side files in its directory "data".
int monitoring(const DataSet& data, const Environment& environment, Streams io);

// Export for Spreadsheets: projects.csv and funding.csv into `directory` (a relative
// path is taken from the current directory), both or neither. A directory that does
// not exist, is not a directory or cannot be written exits with ExitRefused and a
// message naming it; nothing is written.
int exportCsv(const DataSet& data, const Environment& environment, const std::string& directory,
              Streams io);

// Public Site: the static site of the data set into `directory` (a relative path is
// taken from the current directory), replaced whole or left as it was. A directory
// that holds anything but a site written before, or a write that fails, exits with
// ExitRefused and the message that names why.
int site(const DataSet& data, const Environment& environment, const std::string& directory,
         Streams io);

// Check DOT Submittal of the DOT file `dotFile`: Missing.out, Conflicts.out and
// Extra.out into the program directory as they receive lines. A check that stops, or
// a DOT file without a record, exits with ExitRefused.
int dotCheck(const DataSet& data, const Environment& environment, const std::string& dotFile,
             Streams io);

// Render PCL: the pages of the print file `printFile` (any stream the program printed,
// soft fonts ahead of it or not) as the PDF file `pdfFile`, through the environment's
// renderer; relative paths are taken from the current directory. The PDF file is
// replaced whole or left as it was. Exits with ExitRefused and a message naming the
// file: an empty PDF file name, a PDF file that is the print file (the same path, or
// the same file by another name or a link), a print file that cannot be read or that
// holds more than MaxFileBytes (the listing of a data set at capacity holds about
// 11 MB), a stream that passes a bound of the renderer (its pages, a page's content,
// the PDF's size), or a PDF file that cannot be written.
int renderPcl(const Environment& environment, const std::string& printFile,
              const std::string& pdfFile, Streams io);

// The amendment report: the data set compared with an earlier state of it, each changed
// project classed by the rules of revrules.def in the data directory (the defaults, with
// a note on `io.err`, when that file is missing or not sound). The earlier state is
// exactly one of: the copy in the data directory `oldDirectory`, the version named
// `version`, or the revision numbered `revision` of the data set's history. The report
// goes as text (the default), csv or html to `io.out` or into the file `output`
// (replaced whole; relative paths are taken from the current directory); with `print`
// the printed report goes into tip.out in the current directory, into the PDF file
// `pdf` or to `printer`, told on `io.out`. Exits with ExitOk when nothing differs and
// ExitDifferent when something does. Refused with ExitRefused before anything is
// written or sent: none or more than one earlier state, an unknown version or
// revision, a format that is none of the three, an empty file name, `format` or
// `output` with `print`, `printer` or `pdf` without it, the options of a print target
// that cannot be used, an earlier state that cannot be loaded, or a file that cannot be
// written.
constexpr int ExitDifferent = 3;
struct DiffRequest {
    std::optional<std::string> oldDirectory;
    std::optional<std::string> version;
    std::optional<std::string> revision;
    std::optional<std::string> format;
    std::optional<std::string> output;
    bool print = false;
    std::optional<std::string> printer;
    std::optional<std::string> pdf;
};
int diff(const DataSet& data, const Environment& environment, const DiffRequest& request,
         Streams io);

// The history of saves. `history`: the revisions of the data set (number, when, user,
// host, program, command, kind, projects changed), or with `tipNumber` what each
// revision did to that project, a line a change; with `since` ("YYYY-MM-DD") only
// those recorded on or after that day; as text (the default) or csv, to `io.out`. A
// data set that keeps no history yet says so and exits with ExitOk. Refused with
// ExitRefused: a `since` that is not a day of the calendar in that form, a format
// that is neither, a TIP number that neither the data set nor its history knows, a
// history that cannot be read.
struct HistoryRequest {
    std::optional<std::string> tipNumber;
    std::optional<std::string> since;
    std::optional<std::string> format;
};
int history(const DataSet& data, const Environment& environment, const HistoryRequest& request,
            Streams io);

// The named versions: name, revision, when marked and by whom.
int versions(const Environment& environment, Streams io);

// Marks the data set as its files stand as version `name` (markVersion). Needs the
// hold of the data set (`held`; none: read-only, refused); an empty name, a name in
// use or a history that cannot be written is refused with ExitRefused.
int versionMark(const Environment& environment, const DataSetLock* held, const std::string& name,
                Streams io);

// Writes a version, or a revision by its number, out as a complete data directory
// `directory` (a relative path is taken from the current directory; made when
// missing). Refused with ExitRefused: an unknown version or revision, a revision that
// is not a number from 1 up, an empty directory name, a directory that holds anything.
struct VersionExportRequest {
    std::optional<std::string> name;
    std::optional<std::string> revision;  // as typed
    std::string directory;
};
int versionExport(const Environment& environment, const VersionExportRequest& request, Streams io);

}  // namespace tip::batch
