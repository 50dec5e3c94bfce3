// Amounts with three decimals as the exports write them: the figures of n thousandths,
// and single-precision amounts (or sums in double), which are written from their
// thousandths when they hold a whole number of them and otherwise from the shortest
// decimal that reads back as the same number, rounded once.
#include <gtest/gtest.h>

#include "exports/three_decimals.h"

namespace tip {
namespace {

TEST(ThreeDecimals, ThousandthsHaveOneIntegerDigitAtLeast) {
    struct Case {
        std::int64_t thousandths;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "0.000"},
                                           {5, "0.005"},
                                           {999, "0.999"},
                                           {1000, "1.000"},
                                           {1234567, "1234.567"},
                                           {12345678901, "12345678.901"},
                                           {-5, "-0.005"},
                                           {-2500, "-2.500"}}) {
        std::string text = "x";
        appendThousandths(text, c.thousandths);
        EXPECT_EQ(text, std::string("x") + c.text) << c.thousandths;
    }
}

TEST(ThreeDecimals, AmountsRoundTheirShortestDecimalHalfAwayFromZero) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {0.5f, "0.500"},
             {-2.5f, "-2.500"},
             {9999.999f, "9999.999"},  // the largest written from its thousandths
             // Held as 12345.677734375, which no shorter decimal than 12345.678 gives;
             // seven digits would have shown 12345.680.
             {12345.678f, "12345.678"},
             {123.4565f, "123.457"},  // held as 123.45649..., read back from 123.4565
             {2.0005f, "2.001"},      // held as 2.00049..., read back from 2.0005
             {0.0005f, "0.001"},
             {0.0001f, "0.000"},
             {-0.0001f, "0.000"},  // no minus before a figure rounded to nothing
         }) {
        std::string text;
        appendThreeDecimals(text, c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(ThreeDecimals, SumsInDoubleKeepTheirThousandths) {
    // A single near 123456.789 is 123456.7890625, read back from 123456.79: a sum
    // worked out in double is written from its own decimal.
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{123456.789, "123456.789"},
                                           {-79102.867, "-79102.867"},
                                           {254.3405, "254.341"},
                                           {0.0004, "0.000"}}) {
        std::string text;
        appendThreeDecimals(text, c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

}  // namespace
}  // namespace tip
