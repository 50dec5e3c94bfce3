// tip-batch diff: the amendment report of the loaded data set against an earlier copy,
// a version or a revision of its history, each changed project classed.
#include <charconv>
#include <exception>
#include <memory>
#include <new>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "exports/diff_report.h"
#include "exports/revision_rules.h"
#include "print_targets.h"
#include "reports/print_delivery.h"
#include "storage/file_access.h"
#include "storage/load_data_set.h"
#include "storage/revision_history.h"

namespace tip::batch {
namespace {

// The report in `format`, or nothing when the format is none of the three.
std::optional<std::string> reportIn(const std::string& format, const ClassifiedDiff& report) {
    // The names are compared exactly, so "HTML" or " csv" counts as no format. usableOptions
    // admits the same three names; a format added here has to be added there as well, or it is
    // refused before it gets this far.
    if (format == "text") return diffReportText(report);
    if (format == "csv") return diffReportCsv(report);
    if (format == "html") return diffReportHtml(report);
    return std::nullopt;
}

// The refusals that the options alone decide.
bool usableOptions(const DiffRequest& request, Streams io) {
    // Each option counts as 1 when it was given, even with an empty text. `--version A --revision
    // 3` adds up to 2 and no option at all to 0, and both are refused. Past this check exactly one
    // is set, which is why namedRevision may dereference the revision once the other two are ruled
    // out.
    int earlier =
        (request.oldDirectory ? 1 : 0) + (request.version ? 1 : 0) + (request.revision ? 1 : 0);
    if (earlier != 1) {
        io.err << "Name the earlier state to compare with: OLD_DIR, --version NAME or "
                  "--revision N, exactly one of them.\n";
        return false;
    }
    // A format that was not given is judged as text, the same default that writeReport uses.
    std::string format = request.format.value_or("text");
    if (format != "text" && format != "csv" && format != "html") {
        io.err << "--format must be text, csv or html, not '" << format << "'.\n";
        return false;
    }
    // Joined to the current directory, an empty name would give the directory itself and not a
    // file in it.
    if (request.output && request.output->empty()) {
        io.err << "--output must name a file; the name given is empty.\n";
        return false;
    }
    // The test looks at request.format and not at the local `format`, which holds a value in any
    // case. So --format text is refused with --print although text is the default. When both
    // options are given, the message names --format.
    if (request.print && (request.format || request.output)) {
        io.err << (request.format ? "--format" : "--output")
               << " cannot be given with --print: the printed report goes into tip.out, a PDF "
                  "file or a printer.\n";
        return false;
    }
    // --printer and --pdf only choose where a printed report goes, so without --print they would
    // have no effect. The check refuses them instead of ignoring them.
    if (!request.print && (request.printer || request.pdf)) {
        io.err << (request.printer ? "--printer" : "--pdf") << " goes with --print.\n";
        return false;
    }
    return true;
}

// The revision that --version or --revision names; nothing, told, when the history
// has no such version or revision.
std::optional<long long> namedRevision(const Environment& environment, const DiffRequest& request,
                                       Streams io) {
    // A version is looked up by its name exactly as typed, and the number found needs no range
    // check here.
    if (request.version) {
        auto revision = versionRevision(environment, *request.version);
        if (!revision) io.err << "There is no version named '" << *request.version << "'.\n";
        return revision;
    }
    // Neither OLD_DIR nor --version was given at this point, so usableOptions guarantees that the
    // revision is set.
    const std::string& text = *request.revision;
    long long number = 0;
    // from_chars skips no blanks, takes no plus sign and stops at the first character that is not
    // part of the number. "12x" therefore gives 12 with `end` short of the text's end, and the
    // comparison of `end` below refuses it. An empty text or a number too large for long long
    // shows up in `error`, and "0" or "-3" fails the test against 1.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Holds nothing when the history has no revision. The condition below tests `!last` before it
    // reads `*last`, and that order has to stay.
    auto last = lastRevision(environment);
    if (error != std::errc() || end != text.data() + text.size() || number < 1 || !last ||
        number > *last) {
        io.err << "There is no revision '" << text << "': ";
        if (last)
            io.err << "the history holds revisions 1 to " << *last << ".\n";
        else
            io.err << "the data set's history holds no revision.\n";
        return std::nullopt;
    }
    return number;
}

// Loads the earlier state the request names into `earlier`; false, told, when it
// cannot be.
bool loadEarlier(DataSet& earlier, const Environment& environment, const DiffRequest& request,
                 Streams io) {
    if (request.oldDirectory) {
        // A copy, so that only the data directory changes for this one load; the caller's
        // environment goes on naming the directory of the loaded data set.
        Environment earlierEnvironment = environment;
        // With the path operator / a relative OLD_DIR is taken from the current directory, while
        // an absolute one replaces the left side altogether.
        earlierEnvironment.dataDirectory = environment.currentDirectory / *request.oldDirectory;
        try {
            // Only read: the earlier copy may be an archive or another person's folder.
            LoadResult loaded = loadDataSet(earlier, earlierEnvironment);
            // The note goes to standard error because standard output may carry the report itself,
            // which a script may be reading as CSV or HTML.
            if (!loaded.recoveredSave.empty()) io.err << "note: " << loaded.recoveredSave << '\n';
        } catch (const std::bad_alloc&) {
            // bad_alloc derives from std::exception, so this handler has to come first. Otherwise
            // the next one would report exhausted memory as a fault of the earlier copy.
            throw;  // the program's own message for memory that ran out
        } catch (const std::exception& e) {
            // A fatal data error of the earlier copy, or a file of it that could not be read.
            io.err << "The earlier data set in " << earlierEnvironment.dataDirectory.string()
                   << " could not be loaded: " << e.what() << '\n';
            return false;
        }
        return true;
    }
    // The block covers the lookup of the revision as well as its loading, since both read the
    // history and either may throw. When namedRevision returns nothing it has already told the
    // user why, so no second message follows.
    try {
        std::optional<long long> revision = namedRevision(environment, request, io);
        if (!revision) return false;
        loadRevision(earlier, environment, *revision);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // A history that cannot be read, or a revision whose files do not load.
        io.err << "The earlier state could not be loaded from the history: " << e.what() << '\n';
        return false;
    }
    return true;
}

// The report to standard output or into --output.
bool writeReport(const Environment& environment, const DiffRequest& request,
                 const ClassifiedDiff& report, Streams io) {
    // The dereference relies on usableOptions having refused every format that reportIn does not
    // know, and on both using the same default.
    std::string bytes = *reportIn(request.format.value_or("text"), report);
    if (!request.output) {
        io.out << bytes;
        return true;
    }
    // A relative --output is taken from the current directory, not from the data directory. The
    // caller turns a failed write into ExitRefused, whatever the comparison found.
    WriteStatus status = replaceReportFile(environment.currentDirectory / *request.output, bytes);
    if (!status.ok()) io.err << status.error << '\n';
    return status.ok();
}

// The printed report into tip.out, the PDF file or to the printer.
bool printReport(const Environment& environment, const DiffRequest& request,
                 const std::string& outputTarget, const ClassifiedDiff& report, Streams io) {
    // The printed report has a form of its own, from diffReportPrinted; this is why no --format is
    // accepted beside --print.
    WriteStatus status = deliverReport(environment, outputTarget, diffReportPrinted(report),
                                       {"Amendment Report", false});
    if (!status.ok()) {
        io.err << status.error << '\n';
        return false;
    }
    // This line can go to standard output because the report went elsewhere. writeReport prints no
    // such line, as it would mix with the report.
    io.out << "Printed the amendment report"
           << deliveredTo(environment, request.printer, request.pdf) << ".\n";
    return true;
}

}  // namespace

// Checks what the options alone decide, then the output target, and only then loads the earlier
// state, so that a mistyped option is refused before the costly work. ExitRefused stands for any
// failure; otherwise the exit code tells whether the two states differ, also when the report was
// printed or written to a file.
int diff(const DataSet& data, const Environment& environment, const DiffRequest& request,
         Streams io) {
    if (!usableOptions(request, io)) return ExitRefused;
    // Stays empty without --print, and is dereferenced below only in the branch that prints.
    std::optional<std::string> outputTarget;
    if (request.print) {
        outputTarget = outputTargetFor(environment, request.printer, request.pdf, io);
        if (!outputTarget) return ExitRefused;
    }
    // The earlier state is a large value: keep it off the stack.
    auto earlier = std::make_unique<DataSet>();
    if (!loadEarlier(*earlier, environment, request, io)) return ExitRefused;
    // The notices about the rules are passed on as notes and do not stop the report.
    RevisionRulesRead rules = readRevisionRules(environment);
    for (const std::string& notice : rules.notices)
        io.err << "note: " << notice << '\n';
    // The loaded data set goes first and the earlier state second. Both are of the same type, so
    // the compiler would not notice if they were swapped.
    ClassifiedDiff report = classifyDiff(compareDataSets(data, *earlier), rules.rules);
    // Frees the earlier data set before the report is formatted and written. The report must
    // therefore hold no pointer, reference or view into it.
    earlier.reset();
    bool done = request.print ? printReport(environment, request, *outputTarget, report, io)
                              : writeReport(environment, request, report, io);
    if (!done) return ExitRefused;
    // Reached only when the report was delivered, so ExitDifferent tells a script both that
    // something differs and that the report is complete.
    return report.diff.anyDifference() ? ExitDifferent : ExitOk;
}

// The options of diff, as typed.
struct DiffOptions {
    TextOption oldDirectory;
    TextOption version;
    TextOption revision;
    TextOption format;
    TextOption output;
    bool print = false;
    TextOption printer;
    TextOption pdf;

