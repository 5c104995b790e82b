// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of Garmin point-of-interest files, for the tests that read them.
#include <cstdint>
#include <string>
#include <string_view>

namespace wayloom::test {

inline void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

inline constexpr std::string_view NoLanguage{"\0\0", 2};

// A GPI header: signature, A, "POI", the code page and an optional English text before the records.
inline std::string Header(std::uint32_t codePage = 1252, std::uint16_t a = 6, std::string_view text = "My points",
                   std::string_view language = "EN") {
    std::string bytes(a + 64u, '\0');
    bytes.replace(8, 8, "GRMREC00");
    Put16(bytes, 22, a);
    bytes.replace(a + 32u, 3, "POI");
    Put32(bytes, a + 40u, codePage);
    bytes.replace(a + 60u, 2, language);
    Put16(bytes, a + 62u, static_cast<std::uint32_t>(text.size()));
    return bytes + std::string(text);
}

// A waypoint record (type 2, flags 8) with a name in one language.
inline std::string Record(std::int32_t lat, std::int32_t lng, std::string_view name, std::string_view language = "EN") {
    std::string bytes(31, '\0');
    bytes.replace(0, 4, std::string("\x02\x00\x08\x00", 4));
    Put32(bytes, 12, static_cast<std::uint32_t>(lat));
    Put32(bytes, 16, static_cast<std::uint32_t>(lng));
    bytes.replace(27, 2, language);
    Put16(bytes, 29, static_cast<std::uint32_t>(name.size()));
    bytes += name;
    Put32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 12));
    return bytes;
}

// The bytes after the last record: a record must end before the file's last 32 bytes.
inline const std::string Trailer(33, '\0');

}  // namespace wayloom::test
