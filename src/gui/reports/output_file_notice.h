// A print into a file, told: the user is asked before a print replaces a file that
// exists, unless the user chose that very file for the print, and told afterwards
// where the print went, in full, as the print file lies in whatever directory the
// program was started from.
#pragma once

#include <filesystem>
#include <string>

#include "storage/environment.h"

namespace tip::gui {

class Prompter;

// True when a print to `outputTarget` may go ahead: a printer's, a file that does not
// exist yet, `chosen` (the file the user picked for this print in a file chooser, which
// confirmed replacing it), or a file the user agrees to replace.
bool mayWriteOutputFile(const Environment& environment, const std::string& outputTarget,
                        Prompter& prompter, const std::filesystem::path& chosen = {});

// Once a print was delivered: the file it went into, for the print file or a PDF file;
// false (nothing told) for a printer.
bool tellOutputFile(const Environment& environment, const std::string& outputTarget,
                    Prompter& prompter);

}  // namespace tip::gui
