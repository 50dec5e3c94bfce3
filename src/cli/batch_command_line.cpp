/*
 * Parses the program's line and carries the chosen command from its registration to its run. The
 * constructor sets up the program's own options; a subcommand's callback, fired during parse,
 * stores a DataUse and a function through one of the choose methods. The caller then asks for the
 * environment and passes it to runChosen, which does only as much opening as that DataUse asks for
 * before calling the stored function. parse must therefore come before both, as they read the
 * option values and the choice it leaves in the object. Refusals are told where they are found and
 * travel up as an exit code or an empty optional.
 */
#include "batch_command_line.h"

#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <utility>

#include "batch_arguments.h"
#include "storage/open_data_set.h"
#include "storage/settings_files.h"

namespace tip::batch {

// A const at namespace scope is local to its source file unless declared extern; the extern
// declaration in the header is what lets other files link to this one.
const char* const PdfHelp =
    "Write the pages into this PDF file (replaced whole, or left as it was), as the printer "
    "would print them, in place of tip.out; not with --printer";

namespace {

const char* const Footer = R"(Exit codes:
  0  the command did its work
  1  refused (the data set is read-only: write.def holds 0, or another program is
     changing it), an option's value, a table choice or a threshold amount cannot be
     used (the message names it), find was given no criterion, --pdf was given with
     --printer, a file could not be read or written (or a PDF file made), render-pcl
     was given the print file itself as the PDF file, a print stream passed a bound
     of the PDF files (below), a printer is not installed or did not take the job,
     monitoring or dot-check stopped, diff could not load the earlier copy, or the
     history refused: an unknown version or revision, a version name empty or in use,
     an export directory that is not empty, a history that cannot be read or written
     (the message is printed on standard error)
  2  a fatal data error (its message is printed on standard error), or no data directory
  3  diff: the data set differs from the earlier copy (the report says how)
  4  the command ran out of memory (the message is printed on standard error): no
     file is left half-written and the data set is no longer held
 64  the command line is wrong: an unknown command or option, a missing argument, or a
     direction other than left or right

The data directory is the one named in drive.def in the program directory unless --data
names another. Saving obeys write.def as the editor does. A command that saves (pack,
sort, shift-funding, shift-years, and integrity when write is enabled) holds the data set
for writing from before it loads until it ends: while another program (an editor with
write enabled, or another tip-batch) holds it, the command is refused with a message
naming that program. A save of several division files is all-or-nothing. A command that
holds the data set and finds a save stopped part-way completes it or takes it back first;
any other command reads the data set as that save leaves it and changes nothing; both say
so in a note. A save journal that names any file but the data set's division files and
the files a save makes beside them stops the load, and nothing is changed. Every save is
recorded in the data set's history, kept in the data directory: history lists it,
version-mark names the saved state, version-export writes a version or revision out. The
load's warnings and notes go to standard error, so that standard output holds the
command's result alone.

A PDF file is made only of a print stream within bounds no report of the program comes
near: at most 10000 pages, a page of at most 200000 characters and 10000 separate
texts, a document of at most 64 MB, and for render-pcl a print file of at most 256 MB.)";

// An option given with an empty value is refused: it would otherwise read as not given.
bool refuseEmpty(const CLI::Option* option, const std::string& value, std::string_view what,
                 Streams io) {
    // The count tells an option typed with an empty value from one left out, since both leave the
    // string empty.
    if (option->count() == 0 || !value.empty()) return false;
    io.err << option->get_name() << " must name " << what << "; the name given is empty.\n";
    return true;
}

// The data directory of --data, or else the one drive.def names; false, told, when
// there is neither.
bool findDataDirectory(Environment& environment, Streams io) {
    // A directory already in the environment wins, so drive.def is read only when --data gave
    // none.
    if (!environment.dataDirectory.empty()) return true;
    std::optional<std::string> drive = readDriveDef(environment.programDirectory);
    if (!drive) {
        io.err << "No data directory: there is no drive.def in "
               << environment.programDirectory.string()
               << "; name the data directory with --data.\n";
        return false;
    }
    // The environment is changed in place: the command run later reads the directory found here.
    environment.dataDirectory = *drive;
    return true;
}

// The data directory of a command that does not load it must be there all the same:
// a mistyped --data would otherwise read as a data set without history.
bool dataDirectoryExists(const Environment& environment, Streams io) {
    // With an error code passed in, a path that cannot be examined counts as no directory and does
    // not throw.
    std::error_code error;
    if (std::filesystem::is_directory(environment.dataDirectory, error)) return true;
    io.err << "The data directory " << environment.dataDirectory.string()
           << " is not an existing directory.\n";
    return false;
}

// Tells on `io.err` what opening the data set found, in the order it found it; returns
// the exit code when the data set did not open.
std::optional<int> tellOpened(const OpenedDataSet& opened, Streams io) {
    // The settings notes come before the outcome is looked at, so they are told even when the
    // opening was refused. The note on a lock taken over likewise comes before a fault ends the
    // function.
    for (const std::string& note : opened.settingsNotes)
        io.err << "note: " << note << '\n';
    if (opened.outcome == OpenOutcome::Refused) {
        io.err << opened.refusal << '\n';
        return ExitRefused;
    }
    if (!opened.takenOver.empty()) io.err << "note: " << opened.takenOver << '\n';
    if (opened.fault) {
        io.err << opened.fault->what() << '\n';
        return ExitDataError;
    }
    for (const std::string& warning : opened.loaded.warnings)
        io.err << warning << '\n';
    for (const std::string& note : opened.loaded.notes)
        io.err << "note: " << note << '\n';
    if (!opened.loaded.recoveredSave.empty())
        io.err << "note: " << opened.loaded.recoveredSave << '\n';
    return std::nullopt;
}

}  // namespace

