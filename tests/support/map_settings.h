// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Location records of a TomTom device's MapSettings.cfg, as the Favorites reader finds them.
#include <cstdint>
#include <string>
#include <string_view>

namespace wayloom::test {

// Record types.
inline constexpr int FavoriteRecord = 3;
inline constexpr int HomeRecord = 4;
inline constexpr int RecentRecord = 9;  // any other value is a recent destination

inline void Put32(std::string& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// A location record: the fixed fields, the position in 1e-5 degree, o1 = 27 (at 26), o2 = 27 (at 27)
// and so the name's length byte, which holds the length plus 27, at o1 + o2 - 26 = 28.
inline std::string LocationRecord(int type, std::int32_t lng, std::int32_t lat, std::string_view name) {
    std::string bytes(29, '\0');
    bytes[0] = 4;
    bytes[2] = static_cast<char>(type);
    bytes[6] = 8;
    Put32(bytes, 8, lng);
    Put32(bytes, 12, lat);
    bytes[16] = 8;
    bytes[26] = 27;
    bytes[27] = 27;
    bytes[28] = static_cast<char>(name.size() + 27);
    return bytes + std::string(name);
}

}  // namespace wayloom::test
