/*
 * Undoes the line breaks of a help file: readHelpFile finds and reads it, and helpText joins its
 * lines, adding CR LF only at the marked places.
 */
#include "storage/help_file.h"

#include "storage/file_access.h"
#include "text/line_reader.h"

namespace tip {

std::string helpText(std::string_view bytes) {
    std::string text;
    LineReader lines(bytes);
    while (!lines.atEnd()) {
        std::string_view line = lines.next();
        if (line.empty()) {
            // Two breaks: "a", "", "b" become "a\r\n\r\nb".
            text += "\r\n\r\n";
        } else if (line.back() == '\x1b') {
            // The escape character itself stays in the text, before the break.
            text += line;
            text += "\r\n";
        } else {
            text += line;
        }
    }
    return text;
}

std::optional<std::string> readHelpFile(const std::filesystem::path& dataDirectory,
                                        std::string_view name) {
    auto bytes = readWholeFile(resolveDataPath(dataDirectory, name));
    if (!bytes) return std::nullopt;
    return helpText(*bytes);
}

}  // namespace tip
