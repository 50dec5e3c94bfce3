// The command line of tip-batch: the program's own options (--data, --program-dir,
// --now) and the command chosen. Each subcommand is registered by an add...Command
// function in the file of its command family: it adds the subcommand and its options,
// and from the subcommand's callback, which runs once the line is parsed, hands the
// command line the command to run with the values it was given. main then makes the
// environment from the program's options and runs that command.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>

#include "batch_commands.h"
#include "storage/data_set_lock.h"
#include "storage/environment.h"

namespace tip::batch {

constexpr int ExitUsage = 64;

// What a command needs of the data set.
enum class DataUse {
    None,  // no data set and no data directory (render-pcl)
    Read,  // loaded without a hold: a save found stopped part-way is read through
    // The data directory found and not loaded: the history's versions, which must
    // stay reachable when the division files are damaged.
    Directory,
    Save,  // held for writing from before it loads, when write.def enables writing
};

// A command run on the loaded data set; `held` is its hold of it for writing, null
// unless the command saves and write is enabled.
using DataSetCommand = std::function<int(DataSet& data, const Environment& environment,
                                         const DataSetLock* held, Streams io)>;
// A command that reads no data set.
using PlainCommand = std::function<int(const Environment& environment, Streams io)>;

class CommandLine {
  public:
    CommandLine();

    // Where registrations add their subcommands.
    CLI::App& app() { return app_; }

    // Called from a subcommand's callback: the command that runs once the line is parsed.
    void chooseOnDataSet(DataUse use, DataSetCommand command);
    void chooseWithoutDataSet(PlainCommand command);
    void chooseInDataDirectory(PlainCommand command);

    // Parses the line. Returns the exit code when it ends the program here (the help
    // was asked for, or the line is wrong: told on standard error), nothing when the
    // chosen command is to run.
    std::optional<int> parse(int argc, char** argv);

    // The environment the program's options give, the clock of --now included; nothing
    // when an option's value cannot be used (told on `io.err`).
    std::optional<Environment> environment(const char* argv0, Streams io) const;

    // Runs the chosen command. A command on the data set or its directory first finds
    // the data directory (--data, or else drive.def in the program directory), which
    // must be an existing directory; a command on the data set then opens the
    // data set there (openDataSet), telling its notes on `io.err`. A fatal data error
    // passes to the caller as DataError.
    int runChosen(Environment& environment, Streams io) const;

  private:
    CLI::App app_;
    std::string dataDirectory_;
    std::string programDirectory_;
    std::string now_;
    CLI::Option* dataOption_ = nullptr;
    CLI::Option* programOption_ = nullptr;
    CLI::Option* nowOption_ = nullptr;
    DataUse use_ = DataUse::None;
    DataSetCommand onDataSet_;
    PlainCommand withoutDataSet_;
};

// A command run as int(data, environment, io), which needs no hold of its own, as a
// DataSetCommand.
template <class Command>
DataSetCommand asDataSetCommand(Command command) {
    return [command](DataSet& data, const Environment& environment, const DataSetLock*,
                     Streams io) { return command(data, environment, io); };
}

// Makes `command` the one to run when `subcommand` is on the line.
void onChosen(CLI::App* subcommand, CommandLine& line, DataUse use, DataSetCommand command);

// An option's value as typed, told apart from an option not given.
struct TextOption {
    std::string value;
    CLI::Option* option = nullptr;
    std::optional<std::string> given() const;
};

// Adds the option `name` to `command`, its value into `into`.
CLI::Option* addTextOption(CLI::App* command, const std::string& name, TextOption& into,
                           const std::string& help);

// The help of --pdf: into a PDF file in place of tip.out.
extern const char* const PdfHelp;

// The registrations, in the order the help lists the commands.
void addInfoCommand(CommandLine& line);
void addSaveCommands(CommandLine& line);    // pack, sort, shift-funding, shift-years
void addPrintCommands(CommandLine& line);   // listing, tables, construction-table
void addCheckCommands(CommandLine& line);   // planref, ra, threshold, letting
void addExportCommands(CommandLine& line);  // web, transmittal, compare, monitoring,
                                            // export-csv, dot-check
void addFindCommand(CommandLine& line);
void addIntegrityCommand(CommandLine& line);
void addRenderPclCommand(CommandLine& line);
void addDiffCommand(CommandLine& line);
void addHistoryCommands(CommandLine& line);  // history, versions, version-mark,
                                             // version-export

}  // namespace tip::batch
