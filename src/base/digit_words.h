// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Eight ASCII characters taken as one little-endian word (the first character in the lowest byte):
// whether all are digits and the number they write, without a branch per character. Readers of
// numbers that files carry by the million use them.
#include <cstdint>

namespace wayloom {

inline constexpr std::uint64_t ZeroDigits = 0x3030303030303030;  // "00000000"

inline bool EightDigits(std::uint64_t word) {
    constexpr std::uint64_t High = 0xF0F0F0F0F0F0F0F0;
    // A digit's high half is 3, and stays 3 with 6 added ('9' + 6 is '?'; ':' + 6 is '@').
    return (word & High) == ZeroDigits && ((word + 0x0606060606060606) & High) == ZeroDigits;
}

inline std::uint64_t EightDigitsValue(std::uint64_t word) {
    word = (word & 0x0F0F0F0F0F0F0F0F) * (10 * 256 + 1) >> 8;             // pairs
    word = (word & 0x00FF00FF00FF00FF) * (100 * 65536 + 1) >> 16;         // fours
    return (word & 0x0000FFFF0000FFFF) * (10000 * 4294967296 + 1) >> 32;  // eight
}

// The word with its first `count` bytes (0 to 7) made '0': leading zeros of a number.
inline std::uint64_t ZeroFirstBytes(std::uint64_t word, unsigned count) {
    const std::uint64_t first = (std::uint64_t{1} << (8 * count)) - 1;
    return (word & ~first) | (ZeroDigits & first);
}

}  // namespace wayloom
