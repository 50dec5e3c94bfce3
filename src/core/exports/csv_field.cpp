#include "exports/csv_field.h"

#include "text/blanks.h"

namespace tip {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as the data writes amounts and as a spreadsheet reads one: a sign,
// digits with at most one decimal point, and an exponent ("-1.25", ".5", "1.234568E+07").
bool isPlainNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && isDigit(text[i]))
        digits = (++i, true);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            digits = (++i, true);
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == text.size() || !isDigit(text[i])) return false;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    return i == text.size();
}

bool needsQuotes(std::string_view text) {
    if (text.empty()) return false;
    if (isBlank(text.front()) || isBlank(text.back())) return true;
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// A spreadsheet takes a cell that starts with =, + , - or @ for a formula (some also
// after a tab or a carriage return), and a formula in a file from elsewhere can fetch
// data or run commands. A single quote in front makes the cell text in every common
// spreadsheet and shows the value otherwise unchanged. A number is left as it is: it
// is no formula, and the analysts add up the amounts.
bool takenForFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '=':
        case '@':
        case '\t':
        case '\r':
            return true;
        case '+':
        case '-':
            return !isPlainNumber(text);
        default:
            return false;
    }
}

}  // namespace

void appendCsvField(std::string& out, std::string_view text) {
    bool textMark = takenForFormula(text);
    if (!textMark && !needsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    if (textMark) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace tip
