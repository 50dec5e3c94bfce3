// Amounts written with three decimals, as the masks "##0.000" and "###0.000" write
// them (formatMask: at least one integer digit), for the exports that write tens of
// thousands of them. An amount held as the single nearest to a whole number of
// thousandths, as every amount read or committed is, is written from that number
// without going through its decimal form.
#pragma once

#include <cstdint>
#include <string>

namespace tip {

// Appends n thousandths: a minus when n is negative, the integer part (at least
// "0"), a point and three decimals; 1234 gives "1.234", -5 gives "-0.005" and 0
// gives "0.000".
void appendThousandths(std::string& out, std::int64_t thousandths);

// Appends what formatMask(value, "##0.000") returns, which is also what the mask
// "###0.000" gives: a single (an amount) or a double (a sum worked out in double).
void appendThreeDecimals(std::string& out, float value);
void appendThreeDecimals(std::string& out, double value);

}  // namespace tip
