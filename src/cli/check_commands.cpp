// The commands that check the data: info, and the lists of planref, ra, threshold and
// letting.
#include <memory>
#include <string>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "command_report.h"
#include "editing/integrity_check.h"
#include "reports/check_reports.h"
#include "storage/reference_files.h"

namespace tip::batch {

// Prints a summary of the loaded data set, or has a report writer produce a list and turns its
// outcome into the exit code through reportOutcome. The add functions at the end tie these
// commands to their subcommand names, all with DataUse::Read: those without an option go through
// addCheck, while threshold is registered by hand because it needs its amount. For info, an
// invalid plan reference is a finding and not a failure, so it returns ExitOk with or without one.
int info(const DataSet& data, const Environment& environment, Streams io) {
    io.out << "Data directory: " << environment.dataDirectory.string() << '\n';
    io.out << "Mode: " << (data.settings.isWriteEnabled() ? "write-enabled" : "read-only") << '\n';
    io.out << "Year headings:";
    // Columns count from 1 up to and including YearColumnCount; the first follows a space and the
    // rest a bar, as in "Year headings: A | B".
    for (int c = 1; c <= YearColumnCount; ++c)
        io.out << (c == 1 ? " " : " | ") << yearColumnHeading(data, c);
    io.out << '\n';
    io.out << "Divisions: " << data.divisionCount() << '\n';
    // Divisions are numbered from 1 too, so the loop must include divisionCount() or the last one
    // is left out.
    for (int d = 1; d <= data.divisionCount(); ++d) {
        const Division& division = data.division(d);
        io.out << "  " << division.number << "  " << division.name << "  (prefix "
               << division.tipPrefix << ", kind " << division.kind << ", " << division.fileName
               << "): " << division.projectCount << " project"
               << (division.projectCount == 1 ? "" : "s") << '\n';
    }
    io.out << "Projects: " << data.projectCount << '\n';
    // Holds project indexes as data.project() takes them, not TIP numbers.
    std::vector<int> invalid = checkPlanReferences(data);
    if (invalid.empty()) {
        io.out << "Invalid plan references: none\n";
        return ExitOk;
    }
    io.out << "Invalid plan references:\n";
    for (int p : invalid) {
        io.out << "  " << data.project(p).tipNumber() << "  '"
               << data.project(p).field(field::planReference) << "'\n";
    }
    return ExitOk;
}

int planReferences(const DataSet& data, const Environment& environment, Streams io) {
    return reportOutcome(writePlanReferenceList(data, environment), io);
}

int responsibleAgencies(const DataSet& data, const Environment& environment, Streams io) {
    return reportOutcome(writeResponsibleAgencyList(data, environment), io);
}

int threshold(const DataSet& data, const Environment& environment, const std::string& amount,
              Streams io) {
    // Empty when the text cannot be used as an amount; the return below then keeps the list writer
    // from being reached.
    std::optional<float> value = readThreshold(amount);
    if (!value) {
        io.err << "The threshold must be a number of million dollars (for example 5.0) that "
                  "an amount holds as typed, with about seven significant digits at most, not '"
               << amount << "'.\n";
        return ExitRefused;
    }
    return reportOutcome(
        writeOverThresholdList(data, environment, *value, data.settings.print.decimalPlaces), io);
}

int lettingDates(const DataSet& data, const Environment& environment, Streams io) {
    return reportOutcome(writeBadLettingList(data, environment), io);
}

namespace {

// A check that writes its list into the program directory and takes no option.
void addCheck(CommandLine& line, const char* name, const char* help,
              int (*check)(const DataSet&, const Environment&, Streams)) {
    // A plain function pointer fits only commands with exactly these three parameters.
    onChosen(line.app().add_subcommand(name, help), line, DataUse::Read, asDataSetCommand(check));
}

}  // namespace

void addInfoCommand(CommandLine& line) {
    addCheck(line, "info",
             "Load the data set; list each division with its project count and every project "
             "whose plan reference is not in planref.lst",
             info);
}

void addCheckCommands(CommandLine& line) {
    addCheck(line, "planref",
             "Plan References for Each Project: write planref.txt into the program directory",
             planReferences);
    addCheck(line, "ra",
             "Responsible Agency for Each Project: write ra.txt into the program directory",
             responsibleAgencies);
    // The string must outlive this function, since the option fills it only when the command line
    // is parsed; the lambda's copy of the pointer keeps it alive until the command runs.
    auto amount = std::make_shared<std::string>();
    auto* command = line.app().add_subcommand(
        "threshold",
        "Projects Over Funding Threshold: write thresh.lst into the program directory, listing "
        "the federally aided projects whose five-year total is over AMOUNT million dollars");
    // Taken as text so that readThreshold decides what is usable and the refusal can quote it as
    // typed.
    command->add_option("amount", *amount, "Million dollars, e.g. 5.0")->required();
    // Captures the pointer, not the string: a copy of the string made here would still be empty
    // when the command runs.
    onChosen(command, line, DataUse::Read,
             [amount](DataSet& data, const Environment& environment, const DataSetLock*,
                      Streams io) { return threshold(data, environment, *amount, io); });
    addCheck(line, "letting",
             "Check Letting Dates: write badlets.lst into the program directory, listing the "
             "projects whose first construction funding is not in the year their letting date "
             "gives",
             lettingDates);
}

}  // namespace tip::batch
