// A project's description between its stored form (up to 21 lines of at most 40
// characters, an empty line marking a paragraph break) and the running text the
// description box shows and the user edits (lines separated by CR LF).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/project.h"

namespace tip {

constexpr int DescriptionWidth = 40;

extern const char* const DescriptionFullMessage;       // while typing
extern const char* const DescriptionTruncatedMessage;  // when stored

// How much of the stored lines showDescription shows.
enum class DescriptionPart {
    Whole,
    FirstParagraph,  // the text stops at the first empty line
};

// The box text of the stored lines: lines of one paragraph joined by a blank, an empty
// line a paragraph break (CR LF CR LF).
std::string showDescription(const Project& project, DescriptionPart part);

// What a line break in the box text is to wrapDescription.
enum class LineBreaks {
    EndLines,      // a line break also ends a line, so that a blank line becomes an
                   // empty line (a paragraph break): the text as it is stored
    AsCharacters,  // line breaks are characters of a word: the text as it is typed
};

// Wraps the box text into lines of at most 40 characters, breaking after the last
// whole word that fits; a word longer than a line is cut at 40 characters. Line
// ends, blanks and line breaks at either end of the text are dropped first.
std::vector<std::string> wrapDescription(std::string_view text, LineBreaks lineBreaks);

// True when the text wraps (without the line-break rule, as while typing) into at
// most 21 lines; otherwise the box returns to its text before the key with
// DescriptionFullMessage.
bool descriptionFits(std::string_view text);

// The number of lines the text wraps into while typing.
int descriptionLineCount(std::string_view text);

// Stores the box text as the project's lines. Returns false when more than 21 lines
// were needed: the first 21 are stored and DescriptionTruncatedMessage is shown.
bool storeDescription(Project& project, std::string_view text);

}  // namespace tip
