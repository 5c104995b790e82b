// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of Garmin point-of-interest files, for the tests that read them.
#include <cstdint>
#include <string>
#include <string_view>
#include <initializer_list>
#include <utility>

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

// A waypoint record with names in several languages, in the order given; its names' total length is
// written before them, as Garmin's tools write it.
inline std::string RecordNames(std::int32_t lat, std::int32_t lng,
                               std::initializer_list<std::pair<std::string_view, std::string_view>> names) {
    std::string bytes(27, '\0');
    bytes.replace(0, 4, std::string("\x02\x00\x08\x00", 4));
    Put32(bytes, 12, static_cast<std::uint32_t>(lat));
    Put32(bytes, 16, static_cast<std::uint32_t>(lng));
    for (const auto& [language, name] : names) {
        std::string entry(4, '\0');
        entry.replace(0, 2, language);
        Put16(entry, 2, static_cast<std::uint32_t>(name.size()));
        bytes += entry + std::string(name);
    }
    Put32(bytes, 23, static_cast<std::uint32_t>(bytes.size() - 27));
    Put32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 12));
    return bytes;
}

// The header as newer Garmin tools write it: a record of type 0 with flags 8 ("GRMREC01" at 12), then
// the POI record, with flags 8 too, whose code page is a 16-bit field.
inline std::string RecordHeader(std::uint16_t codePage = 1252) {
    std::string header(12, '\0');
    header.replace(0, 4, std::string("\x00\x00\x08\x00", 4));
    header += "GRMREC01";
    header += std::string("\x01\x02\x03\x04\x01\x00\x02\x00", 8) + "pt";
    Put32(header, 4, static_cast<std::uint32_t>(header.size() - 12));
    std::string poi(12, '\0');
    poi.replace(0, 4, std::string("\x01\x00\x08\x00", 4));
    poi += std::string("POI\0\0\0" "01", 8);
    poi += std::string(4, '\0');
    Put16(poi, 20, codePage);
    Put32(poi, 4, static_cast<std::uint32_t>(poi.size() - 12));
    return header + poi;
}

// The 8-byte record that ends a file.
inline const std::string EndRecord("\xFF\xFF\x00\x00\x00\x00\x00\x00", 8);

// The bytes after the last record: a record must end before the file's last 32 bytes.
inline const std::string Trailer(33, '\0');

}  // namespace wayloom::test
