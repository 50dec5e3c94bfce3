// tip-batch: the data-wide commands of the TIP editor on a data directory, without a
// display, for scripting the yearly cycle, for tests and for benchmarks.
#include <iostream>
#include <memory>
#include <new>
#include <optional>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "model/data_error.h"
#include "platform/cups_printers.h"
#include "platform/pdf_writer.h"
#include "platform/sqlite_revision_store.h"

using namespace tip;

namespace {

const char* const OutOfMemoryMessage =
    "tip-batch ran out of memory and stopped before the command was done.  A file it was "
    "writing is left as it was; a save of division files is made whole or not at all.";

// Every subcommand, in the order the help lists them.
void addCommands(batch::CommandLine& line) {
    batch::addInfoCommand(line);
    batch::addSaveCommands(line);
    batch::addPrintCommands(line);
    batch::addCheckCommands(line);
    batch::addExportCommands(line);
    batch::addFindCommand(line);
    batch::addIntegrityCommand(line);
    batch::addRenderPclCommand(line);
    batch::addDiffCommand(line);
    batch::addHistoryCommands(line);
}

int run(int argc, char** argv) {
    batch::CommandLine line;
    addCommands(line);
    if (std::optional<int> ended = line.parse(argc, argv)) return *ended;
    batch::Streams io{std::cout, std::cerr};
    std::optional<Environment> environment = line.environment(argv[0], io);
    if (!environment) return batch::ExitRefused;
    environment->printers = std::make_shared<CupsPrinters>();
    environment->renderer = std::make_shared<PdfRenderer>();
    environment->history = sqliteRevisionStores();
    environment->programName = "tip-batch";
    try {
        return line.runChosen(*environment, io);
    } catch (const DataError& e) {
        std::cerr << e.what() << '\n';
        return batch::ExitDataError;
    }
}

}  // namespace

// Memory that runs out ends the command with a message, not an abort: whatever held
// the data set or a half-written file has let go of it on the way out.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << OutOfMemoryMessage << '\n';
        return batch::ExitOutOfMemory;
    }
}
