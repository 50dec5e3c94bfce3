// One funding cell's amount: empty, a number (single precision, millions of
// dollars) or text (what the funding grid accepted, or an item of a division file
// that is not a number). Empty and zero are kept apart because the written files
// and the reports show them differently.
#pragma once

#include <string>

namespace tip {

class Amount {
  public:
    enum class Kind : unsigned char { Empty, Number, Text };

    Amount() = default;  // the number 0, as a cleared cell holds
    static Amount empty() { return Amount(Kind::Empty, 0.0f, {}); }
    static Amount number(float value) { return Amount(Kind::Number, value, {}); }
    static Amount text(std::string text) { return Amount(Kind::Text, 0.0f, std::move(text)); }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }

    // The number held; for text, the number its leading characters read as; 0 when empty.
    // Reports read every cell many times over, so the number itself is read in place.
    float value() const { return kind_ == Kind::Number ? number_ : valueOfOtherKinds(); }

    // Makes the amount the number 0, as a cleared cell holds.
    void setZero() {
        kind_ = Kind::Number;
        number_ = 0.0f;
        text_.clear();
    }

    // The text held (empty unless isText()).
    const std::string& textValue() const { return text_; }

    bool operator==(const Amount&) const = default;

  private:
    float valueOfOtherKinds() const;

    Amount(Kind kind, float number, std::string text)
        : kind_(kind), number_(number), text_(std::move(text)) {}

    Kind kind_ = Kind::Number;
    float number_ = 0.0f;
    std::string text_;
};

// A sum of amounts worked out in whole thousandths, the amounts' own precision, so a
// total is the sum of the figures as written: single-precision addition loses a
// thousandth here and there once a total passes about a thousand. Exact while the
// total stays below about nine thousand million (millions of dollars).
class AmountSum {
  public:
    void add(float amount) { thousandths_ += thousandthsOf(amount); }
    AmountSum& operator+=(const AmountSum& other) {
        thousandths_ += other.thousandths_;
        return *this;
    }
    // The total as an amount: the single-precision number nearest to it (the largest
    // single when the total is beyond them).
    float value() const;
    // The total as the double nearest to it, which reads back as n / 1000 for a whole
    // n thousandths: the figure a report shows, where a single would lose thousandths
    // once the total passes about 16 000.
    double exact() const { return thousandths_ / 1000.0; }
    double thousandths() const { return thousandths_; }

    // An amount in thousandths: n when it is the number nearest to n thousandths.
    static double thousandthsOf(float amount);

  private:
    double thousandths_ = 0;
};

}  // namespace tip