    // The values are matched to the members of DiffRequest by position. Most of them are optional
    // texts, so two in the wrong order would still compile; the order here has to follow the
    // declaration. Call it only after the command line was parsed, since the options are empty
    // until then.
    DiffRequest request() const {
        return {oldDirectory.given(), version.given(), revision.given(), format.given(),
                output.given(),       print,           printer.given(),  pdf.given()};
    }
};

void addDiffCommand(CommandLine& line) {
    // The parser fills these options after this function has returned. The callback at the end
    // captures the shared pointer and so keeps them alive until the command runs.
    auto options = std::make_shared<DiffOptions>();
    auto* command = line.app().add_subcommand(
        "diff",
        "Amendment report: compare the data set with an earlier state of it (a copy in OLD_DIR, "
        "a version of its history with --version, or a revision with --revision) and report the "
        "projects added, deleted, renumbered (matched by PIN), moved to another division or "
        "changed (fields, description lines, funding cells), each classed as an Amendment or an "
        "Administrative modification by the rules of revrules.def in the data directory with the "
        "rules that decided it, the count and net change of each class, and the net change in "
        "funding by fund source and year; to standard output, into a file, or printed with "
        "--print; exit code 0 when nothing differs, 3 when something does");
    // The name has no leading dashes, which makes it a positional argument in CLI11.
    addTextOption(command, "old-dir", options->oldDirectory, "The earlier copy's data directory");
    addTextOption(command, "--version", options->version,
                  "Compare with the version of this name (see versions)");
    addTextOption(command, "--revision", options->revision,
                  "Compare with the revision of this number (see history)");
    addTextOption(command, "--format", options->format, "text (the default), csv or html");
    addTextOption(command, "--output", options->output,
                  "Write the report into this file (replaced whole)");
    command->add_flag("--print", options->print,
                      "Print the report (amendments first, then administrative modifications, then "
                      "the net change) into tip.out in the current directory, or with --pdf or "
                      "--printer");
    addTextOption(command, "--printer", options->printer,
                  "With --print: send the report raw to this installed printer in place of "
                  "tip.out");
    addTextOption(command, "--pdf", options->pdf, "With --print: " + std::string(PdfHelp));
    // The request is built inside the callback and not here, where nothing has been parsed yet.
    // The lock goes unnamed because a command that only reads has no use for it.
    onChosen(command, line, DataUse::Read,
             [options](DataSet& data, const Environment& environment, const DataSetLock*,
                       Streams io) { return diff(data, environment, options->request(), io); });
}

}  // namespace tip::batch