CommandLine::CommandLine()
    : app_("tip-batch: run the TIP editor's data-wide commands on a data directory.", "tip-batch") {
    app_.footer(Footer);
    // Exactly one subcommand must be on the line; none at all is a parse error and ends in
    // ExitUsage.
    app_.require_subcommand(1);
    // CLI11 keeps a reference to the string and writes into it while parsing, so the member has to
    // stay where it is. The option pointer is kept to ask later whether the option was given.
    dataOption_ = app_.add_option("--data", dataDirectory_, "Data directory (overrides drive.def)");
    programOption_ = app_.add_option(
        "--program-dir", programDirectory_,
        "Program directory: where drive.def is looked up and the reports and exports "
        "are written (default: the directory of this executable)");
    nowOption_ = app_.add_option("--now", now_,
                                 "Date and time for date stamps, as YYYY-MM-DDTHH:MM, a date of "
                                 "the calendar and a time of the 24-hour clock (default: the "
                                 "clock)");
}

// Sets the use together with the matching function. runChosen picks the function by the use alone,
// so the two must not be set apart.
void CommandLine::chooseOnDataSet(DataUse use, DataSetCommand command) {
    use_ = use;
    onDataSet_ = std::move(command);
}

void CommandLine::chooseWithoutDataSet(PlainCommand command) {
    use_ = DataUse::None;
    withoutDataSet_ = std::move(command);
}

void CommandLine::chooseInDataDirectory(PlainCommand command) {
    use_ = DataUse::Directory;
    withoutDataSet_ = std::move(command);
}

std::optional<int> CommandLine::parse(int argc, char** argv) {
    try {
        app_.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise asking for
        // help would end with ExitUsage. exit prints the help and gives the code for success.
        return app_.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the message; its own exit code is dropped for the single ExitUsage.
        app_.exit(e);
        return ExitUsage;
    }
    // Keeps runChosen from calling an empty std::function, which would throw, when a subcommand's
    // callback chose nothing.
    if (!onDataSet_ && !withoutDataSet_) return ExitUsage;
    return std::nullopt;
}

std::optional<Environment> CommandLine::environment(const char* argv0, Streams io) const {
    if (refuseEmpty(dataOption_, dataDirectory_, "the data directory", io) ||
        refuseEmpty(programOption_, programDirectory_, "the program directory", io)) {
        return std::nullopt;
    }
    EnvironmentOptions options;
    options.executableDirectory = executableDirectory(argv0);
    // Only options that were typed are passed on, so makeEnvironment can tell a directory that was
    // named from one left to its default.
    if (programOption_->count() > 0) options.programDirectory = programDirectory_;
    if (dataOption_->count() > 0) options.dataDirectory = dataDirectory_;
    if (nowOption_->count() > 0) {
        options.now = readDateTime(now_);
        if (!options.now) {
            io.err << "--now must be a date of the calendar and a time of the 24-hour clock "
                      "as YYYY-MM-DDTHH:MM, not '"
                   << now_ << "'.\n";
            return std::nullopt;
        }
    }
    return makeEnvironment(options);
}

int CommandLine::runChosen(Environment& environment, Streams io) const {
    // Returns before any directory is looked for, so such a command works without drive.def or
    // --data.
    if (use_ == DataUse::None) return withoutDataSet_(environment, io);
    if (!findDataDirectory(environment, io)) return ExitDataError;
    if (use_ == DataUse::Directory) {
        if (!dataDirectoryExists(environment, io)) return ExitDataError;
        return withoutDataSet_(environment, io);
    }
    // The data set is held before it is read, so that nobody saves it between this
    // command's load and its save. It is a large value: kept off the stack.
    auto data = std::make_unique<DataSet>();
    OpenSteps steps;
    // Only a command that saves may ask for the hold; the reading ones pass false here.
    steps.mayWrite = use_ == DataUse::Save;
    OpenedDataSet opened = openDataSet(*data, environment, steps);
    if (std::optional<int> refused = tellOpened(opened, io)) return *refused;
    // The lock belongs to `opened`, a local of this function, so the hold lasts until the command
    // has returned, its save included. The command borrows the pointer and must not keep it.
    return onDataSet_(*data, environment, opened.lock.get(), io);
}

void onChosen(CLI::App* subcommand, CommandLine& line, DataUse use, DataSetCommand command) {
    // The callback holds a reference to the command line, which must outlive the parse, but its
    // own copies of the use and the command.
    subcommand->callback([&line, use, command] { line.chooseOnDataSet(use, command); });
}

std::optional<std::string> TextOption::given() const {
    if (option == nullptr || option->count() == 0) return std::nullopt;
    return value;
}

CLI::Option* addTextOption(CLI::App* command, const std::string& name, TextOption& into,
                           const std::string& help) {
    // The option writes into `into.value` when the line is parsed, so `into` must still exist then
    // and must not have been moved or copied elsewhere in the meantime.
    into.option = command->add_option(name, into.value, help);
    return into.option;
}

}  // namespace tip::batch
