// The byte stream of a summary table, a statistics page or a plain-text check report:
// text placed by column, and for the printer the paper moved in 48ths of an inch and
// fonts selected. A write
// at a column pads with blanks from where the carriage stands; when the carriage is
// already past that column, the line is ended first (the vertical motion index is 0,
// so the paper stays) and the padding starts again from column 1, so every piece of a
// printed line is placed by a pass of its own.
#pragma once

#include <string>
#include <string_view>

#include "print/print_codes.h"

namespace tip {

class ReportStream {
  public:
    // Room for `bytes` in all, so that a long report is not copied as it grows.
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    // Bytes that take no room on the line: an escape sequence.
    void codes(std::string_view bytes) { bytes_ += bytes; }
    // `text` from column `column` on (columns counted from 1).
    void at(int column, std::string_view text) {
        if (column_ > column) lineEnd();  // stays on the same physical line
        if (column > column_) {
            bytes_.append(static_cast<std::size_t>(column - column_), ' ');
            column_ = column;
        }
        this->text(text);
    }
    // `text` where the carriage stands.
    void text(std::string_view text) {
        lastStart_ = column_;
        bytes_ += text;
        column_ += static_cast<int>(text.size());
    }
    // `text` centred between columns left and right (centreAt).
    void centre(std::string_view text, int left, int right);
    // A number as the reports write numbers: a blank (or the minus sign) before it and
    // a blank after it, where the carriage stands.
    void number(long long value);
    // The next print zone: the first column of the form 1 + 14k after the end of the
    // text written last (an empty text still holds the column it started at).
    void nextZone();
    // CR LF: the carriage goes back to column 1 (the paper moves only when the vertical
    // motion index says so).
    void lineEnd() {
        bytes_ += "\r\n";
        column_ = 1;
        lastStart_ = 0;
    }

    void selectFont(PrintFont font);
    // advance(n): the paper moves n 48ths of an inch, counted in verticalPosition.
    void advance(int fortyEighths);
    // moveToFooter: the paper moves to 290/48 inch below the page's top line.
    void moveToFooter();
    void formFeed();

    int verticalPosition() const { return verticalPosition_; }
    void setVerticalPosition(int fortyEighths) { verticalPosition_ = fortyEighths; }
    // The column the next character goes to.
    int column() const { return column_; }

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

  private:
    std::string bytes_;
    int column_ = 1;
    int lastStart_ = 0;  // the column where the last text started; 0: none on this line
    int verticalPosition_ = 0;
};

}  // namespace tip
