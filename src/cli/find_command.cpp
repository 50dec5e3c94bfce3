// find: the projects that meet the criteria given, and their printing.
#include <algorithm>
#include <iterator>
#include <memory>

#include "batch_command_line.h"
#include "batch_commands.h"
#include "print_targets.h"
#include "reports/listing_job.h"
#include "search/find_projects.h"
#include "text/blanks.h"
#include "text/numbers.h"

namespace tip::batch {
namespace {

// A criterion of find given as text: its option, its value as typed, and the member
// of the criteria that takes it trimmed.
struct TextCriterion {
    const char* option;
    // A reference into the request and not a copy, so a TextCriterion must not outlive the request
    // it was made from. The table in readFindCriteria is local for that reason.
    const std::optional<std::string>& value;
    // A pointer to member lets one loop trim, test and store all the text criteria.
    std::string FindCriteria::*member;
};

// The items of "Project Type:" as --type-group names them: "1 (Bridge Work)".
std::string typeGroupChoices(const std::vector<TypeGroup>& groups) {
    // The items are joined with a comma and a blank, the separator going in front of each item but
    // the first. Without any group the text says so, and the message that quotes it still reads as
    // a sentence.
    std::string choices;
    for (const TypeGroup& group : groups) {
        if (!choices.empty()) choices += ", ";
        choices += std::to_string(group.groupNumber) + " (" + group.text + ")";
    }
    return choices.empty() ? "none: the project-type table offers no group" : choices;
}

// Returns true when the value was refused, so that the caller stops on true. It tests only for
// emptiness and needs a value that is already trimmed; "  " passed in untrimmed would get through.
bool refuseBlank(const char* option, std::string_view value, Streams io) {
    if (!value.empty()) return false;
    io.err << option << " needs a value; the value given is empty or blank.\n";
    return true;
}

// The criteria that the options give, as the Find dialog would hold them; nothing (and
// told) when an option cannot stand in the dialog.
std::optional<FindCriteria> readFindCriteria(const DataSet& data, const FindRequest& request,
                                             Streams io) {
    FindCriteria criteria;
    const TextCriterion texts[] = {
        {"--jurisdiction", request.jurisdiction, &FindCriteria::jurisdiction},
        {"--municipality", request.municipality, &FindCriteria::municipality},
        {"--division", request.division, &FindCriteria::division},
        {"--fund-source", request.fundSource, &FindCriteria::fundSource},
        {"--functional-class", request.functionalClass, &FindCriteria::functionalClass},
        {"--route", request.route, &FindCriteria::streetOrRoute},
        {"--air-quality", request.airQuality, &FindCriteria::airQuality},
    };
    for (const TextCriterion& text : texts) {
        // An option that was not given leaves its member empty, which is how the criteria show
        // that it does not narrow the search. In the lines below, `text.member` is evaluated
        // before the `.*` in front of it, so no parentheses are needed.
        if (!text.value) continue;
        // A blank value would read as a criterion not given and widen the search.
        criteria.*text.member = trimmed(*text.value);
        if (refuseBlank(text.option, criteria.*text.member, io)) return std::nullopt;
    }
    if (request.typeGroup) {
        std::string typed = trimmed(*request.typeGroup);
        if (refuseBlank("--type-group", typed, io)) return std::nullopt;
        std::vector<TypeGroup> groups = typeGroups(data);
        // Holds nothing when the text is not a number. The lambda then matches no group, so "abc"
        // and the number of a group that does not exist end in the same refusal.
        std::optional<int> number = digitsValue(typed);
        auto item = std::find_if(groups.begin(), groups.end(), [&](const TypeGroup& group) {
            return number && group.groupNumber == *number;
        });
        if (item == groups.end()) {
            io.err << "--type-group must be a group number of Project Type: "
                   << typeGroupChoices(groups) << "; not '" << typed << "'.\n";
            return std::nullopt;
        }
        // The criteria take the whole item of the list, not just its number.
        criteria.projectType = *item;
    }
    // Set on every run, with or without --all-funds, so it cannot count as a criterion.
    // criteria.empty() has to leave it out for the refusal below to work.
    criteria.typeOfFunding = request.allFunds ? AllFundsSources : FederalFundsOnly;
    if (criteria.empty()) {
        io.err << "find needs a criterion: --jurisdiction, --municipality, --division, "
                  "--fund-source, --functional-class, --route, --air-quality or --type-group "
                  "(--all-funds alone is none).\n";
        return std::nullopt;
    }
    // The Find dialog disables one box of each pair while the other holds a value.
    if (request.division && request.municipality) {
        // Blank values were refused in the loop above, so both options hold real text when this is
        // reached. The test can therefore go by whether they were given.
        io.err << "--division and --municipality cannot be given together: Find Projects "
                  "takes a division or a municipality.\n";
        return std::nullopt;
    }
    if (request.functionalClass && request.route) {
        io.err << "--functional-class and --route cannot be given together: Find Projects "
                  "takes a functional class or a street or route.\n";
        return std::nullopt;
    }
    // The trimmed value has to equal a code of the table exactly. Without this test a mistyped
    // code would look like a search that found nothing. The other text criteria are not checked
    // against a list here: a jurisdiction that no project has simply gives no match.
    if (!criteria.functionalClass.empty() &&
        std::none_of(
            data.functionalClasses.begin(), data.functionalClasses.end(),
            [&](const FunctionalClass& c) { return c.code == criteria.functionalClass; })) {
        io.err << "--functional-class must be a code of fc.lst, not '" << criteria.functionalClass
               << "'.\n";
        return std::nullopt;
    }
    return criteria;
}

// --print or --listing of the found projects, into `outputTarget`.
int printFound(DataSet& data, const Environment& environment, const FindRequest& request,
               const FindCriteria& criteria, const FindResults& results,
               const std::string& outputTarget, Streams io) {
    // Finding nothing is not an error: the exit code is ExitOk and the output target stays unused.
    if (results.count() == 0) {
        // The results window offers no Print without a match.
        io.err << "No project meets the criteria: nothing was printed.\n";
        return ExitOk;
    }
    // Gives "1 match" but "2 matches", for the messages of both kinds of printing.
    std::string matches =
        std::to_string(results.count()) + (results.count() == 1 ? " match" : " matches");
    // findProjects has refused --print together with --listing and calls this function only when
    // one of them is set, so whatever is not --print from here on is the listing.
    if (request.print) {
        WriteStatus status = runFindReport(data, environment, criteria, results, outputTarget);
        if (!status.ok()) {
            io.err << status.error << '\n';
            return ExitRefused;
        }
        // The message goes to standard error because standard output already carries the result
        // lines, which a script may be reading.
        io.err << "Printed the report of " << matches
               << deliveredTo(environment, request.printer, request.pdf) << ".\n";
        return ExitOk;
    }
    ListingJob job;
    // The job gets its own copy of the print settings, so turning off individual pages applies to
    // this listing and leaves the settings of the data set alone.
    job.settings = data.settings.print;
    job.settings.individualPages = false;
    // Limits the listing to the projects found, by their TIP numbers.
    job.subset = results.tipNumbers;
    job.outputTarget = outputTarget;
    ListingJobResult result = runListingJob(data, environment, job);
    // Any status other than Delivered counts as a failure, so a status added later is refused
    // unless it gets a case of its own.
    if (result.status != ListingJobStatus::Delivered) {
        io.err << result.error << '\n';
        return ExitRefused;
    }
    io.err << "Formatted " << pageCountText(result.lastPage) << " of the listing of " << matches
           << deliveredTo(environment, request.printer, request.pdf) << ".\n";
    return ExitOk;
}

}  // namespace

// Every refusal that depends on the options comes before the search, so a refused command leaves
// standard output empty. Once the search has run its lines are written first, and the printing
// follows.
int findProjects(DataSet& data, const Environment& environment, const FindRequest& request,
                 Streams io) {
    std::optional<FindCriteria> criteria = readFindCriteria(data, request, io);
    if (!criteria) return ExitRefused;
    if (request.print && request.listing) {
        io.err << "--print and --listing cannot be given together: run find once for each.\n";
        return ExitRefused;
    }
    // Either option is pointless when nothing is printed. If both were given the message names
    // --printer.
    if (!request.print && !request.listing && (request.printer || request.pdf)) {
        io.err << (request.printer ? "--printer" : "--pdf") << " goes with --print or --listing.\n";
        return ExitRefused;
    }
    // Settled ahead of the search, so that a target that cannot be used is refused before any
    // result line goes out.
    std::optional<std::string> outputTarget =
        outputTargetFor(environment, request.printer, request.pdf, io);
    if (!outputTarget) return ExitRefused;

    FindResults results = searchProjects(data, *criteria);
    // Written as it is, with no line break added, since the text brings its own. If the printing
    // then fails, these lines have already gone out and only the exit code and standard error tell
    // of it.
    io.out << results.text;
    if (!request.print && !request.listing) return ExitOk;
    return printFound(data, environment, request, *criteria, results, *outputTarget, io);
}

namespace {

// A criterion given as text: its option and the member of the request that takes it.
struct CriterionOption {
    const char* name;
    const char* help;
    // Points to the member of FindRequest that FindOptions::request fills from the option of the
    // same row.
    std::optional<std::string> FindRequest::*member;
};

// The row number ties this table to FindOptions::criteria: the option of row 3 is stored in
// criteria[3]. The array takes its size from the table, so a new row needs no other change in
// registering or collecting options. It does need its part in readFindCriteria, or the value would
// be accepted and then ignored.
const CriterionOption CriterionOptions[] = {
    {"--jurisdiction", "Jurisdiction: equal to the project's", &FindRequest::jurisdiction},
    {"--municipality", "Municipality: equal to the project's; not with --division",
     &FindRequest::municipality},
    {"--division", "Project Division: equal to the name of the project's division",
     &FindRequest::division},
    {"--fund-source", "Fund Source: the code of the fund source of one of its funding rows",
     &FindRequest::fundSource},
    {"--functional-class",
     "Functional Class: a code of fc.lst, equal to the project's; not with --route",
     &FindRequest::functionalClass},
    {"--route",
     "Street or Route: its first occurrence in the first paragraph of the description, "
     "followed by neither a letter nor a digit (NY 9 finds 'NY 9.', not 'NY 90')",
     &FindRequest::route},
    {"--air-quality", "Air Quality Status: equal to the project's", &FindRequest::airQuality},
    {"--type-group",
     "Project Type: the group number of an item of the list; every type code of the group "
     "is found",
     &FindRequest::typeGroup},
};

// The options of find, as typed; the flags go straight into the request.
struct FindOptions {
    // Only the three flags of this request are filled by the parser. Its text members stay unset
    // until request() fills them in a copy.
    FindRequest flags;
    TextOption criteria[std::size(CriterionOptions)];
    TextOption printer;
    TextOption pdf;

