/*
 * Runs the data checks that write a text file and then tell the user the outcome. Each command
 * hands run() a closure that writes its report; run() stops when no data is loaded, shows the busy
 * notice, calls the closure and shows the outcome's message or its error. The threshold check has
 * a question to ask first, so it does part of the work before it reaches run().
 */
#include "reports/check_commands.h"

#include "app/busy_notice.h"
#include "app/command_host.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/workspace.h"
#include "reports/check_reports.h"

namespace tip::gui {

CheckCommands::CheckCommands(CommandHost& host) : host_(host), workspace_(host.workspace()) {}

void CheckCommands::run(const char* notice, const std::function<CommandOutcome()>& writeReport) {
    if (!workspace_.dataLoaded) return;
    CommandOutcome result;
    {
        // The block ends the busy scope before the message below is shown, so the notice covers
        // the writing alone.
        BusyScope busy(host_.busy(), notice ? QString(notice) : QString());
        result = writeReport();
    }
    host_.prompter().message(toScreen(result.ok() ? result.message : result.error));
}

void CheckCommands::planReferences() {
    run("Writing Data to File",
        [this] { return writePlanReferenceList(workspace_.data, workspace_.environment); });
}

void CheckCommands::responsibleAgencies() {
    run("Writing Data to File",
        [this] { return writeResponsibleAgencyList(workspace_.data, workspace_.environment); });
}

// A reply that is not a number, like Cancel, ends the command without a file.
void CheckCommands::overThreshold() {
    // run() makes this test too, but only after the question would have been asked.
    if (!workspace_.dataLoaded) return;
    auto reply = host_.prompter().askText(
        "Print projects with funding over how many million dollars?", "5.0");
    if (!reply) return;
    std::optional<float> threshold = readThreshold(fromScreen(*reply).value_or(""));
    if (!threshold) return;
    run(nullptr, [this, threshold] {
        return writeOverThresholdList(workspace_.data, workspace_.environment, *threshold,
                                      workspace_.data.settings.print.decimalPlaces);
    });
}

void CheckCommands::lettingDates() {
    run(nullptr, [this] { return writeBadLettingList(workspace_.data, workspace_.environment); });
}

}  // namespace tip::gui
