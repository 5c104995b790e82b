// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clipboard entry records built by hand, byte by byte, to hold the encoder and the reader to the
// format rather than to each other.
#include <cstdint>
#include <string>
#include <string_view>

namespace wayloom::test {

inline std::string Int32(std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
    return bytes;
}

// UTF-16LE with its zero terminator.
inline std::string Utf16z(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes + std::string(2, '\0');
}

inline std::string Length(std::u16string_view text) { return Int32(static_cast<std::int64_t>(text.size()) + 1); }

inline std::string OwnRecord(std::u16string_view name, std::u16string_view lng, std::u16string_view lat, int mark) {
    return Length(name) + Length(lng) + Length(lat) + Int32(0) + Int32(0) + Utf16z(name) + Utf16z(lng) + Utf16z(lat) +
           static_cast<char>(mark) + '\0';
}

inline std::string SiblingRecord(std::u16string_view name, std::u16string_view lng, std::u16string_view lat,
                                 std::u16string_view fourth = u"", std::u16string_view fifth = u"") {
    return Length(name) + Length(lng) + Length(lat) + Length(fourth) + Length(fifth) + Utf16z(name) + Utf16z(lng) +
           Utf16z(lat) + Utf16z(fourth) + Utf16z(fifth);
}

}  // namespace wayloom::test
