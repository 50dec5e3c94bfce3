// The main window's checks of the data before the TIP document is produced (Print >
// Checks and Verifications, beside Check Data Integrity): the plan references and the
// responsible agencies of every project, the federally aided projects over a funding
// threshold and the projects with bad letting dates, each a text file in the program
// directory that a message names.
#pragma once

#include <functional>

namespace tip {
struct CommandOutcome;
}

namespace tip::gui {

class CommandHost;
struct Workspace;

class CheckCommands {
  public:
    explicit CheckCommands(CommandHost& host);

    void planReferences();
    void responsibleAgencies();
    void overThreshold();
    void lettingDates();

  private:
    // Writes the report with `notice` on the busy notice (none: without it), then tells
    // where the file is, or what could not be written.
    void run(const char* notice, const std::function<CommandOutcome()>& writeReport);

    CommandHost& host_;
    Workspace& workspace_;
};

}  // namespace tip::gui
