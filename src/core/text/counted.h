// Positions as the program counts them. The data files, the screens and the reports
// count projects, divisions, columns, rows, lines and fields from 1, and a few tables
// are indexed by such a number with their slot 0 unused; the containers count from 0
// in an unsigned type. nth and indexed say which count a subscript is in, in place of a
// conversion written out at every use. Neither checks its bounds: a caller passes a
// position it has checked or that the data set's counts give.
#pragma once

#include <cstddef>

namespace tip {

// The element at position n counted from 1: nth(v, 1) is v's first.
template <class Sequence>
constexpr decltype(auto) nth(Sequence& sequence, int n) {
    return sequence[static_cast<std::size_t>(n - 1)];
}

// The element at index k counted from 0, for an int index: indexed(v, 0) is v's first.
template <class Sequence>
constexpr decltype(auto) indexed(Sequence& sequence, int k) {
    return sequence[static_cast<std::size_t>(k)];
}

// A container size given as an int count.
constexpr std::size_t sizeFor(int count) {
    return static_cast<std::size_t>(count);
}

}  // namespace tip
