// The commands that save the data set: pack, sort, shift-funding, shift-years and
// integrity.
#include <memory>
#include <string>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "editing/bulk_funding.h"
#include "editing/integrity_check.h"
#include "editing/sort_projects.h"
#include "storage/reference_files.h"
#include "storage/save_data.h"

namespace tip::batch {
namespace {

// Reports a save: the refusal or the files that could not be written.
int reportSave(const SaveResult& result, Streams io) {
    // A refused save ends here, without the "Saved" line.
    if (result.refused) {
        io.err << ReadOnlyRefusal << '\n';
        return ExitRefused;
    }
    // Errors do not cut the report short: the number of files written is still told after them,
    // and the exit code is ExitRefused if there was at least one.
    for (const std::string& error : result.errors)
        io.err << error << '\n';
    // A problem with the history is a note and leaves the exit code as it is.
    if (!result.historyProblem.empty()) io.err << "note: " << result.historyProblem << '\n';
    io.out << "Saved " << result.filesWritten << " division file"
           << (result.filesWritten == 1 ? "" : "s") << ".\n";
    return result.errors.empty() ? ExitOk : ExitRefused;
}

// Returns true when the caller must stop, with the reason already told. Callers ask this before
// they change the data, so a read-only data set is not altered in memory and no "Sorted" or
// "Moved" line is printed for it.
bool refuseWhenReadOnly(const DataSet& data, Streams io) {
    if (data.settings.isWriteEnabled()) return false;
    io.err << ReadOnlyRefusal << '\n';
    return true;
}

}  // namespace

// Has no read-only test of its own: packFunds returns a SaveResult, and its `refused` makes
// reportSave print the same refusal the other commands give.
int pack(DataSet& data, const Environment& environment, Streams io) {
    return reportSave(packFunds(data, environment), io);
}

int sort(DataSet& data, const Environment& environment, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    sortProjects(data, DivisionMarks::MarkModified);
    // Told before the save, so this line may be followed by errors; the exit code comes from the
    // save.
    io.out << "Sorted " << data.projectCount << " projects.\n";
    return reportSave(saveData(data, environment, "sort"), io);
}

// `left` decides the direction, the word in the message and the text given to saveData; the three
// must agree.
int shiftFundingCommand(DataSet& data, const Environment& environment, bool left, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    shiftFunding(data, left ? ShiftDirection::Left : ShiftDirection::Right);
    io.out << "Moved each project's funding one column to the " << (left ? "left" : "right")
           << ".\n";
    return reportSave(
        saveData(data, environment, left ? "shift-funding left" : "shift-funding right"), io);
}

// Unlike the other shifts and sorts here, this does not go through saveData and reportSave:
// shiftYearHeadings returns a single WriteStatus, and on failure no headings are printed.
int shiftYearsCommand(DataSet& data, const Environment& environment, bool left, Streams io) {
    if (refuseWhenReadOnly(data, io)) return ExitRefused;
    WriteStatus status =
        shiftYearHeadings(data, environment, left ? ShiftDirection::Left : ShiftDirection::Right);
    if (!status.ok()) {
        io.err << status.error << '\n';
        return ExitRefused;
    }
    io.out << "Year headings:";
    // Columns count from 1 up to and including YearColumnCount. The first heading follows a space
    // and the others a bar, as in "Year headings: A | B | C".
    for (int c = 1; c <= YearColumnCount; ++c)
        io.out << (c == 1 ? " " : " | ") << data.yearHeading(c);
    io.out << '\n' << NewYearHeadingsMessage << '\n';
    return ExitOk;
}

int integrity(DataSet& data, const Environment& environment, const DataSetLock* writer,
              Streams io) {
    // As the editor does: the data is saved first, with what the load repaired, so
    // that both check the same files; a data set that may not be saved is checked as
    // its files stand.
    bool repaired = data.anyModified();
    IntegrityStages stages;
    bool saveFailed = false;
    // Called with the result of the save that comes before the check. It refers to `repaired`,
    // `saveFailed` and `io` of this call, so it must not be kept beyond this function.
    stages.saved = [&](const SaveResult& result) {
        // Here a refused save is no failure, unlike in reportSave: the check goes on with the
        // files as they are. The note is given just when repairs were left unsaved, since
        // otherwise nothing is lost.
        if (result.refused && repaired) {
            io.err << "note: The data set is read-only, so what the load repaired (told above) "
                      "was not saved: the check reads the division files as they stand.\n";
        }
        for (const std::string& error : result.errors)
            io.err << error << '\n';
        // Remembered for the end: the findings are still printed, but the exit code becomes
        // ExitRefused.
        saveFailed = !result.errors.empty();
        if (!result.historyProblem.empty()) io.err << "note: " << result.historyProblem << '\n';
        // Goes to io.err as a note, which keeps io.out for the findings and the final message.
        if (result.filesWritten > 0) {
            io.err << "note: Saved " << result.filesWritten << " division file"
                   << (result.filesWritten == 1 ? "" : "s") << " before checking them.\n";
        }
    };
    IntegrityRun run = checkDataIntegrity(data, environment, writer, stages);
    const IntegrityReport& report = run.report;
    // The findings are printed before writeError is looked at, so they reach the user even when
    // the result could not be written; just the final message is then left out.
    for (const IntegrityReport::Event& event : report.events)
        io.out << event.text << '\n';
    if (!report.writeError.empty()) {
        io.err << report.writeError << '\n';
        return ExitRefused;
    }
    io.out << integrityFinalMessage(report) << '\n';
    return saveFailed ? ExitRefused : ExitOk;
}

namespace {

// The direction of a shift, as the command line names it: left or right.
CLI::Option* addDirection(CLI::App* command, std::string& direction) {
    // The parser refuses other words than these two. The handlers rely on this: they test for
    // "left" and take anything else as right.
    return command->add_option("direction", direction, "left or right")
        ->required()
        ->check(CLI::IsMember({"left", "right"}));
}

}  // namespace

void addSaveCommands(CommandLine& line) {
    CLI::App& app = line.app();
    // pack and sort take no lock, so asDataSetCommand adapts them to the form onChosen expects.
    onChosen(
        app.add_subcommand(
            "pack", "Pack Funds: tidy every project's funding rows and save every division file"),
        line, DataUse::Save, asDataSetCommand(pack));
    onChosen(app.add_subcommand(
                 "sort",
                 "Sort the projects of each division by TIP number and save every division file"),
             line, DataUse::Save, asDataSetCommand(sort));
    auto funding = std::make_shared<std::string>();
    // Within this function the name stands for the subcommand and hides the function shiftFunding
    // that does the move.
    auto* shiftFunding = app.add_subcommand(
        "shift-funding", "Move every project's funding one year column left or right, then save");
    addDirection(shiftFunding, *funding);
    onChosen(
        shiftFunding, line, DataUse::Save,
        [funding](DataSet& data, const Environment& environment, const DataSetLock*, Streams io) {
            // Compared when the command runs; at registration the text is still empty and would
            // count as right.
            return shiftFundingCommand(data, environment, *funding == "left", io);
        });
    // A text of its own, apart from that of shift-funding, so that neither command reads the
    // direction of the other.
    auto years = std::make_shared<std::string>();
    auto* shiftYears = app.add_subcommand(
        "shift-years",
        "Move the year headings of years.prg one year left (later) or right (earlier)");
    addDirection(shiftYears, *years);
    onChosen(
        shiftYears, line, DataUse::Save,
        [years](DataSet& data, const Environment& environment, const DataSetLock*, Streams io) {
            return shiftYearsCommand(data, environment, *years == "left", io);
        });
}

void addIntegrityCommand(CommandLine& line) {
    // integrity is passed as it stands, without asDataSetCommand, because it takes the lock itself
    // and hands it on to checkDataIntegrity.
    onChosen(line.app().add_subcommand(
                 "integrity",
                 "Check Data Integrity as the editor runs it: save the data set (with what the "
                 "load repaired; not when read-only), read the division files again, test the "
                 "coded fields against their lists, write baddata.lst and print the findings"),
             line, DataUse::Save, integrity);
}

}  // namespace tip::batch
