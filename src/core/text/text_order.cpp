/*
 * Both functions compare byte by byte after folding A-Z to a-z, so a single comparison and a whole
 * sort agree on the order.
 */
#include "text/text_order.h"

#include <algorithm>

namespace tip {
namespace {

unsigned char folded(char c) {
    // Comparing as unsigned puts bytes from 128 up after the ASCII letters, even where char is
    // signed.
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

bool textBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

void sortTextsAscending(std::vector<std::string>& texts) {
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return textBefore(a, b); });
}

}  // namespace tip
