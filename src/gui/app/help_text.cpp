#include "app/help_text.h"

#include "app/screen_text.h"
#include "storage/help_file.h"

namespace tip::gui {

std::optional<QString> helpFileText(const std::filesystem::path& dataDirectory, const char* name) {
    auto text = readHelpFile(dataDirectory, name);
    if (!text) return std::nullopt;
    // The escape character only marks where the author broke the line; it has no glyph.
    return toScreen(*text).replace("\r\n", "\n").remove(QChar(0x1b));
}

QString helpTextOrNotice(const std::filesystem::path& dataDirectory, const char* name) {
    return helpFileText(dataDirectory, name)
        .value_or(QString("No help is available: the help file %1 was not found.").arg(name));
}

}  // namespace tip::gui
