// Where the commands that print send their pages: the print file tip.out in the
// current directory, a PDF file (--pdf) or an installed printer (--printer), and how
// their reports say where the pages went.
#pragma once

#include <optional>
#include <string>

#include "batch_commands.h"
#include "storage/environment.h"

namespace tip::batch {

// The output target of a command that prints: the printer of --printer, the PDF file of
// --pdf, or else the print file; nothing, told, when the options cannot be used (both
// given, an empty name, a printer that is not installed).
std::optional<std::string> outputTargetFor(const Environment& environment,
                                           const std::optional<std::string>& printer,
                                           const std::optional<std::string>& pdf, Streams io);

// Where a report went: " into FILE" (the print file or the PDF file, in the current
// directory unless named by a full path) or " on the printer 'NAME'".
std::string deliveredTo(const Environment& environment, const std::optional<std::string>& printer,
                        const std::optional<std::string>& pdf);

// "1 page", "N pages".
std::string pageCountText(int pages);

}  // namespace tip::batch
