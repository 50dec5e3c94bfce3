// The history of saves from the command line: history, versions, version-mark and
// version-export.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "batch_arguments.h"
#include "batch_command_line.h"
#include "batch_commands.h"
#include "exports/history_listing.h"
#include "exports/revision_changes.h"
#include "storage/revision_history.h"
#include "text/blanks.h"

namespace tip::batch {
namespace {

const char* const NoHistoryYet = "The data set has no history yet: its next save starts it.";

// Projects are numbered from 1, so the loop runs up to and including projectCount. The TIP number
// has to match exactly; no blanks are trimmed and no padding is added.
bool knowsProject(const DataSet& data, const std::string& tipNumber) {
    for (int p = 1; p <= data.projectCount; ++p) {
        if (data.project(p).tipNumber() == tipNumber) return true;
    }
    return false;
}

// The text starts with a blank and has no full stop, so it fits into the middle of a sentence: "No
// revision was recorded" becomes "No revision was recorded on or after 2027-05-01", and without a
// day it stays as it was.
std::string onOrAfter(const std::string& since) {
    return since.empty() ? "" : " on or after " + since;
}

int listRevisionsOf(const Environment& environment, const std::string& since, bool csv,
                    Streams io) {
    // An empty `since` stands for no lower limit.
    std::vector<RevisionInfo> revisions = listRevisions(environment, since);
    // CSV is decided before the empty list, so that a program reading it gets the CSV form even
    // when there is no revision, and never a sentence.
    if (csv) {
        io.out << revisionListCsv(revisions);
    } else if (revisions.empty()) {
        io.out << "No revision was recorded" << onOrAfter(since) << ".\n";
    } else {
        io.out << revisionListText(revisions);
    }
    return ExitOk;
}

int listProjectHistory(const DataSet& data, const Environment& environment,
                       const std::string& tipNumber, const std::string& since, bool csv,
                       Streams io) {
    std::vector<ProjectRevision> changes = projectHistory(environment, tipNumber, since);
    // A project deleted long ago is in the history alone; one that is in neither is
    // most likely a number mistyped, which an empty answer would hide.
    if (changes.empty() && !knowsProject(data, tipNumber) &&
        (since.empty() || projectHistory(environment, tipNumber).empty())) {
        // Reached only when the data set does not know the number and the history has nothing on
        // it either. If a day was given, the history is searched again without it: a deleted
        // project whose last change came before that day is a known one, and gets the answer that
        // no revision changed it since, with ExitOk.
        io.err << "There is no project " << tipNumber << " in the data set or in its history.\n";
        return ExitRefused;
    }
    // One describer, made from the loaded data set, serves all the changes. They are described in
    // the order projectHistory returned them, and `told` keeps that order.
    RevisionDescriber describer(data);
    std::vector<ToldRevision> told;
    for (const ProjectRevision& change : changes)
        told.push_back({change.revision, change.tipNumber, describer.describe(change)});
    // As in listRevisionsOf, CSV comes before the test for an empty list, so the output keeps its
    // form.
    if (csv) {
        io.out << projectHistoryCsv(told);
    } else if (told.empty()) {
        io.out << "No revision" << onOrAfter(since) << " changed project " << tipNumber << ".\n";
    } else {
        io.out << projectHistoryText(tipNumber, told);
    }
    return ExitOk;
}

}  // namespace

int history(const DataSet& data, const Environment& environment, const HistoryRequest& request,
            Streams io) {
    // The options are checked before the history is touched, so a mistyped one is refused even
    // when there is no history yet.
    std::string format = request.format.value_or("text");
    if (format != "text" && format != "csv") {
        io.err << "--format must be text or csv, not '" << format << "'.\n";
        return ExitRefused;
    }
    std::string since = request.since.value_or("");
    // Goes by whether the option was given: an empty --since is put to readDay like any other
    // text, while a missing one is left alone. Only the validity of the day is tested, and the
    // text itself is passed on as typed.
    if (request.since && !readDay(since)) {
        io.err << "--since must be a day of the calendar as YYYY-MM-DD, not '" << since << "'.\n";
        return ExitRefused;
    }
    // A TIP that is given but empty is refused, since it does not mean the same as none: without a
    // TIP all revisions are listed.
    if (request.tipNumber && request.tipNumber->empty()) {
        io.err << "The TIP number given is empty.\n";
        return ExitRefused;
    }
    bool csv = format == "csv";
    // Catches HistoryError alone, which stands for a history that cannot be used. Any other
    // exception goes on to the caller.
    try {
        // No history is an ordinary state and ends with ExitOk. This comes before the lookup of
        // the project, so a TIP number is not checked against the data set in that case.
        if (!lastRevision(environment)) {
            // Standard output keeps the CSV file's form: the note goes beside it.
            if (csv) {
                // The empty list has to go through the function of the listing that was asked for,
                // because the one for a project and the one for revisions are different.
                io.out << (request.tipNumber ? projectHistoryCsv({}) : revisionListCsv({}));
                io.err << "note: " << NoHistoryYet << '\n';
            } else {
                io.out << NoHistoryYet << '\n';
            }
            return ExitOk;
        }
        // Without a TIP the command lists revisions; the line below can dereference the number
        // because this one has returned.
        if (!request.tipNumber) return listRevisionsOf(environment, since, csv, io);
        return listProjectHistory(data, environment, *request.tipNumber, since, csv, io);
    } catch (const HistoryError& e) {
        io.err << e.what() << '\n';
        return ExitRefused;
    }
}

// Needs the environment alone and no loaded data set. Its signature is the one
// chooseInDataDirectory takes, so addHistoryCommands can pass it without a wrapper.
int versions(const Environment& environment, Streams io) {
    try {
        std::vector<VersionInfo> marked = listVersions(environment);
        if (marked.empty()) {
            io.out << "No version has been marked.\n";
        } else {
            io.out << versionListText(marked);
        }
        return ExitOk;
    } catch (const HistoryError& e) {
        io.err << e.what() << '\n';
        return ExitRefused;
    }
}

int versionMark(const Environment& environment, const DataSetLock* held, const std::string& name,
                Streams io) {
    // A null lock means that the program may not save. It has to be tested first, because the call
    // below dereferences it.
    if (held == nullptr) {
        io.err << "You are in read-only mode.  No version can be marked: only a program that "
                  "may save the data set writes its history.\n";
        return ExitRefused;
    }
    try {
        // Marking can fail in two ways: a refusal comes back in the outcome, and a history that
        // cannot be used is thrown as HistoryError. Both end in ExitRefused with their message.
        Outcome marked = markVersion(environment, *held, name, environment.programName);
        if (!marked.ok()) {
            io.err << marked.error << '\n';
            return ExitRefused;
        }
        // The history keeps the name without the blanks around it.
        std::string kept = trimmed(name);
        // The revision is looked up under the trimmed name, since the name as typed may have
        // blanks that the history did not keep. Given " Adopted ", the line shows 'Adopted'. If
        // the lookup finds nothing, 0 is printed in place of reading an empty optional.
        io.out << "Marked revision " << versionRevision(environment, kept).value_or(0)
               << " as version '" << kept << "'.\n";
        return ExitOk;
    } catch (const HistoryError& e) {
        io.err << e.what() << '\n';
        return ExitRefused;
    }
}

namespace {

// The revision a version names, or the number --revision gives; nothing, told, when
// there is no such version or the number is none.
std::optional<long long> exportedRevision(const Environment& environment,
                                          const VersionExportRequest& request, Streams io) {
    // exportRequest sets a name only when --revision was not given, so the two do not compete
    // here.
    if (request.name) {
        std::optional<long long> revision = versionRevision(environment, *request.name);
        if (!revision) {
            io.err << "There is no version named '" << *request.name
                   << "' (tip-batch versions lists them).\n";
        }
        return revision;
    }
    // A number past the last revision is writeRevisionOut's to refuse.
    std::optional<long long> number = readRevisionNumber(request.revision.value_or(""));
    // A request with neither a name nor a revision ends here too, as the empty text that stands in
    // for the number.
    if (!number) {
        io.err << "--revision must be a revision's number from 1 up, not '"
               << request.revision.value_or("") << "'.\n";
    }
    return number;
}

}  // namespace

// The refusals come in order: an empty directory, then a version or number that does not stand,
// then whatever writeRevisionOut refuses. An empty directory has to be caught here, since joined
// to the current directory it would name that directory itself.
int versionExport(const Environment& environment, const VersionExportRequest& request, Streams io) {
    if (request.directory.empty()) {
        io.err << "DIR must name a directory; the name given is empty.\n";
        return ExitRefused;
    }
    try {
        std::optional<long long> revision = exportedRevision(environment, request, io);
        // exportedRevision has already told the reason, so nothing is added.
        if (!revision) return ExitRefused;
        Outcome written = writeRevisionOut(environment, *revision,
                                           environment.currentDirectory / request.directory);
        if (!written.ok()) {
            io.err << written.error << '\n';
            return ExitRefused;
        }
        // Repeats the directory as it was typed, not the joined path, and mentions the version
        // only when one was named.
        io.out << "Wrote revision " << *revision
               << (request.name ? " (version '" + *request.name + "')" : std::string()) << " into "
               << request.directory << " as a data directory.\n";
        return ExitOk;
    } catch (const HistoryError& e) {
        io.err << e.what() << '\n';
        return ExitRefused;
    }
}

namespace {

struct HistoryOptions {
    std::string tipNumber;
    // Kept to ask after parsing whether the TIP was given at all, which the string cannot tell,
    // being empty either way. The option belongs to the CLI11 command, so this pointer must not be
    // deleted.
    CLI::Option* tipOption = nullptr;
    TextOption since;
    TextOption format;
};

struct ExportOptions {
    std::vector<std::string> arguments;  // NAME DIR, or DIR alone with --revision
    TextOption revision;
};

// The request the arguments make; CLI11 fills positionals in order, so DIR given
// alone with --revision arrives where NAME stands.
VersionExportRequest exportRequest(const ExportOptions& options) {
    VersionExportRequest request;
    request.revision = options.revision.given();
    // `--revision 4 out` needs one argument and `Adopted out` needs two. Any other number is
    // refused, so `--revision 4 Adopted out` does not silently pass over a name.
    std::size_t wanted = request.revision ? 1 : 2;
    if (options.arguments.size() != wanted) {
        // Thrown as a CLI11 parse error, so it leaves the parser the same way as a mistyped option
        // does. It therefore has to be raised while the command line is still being parsed.
        throw CLI::ValidationError("version-export",
                                   "give a version's NAME and DIR, or --revision N and DIR");
    }
    // The first argument is a name only when there are two. The directory is the last in both
    // cases, because with a single argument front() and back() are the same element.
    if (!request.revision) request.name = options.arguments.front();
    request.directory = options.arguments.back();
    return request;
}

void addHistoryCommand(CommandLine& line) {
    // Shared with the callback, which reads the options after this function has returned.
    auto options = std::make_shared<HistoryOptions>();
    auto* command = line.app().add_subcommand(
        "history",
        "History of saves: every revision of the data set (number, when, user, host, program "
        "and command, kind: first, save or outside change, and how many projects it changed), "
        "or with TIP what each revision did to that project, a line a change");
    options->tipOption =
        command->add_option("tip", options->tipNumber, "A project's TIP number (optional)");
    addTextOption(command, "--since", options->since,
                  "Only the revisions recorded on or after this day, as YYYY-MM-DD");
    addTextOption(command, "--format", options->format, "text (the default) or csv");
    onChosen(
        command, line, DataUse::Read,
        [options](DataSet& data, const Environment& environment, const DataSetLock*, Streams io) {
            HistoryRequest request;
            // Goes by the count and not by the text, so that a TIP typed as "" reaches `history`
            // and is refused there, instead of passing for a request to list all revisions.
            if (options->tipOption->count() > 0) request.tipNumber = options->tipNumber;
            request.since = options->since.given();
            request.format = options->format.given();
            return history(data, environment, request, io);
        });
}

void addVersionExportCommand(CommandLine& line) {
    auto options = std::make_shared<ExportOptions>();
    auto* command = line.app().add_subcommand(
        "version-export",
        "Write a version (or with --revision N any revision) out as a complete data directory "
        "DIR, made when missing, on which every command runs as on the TIP as it was then; a "
        "DIR that holds anything is refused");
    // Both arguments go into one list, because the parser cannot know whether the first is a name
    // or the directory. It checks only that there are one or two; which number is right depends on
    // --revision, and exportRequest decides that.
    command
        ->add_option("version-and-dir", options->arguments,
                     "The version's name as versions lists it, then the data directory to "
                     "write; with --revision, the directory alone")
        ->expected(1, 2)
        ->type_name("[NAME] DIR")
        ->required();
    addTextOption(command, "--revision", options->revision,
                  "The number of the revision to write, in place of NAME");
    // The request is made in this outer callback, which runs during parsing, so that a wrong
    // number of arguments is still reported as a parse error. The inner lambda holds its own copy
    // of the request for the later run. `line` is captured by reference and has to outlive the
    // parsing.
    command->callback([&line, options] {
        VersionExportRequest request = exportRequest(*options);
        line.chooseInDataDirectory([request](const Environment& environment, Streams io) {
            return versionExport(environment, request, io);
        });
    });
}

}  // namespace

void addHistoryCommands(CommandLine& line) {
    addHistoryCommand(line);
    // This command and version-export go through chooseInDataDirectory and get no data set, as
    // they work on the history alone.
    line.app()
        .add_subcommand("versions",
                        "List the named versions: name, revision, when marked and by whom")
        ->callback([&line] { line.chooseInDataDirectory(versions); });
    // Filled by the parser after this function has returned; the callback below shares ownership
    // of it.
    auto name = std::make_shared<std::string>();
    auto* mark = line.app().add_subcommand(
        "version-mark",
        "Mark the data set as its files stand now as version NAME (an adopted TIP); a name "
        "already used is refused. Holds the data set as a save does");
    mark->add_option("name", *name, "The version's name, e.g. \"2027-2030 TIP as adopted\"")
        ->required();
    // Registered with DataUse::Save because marking writes to the history and needs the lock. The
    // lock that arrives may still be null, which versionMark refuses. The data set itself is not
    // used.
    onChosen(mark, line, DataUse::Save,
             [name](DataSet&, const Environment& environment, const DataSetLock* held, Streams io) {
                 return versionMark(environment, held, *name, io);
             });
    addVersionExportCommand(line);
}

}  // namespace tip::batch
