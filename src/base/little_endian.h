// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 32-bit numbers in the little-endian byte order of the clipboard's and the exchange's records.
#include <cstdint>
#include <string>
#include <string_view>

namespace wayloom {

inline void AppendUint32Le(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The four bytes at `at`, which the caller has made sure exist.
inline std::uint32_t ReadUint32Le(std::string_view bytes, std::size_t at = 0) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace wayloom
