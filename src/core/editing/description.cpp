/*
 * Converts a project's description between its stored lines and the running text of an edit box.
 * showDescription joins the lines, and wrapDescription splits text again for both storing and
 * counting. storeDescription lets line breaks end a line, while the count behind descriptionFits
 * treats them as characters, so the two can disagree on the number of lines. wrapDescription
 * itself sets no limit on lines; its callers apply it.
 */
#include "editing/description.h"

#include "model/capacities.h"

namespace tip {

const char* const DescriptionFullMessage =
    "This project description is the maximum size currently allowed.  The last character added is "
    "not being "
    "included.";
const char* const DescriptionTruncatedMessage =
    "You are only allowed  21 project description lines.  The description has been truncated.";

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::string_view trimForWrapping(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || isLineEnd(text[first])))
        ++first;
    std::size_t end = text.size();
    while (end > first && (text[end - 1] == ' ' || isLineEnd(text[end - 1])))
        --end;
    return text.substr(first, end - first);
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace

std::string showDescription(const Project& project, DescriptionPart part) {
    std::string text;
    for (int i = 1; i <= project.descriptionCount; ++i) {
        const std::string& line = project.descriptionLine(i);
        if (line.empty()) {
            if (part == DescriptionPart::FirstParagraph) break;
            text += "\r\n\r\n";
            continue;
        }
        if (i != 1 && !project.descriptionLine(i - 1).empty()) text += ' ';
        // A line of blanks alone adds no text, yet it is not a paragraph break, since only an
        // empty line is.
        std::size_t end = line.find_last_not_of(' ');
        text += line.substr(0, end == std::string::npos ? 0 : end + 1);
    }
    return text;
}

std::vector<std::string> wrapDescription(std::string_view text, LineBreaks lineBreaks) {
    std::string rest(trimForWrapping(text));
    // The added blank gives the last word an end the search below can find. The loop stops when
    // only this blank is left, so empty text yields no lines.
    rest += ' ';
    std::vector<std::string> lines;
    std::size_t pos = 0;  // the text still to wrap is rest[pos..]
    while (rest.size() - pos > 1) {
        // One character beyond the width is needed to see the blank after a word that ends exactly
        // at the 40th character.
        std::string_view window = std::string_view(rest).substr(pos, DescriptionWidth + 1);
        std::size_t cut = std::string_view::npos;  // index of the last character kept
        std::size_t next = 0;                      // where the text continues
        if (lineBreaks == LineBreaks::EndLines) {
            // A break is taken before any word wrap. In "a", CR LF, CR LF, "b" the second pair is
            // found at index 0 and gives the empty line between "a" and "b".
            std::size_t lineEnd = window.substr(0, DescriptionWidth).find_first_of("\r\n");
            if (lineEnd != std::string_view::npos) {
                lines.emplace_back(withoutLeadingBlanks(window.substr(0, lineEnd)));
                // A CR LF pair ends one line, not two.
                bool pair = window[lineEnd] == '\r' && lineEnd + 1 < window.size() &&
                            window[lineEnd + 1] == '\n';
                pos += lineEnd + (pair ? 2 : 1);
                continue;
            }
        }
        // Later word ends overwrite earlier ones, so the last that fits wins. With two 25-letter
        // words, cut is 24 and next is 26, where the second word starts.
        for (std::size_t k = 0; k < DescriptionWidth && k + 1 < window.size(); ++k) {
            if (window[k] != ' ' && window[k + 1] == ' ') cut = k;
        }
        if (cut == std::string_view::npos) {
            // No word ends within the width: the word is cut at the width.
            cut = std::min<std::size_t>(DescriptionWidth, window.size()) - 1;
            next = cut + 1;
        } else {
            next = cut + 2;  // the blank after the cut is dropped
        }
        lines.emplace_back(withoutLeadingBlanks(window.substr(0, cut + 1)));
        pos += next;
    }
    return lines;
}

int descriptionLineCount(std::string_view text) {
    return static_cast<int>(wrapDescription(text, LineBreaks::AsCharacters).size());
}

bool descriptionFits(std::string_view text) {
    return descriptionLineCount(text) <= MaxDescriptionLines;
}

bool storeDescription(Project& project, std::string_view text) {
    std::vector<std::string> lines = wrapDescription(text, LineBreaks::EndLines);
    bool fits = lines.size() <= static_cast<std::size_t>(MaxDescriptionLines);
    if (!fits) lines.resize(MaxDescriptionLines);
    // Only the count is reset: slots past the new count keep their old text, so readers must stop
    // at descriptionCount.
    project.descriptionCount = 0;
    for (std::string& line : lines)
        project.descriptionLine(++project.descriptionCount) = std::move(line);
    return fits;
}

}  // namespace tip
