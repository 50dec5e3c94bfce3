// The data files' code page, Windows-1252, and its conversion to and from UTF-8 at
// the display boundary. The five bytes that Windows-1252 leaves undefined are carried
// as the control characters of the same number, so every byte survives a round trip.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tip {

// The Unicode code point of a Windows-1252 byte (an undefined one: the control
// character of the same number).
char32_t codePointOf(unsigned char byte);

// The UTF-8 form of Windows-1252 bytes.
std::string codePageToUtf8(std::string_view bytes);

// The Windows-1252 bytes of UTF-8 text, or nothing when a character has no byte in
// the code page (or the text is not valid UTF-8); `unrepresentable` then receives that
// character in UTF-8.
std::optional<std::string> utf8ToCodePage(std::string_view utf8,
                                          std::string* unrepresentable = nullptr);

}  // namespace tip