    FindRequest request() const {
        // Works on a copy, so the flags stay as parsed and the call can be repeated with the same
        // result.
        FindRequest request = flags;
        // An option that was not given is carried over as nothing, not as an empty text.
        // readFindCriteria depends on the difference: it skips the one and refuses the other.
        for (std::size_t c = 0; c < std::size(CriterionOptions); ++c)
            request.*CriterionOptions[c].member = criteria[c].given();
        request.printer = printer.given();
        request.pdf = pdf.given();
        return request;
    }
};

}  // namespace

void addFindCommand(CommandLine& line) {
    // Shared with the callback below, because the parser writes into these options, and the
    // command reads them, after this function has returned.
    auto options = std::make_shared<FindOptions>();
    auto* command = line.app().add_subcommand(
        "find",
        "Find Projects: write the result line of every project that meets all the criteria "
        "given (its TIP number padded to 7 characters and the first paragraph of its "
        "description, CR LF) to standard output, in data-set order; with --print or --listing "
        "print the matches into tip.out in the current directory, into a PDF file with --pdf, "
        "or to a printer with --printer (print options from defaults.def), telling on standard "
        "error what was printed. Each value is trimmed of blanks; at least one criterion is "
        "needed");
    // Registers the options in the order of the table, each bound to the slot with its own index;
    // request() reads them back by the same index.
    for (std::size_t c = 0; c < std::size(CriterionOptions); ++c) {
        addTextOption(command, CriterionOptions[c].name, options->criteria[c],
                      CriterionOptions[c].help);
    }
    // The flags are bound straight to the bool members of the stored request, which therefore has
    // to stay where it is until parsing is over.
    command->add_flag("--all-funds", options->flags.allFunds,
                      "Type of Funding: All Funds Sources (without it: Federal Funds Only, "
                      "a project needs a funding row of a fund source with a federal share)");
    command->add_flag("--print", options->flags.print,
                      "Print the report of the matches with the criteria that found them");
    command->add_flag("--listing", options->flags.listing,
                      "Print the project listing of the matching projects");
    addTextOption(command, "--printer", options->printer,
                  "With --print or --listing: send the output raw to this installed printer (the "
                  "listing with fonts.dnl of the data directory ahead of it) in place of tip.out");
    addTextOption(command, "--pdf", options->pdf,
                  "With --print or --listing: " + std::string(PdfHelp));
    // The request is put together when the command runs, after parsing. Registered for reading
    // only, so the lock is not used.
    onChosen(
        command, line, DataUse::Read,
        [options](DataSet& data, const Environment& environment, const DataSetLock*, Streams io) {
            return findProjects(data, environment, options->request(), io);
        });
}

}  // namespace tip::batch
