/*
 * Asks before a print replaces a file, and tells afterwards which file a print went into. Both
 * functions get the file from outputFileOf(); no file there means there is nothing to ask or tell.
 */
#include "reports/output_file_notice.h"

#include <QFile>
#include <system_error>

#include "app/prompter.h"
#include "reports/print_delivery.h"

namespace tip::gui {
namespace {

QString shown(const std::string& text) {
    return QFile::decodeName(text.c_str());
}

}  // namespace

bool mayWriteOutputFile(const Environment& environment, const std::string& outputTarget,
                        Prompter& prompter, const std::filesystem::path& chosen) {
    std::optional<std::filesystem::path> file = outputFileOf(environment, outputTarget);
    std::error_code error;
    // With the error code exists() does not throw; a path it cannot examine counts as not
    // existing.
    if (!file || !std::filesystem::exists(*file, error)) return true;
    // The chosen path goes through the same conversion as the target, so that like is compared
    // with like.
    if (!chosen.empty() && outputFileOf(environment, pdfTarget(chosen)) == file) return true;
    return prompter.askYesNo(shown(replaceOutputFileQuestion(*file))) == Answer::Yes;
}

bool tellOutputFile(const Environment& environment, const std::string& outputTarget,
                    Prompter& prompter) {
    std::optional<std::filesystem::path> file = outputFileOf(environment, outputTarget);
    if (!file) return false;
    prompter.message(shown(printedToFileMessage(outputTarget, *file)));
    return true;
}

}  // namespace tip::gui
