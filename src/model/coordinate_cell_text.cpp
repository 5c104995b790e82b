// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/coordinate_cell_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <optional>

#include "base/digit_words.h"

namespace wayloom {

namespace {

std::optional<double> ReadNumericText(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    const double value = ReadLeadingNumber(text);
    if (value == 0) {
        std::u16string plain(text);
        if (!IsPlainNumber(plain)) return std::nullopt;
    }
    return value;
}

// The whole number of 1e-5 degree a short plain decimal rounds to ("-3.703794" gives -370379), as
// the general path gives it (reading the text's double and rounding that to five decimals): a sign,
// one to four digits, a point and up to nine decimals, nothing else. Nearly every coordinate a file
// carries is such a text. Its double lies within 1e-12 of it, so its digits decide, except halfway
// between two results: there the double decides, found on the side of the text it lies (on it, the
// even result), unless the range limit lies between the two.
// The text's characters are UTF-16 units or, for a file's bytes, bytes taken one character each.
template <typename Char>
std::optional<std::int64_t> ShortDecimalScaled(std::basic_string_view<Char> text) {
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const auto digit = [&text](std::size_t i) { return static_cast<unsigned>(text[i]) - '0'; };
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    const std::size_t wholeStart = i;
    std::int64_t scaled = 0;
    for (; i < text.size() && digit(i) <= 9; ++i) {
        if (i - wholeStart == 4) return std::nullopt;
        scaled = scaled * 10 + digit(i);
    }
    if (i == wholeStart) return std::nullopt;
    int decimals = 0;
    std::int64_t rest = 0;  // the decimals after the fifth
    std::int64_t half = 0;  // half a unit of the fifth decimal, in the units of `rest`
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && digit(i) <= 9; ++i, ++decimals) {
            if (decimals == 9) return std::nullopt;
            if (decimals < 5) {
                scaled = scaled * 10 + digit(i);
            } else {
                rest = rest * 10 + digit(i);
                half = half == 0 ? 5 : half * 10;
            }
        }
    }
    if (i != text.size()) return std::nullopt;
    if (half != 0 && rest == half) {
        if (scaled == MaxScaledLng || scaled == MaxScaledLat) return std::nullopt;
        // The text is whole / 10^decimals, whole below 10^13: both are doubles, so their quotient is
        // the correctly rounded double the general path reads, and a fused multiply-add gives the
        // exact sign of its difference from the text.
        const auto whole = static_cast<double>(scaled * static_cast<std::int64_t>(Powers[decimals - 5]) + rest);
        const double value = whole / Powers[decimals];
        const double above = std::fma(value, Powers[decimals], -whole);
        if (above > 0 || (above == 0 && scaled % 2 != 0)) ++scaled;
        return negative ? -scaled : scaled;
    }
    for (; decimals < 5; ++decimals) scaled *= 10;
    if (rest > half) ++scaled;
    return negative ? -scaled : scaled;
}

// ShortDecimalScaled of a file's bytes as most coordinates are written, with eight to sixteen
// characters after the sign: taken a word at a time rather than a digit at a time. nullopt when the
// text is of another shape or halfway between two results: ShortDecimalScaled then decides.
std::optional<std::int64_t> WordDecimalScaled(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    const bool negative = n != 0 && p[0] == '-';
    const std::size_t sign = n != 0 && (p[0] == '-' || p[0] == '+') ? 1 : 0;
    p += sign;
    n -= sign;
    if (n < 8 || n > 16) return std::nullopt;
    // The text in a buffer of zeros, by two words that cover it (the last may overlap the first).
    char buffer[24] = {};
    std::memcpy(buffer, p, 8);
    std::memcpy(buffer + n - 8, p + n - 8, 8);
    const std::size_t point = buffer[1] == '.' ? 1 : buffer[2] == '.' ? 2 : buffer[3] == '.' ? 3 : buffer[4] == '.' ? 4 : 0;
    const std::size_t decimals = n - point - 1;
    if (point == 0 || decimals > 9) return std::nullopt;
    const auto load = [&buffer](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, buffer + at, 8);
        return word;
    };
    // The whole digits moved to the end of a word of '0's.
    const std::size_t fill = 8 * (8 - point);
    const std::uint64_t whole = (load(0) << fill) | (ZeroDigits >> (64 - fill));
    // The first eight decimals, '0's after the last.
    const std::uint64_t kept = decimals >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * decimals)) - 1;
    const std::uint64_t first = (load(point + 1) & kept) | (ZeroDigits & ~kept);
    const unsigned ninth = decimals == 9 ? static_cast<unsigned>(buffer[point + 9]) - '0' : 0;
    if (!EightDigits(whole) || !EightDigits(first) || ninth > 9) return std::nullopt;
    const std::uint64_t eight = EightDigitsValue(first);
    // The decimals after the fifth as four digits: above 5000 rounds up, 5000 itself is a tie.
    const std::uint64_t rest = eight % 1000 * 10 + ninth;
    if (rest == 5000) return std::nullopt;
    const auto scaled = static_cast<std::int64_t>(EightDigitsValue(whole) * 100000 + eight / 1000 + (rest > 5000 ? 1 : 0));
    return negative ? -scaled : scaled;
}

// The short path of CoordinateCellText: the display text in `room` (empty: no coordinate) when
// ShortDecimalScaled decides it, nullopt otherwise.
template <typename Char>
std::optional<std::u16string_view> ShortCoordinateText(std::basic_string_view<Char> numericText, CoordinateKind kind,
                                                       const CoordinateDisplay& display, CoordinateTextRoom& room) {
    if (display.dms) return std::nullopt;
    std::optional<std::int64_t> scaled;
    if constexpr (std::is_same_v<Char, char>) scaled = WordDecimalScaled(numericText);
    if (!scaled) scaled = ShortDecimalScaled(numericText);
    if (!scaled) return std::nullopt;
    const ScaledCoordinate limit = kind == CoordinateKind::Lng ? MaxScaledLng : MaxScaledLat;
    if (*scaled < -limit || *scaled > limit) return std::u16string_view();
    if (!display.compass) return ScaledFiveDecimals(*scaled, room.digits);
    FormatScaledFiveDecimals(*scaled, room.text);
    AddCompassLetter(room.text, kind, display);
    return std::u16string_view(room.text);
}

}  // namespace

std::u16string_view CoordinateCellText(std::u16string_view numericText, CoordinateKind kind,
                                       const CoordinateDisplay& display, CoordinateTextRoom& room) {
    if (const std::optional<std::u16string_view> text = ShortCoordinateText(numericText, kind, display, room))
        return *text;
    std::optional<double> value = ReadNumericText(numericText);
    if (!value) return {};
    if (*value > -0.000005 && *value <= 0) *value = 0;  // never a negative zero text
    std::optional<std::u16string> formatted = FormatCheckedCoordinate(false, *value, kind, display);
    if (!formatted) return {};
    room.text = std::move(*formatted);
    return room.text;
}

std::u16string_view CoordinateCellText(std::string_view numericBytes, CoordinateKind kind,
                                       const CoordinateDisplay& display, CoordinateTextRoom& room) {
    if (const std::optional<std::u16string_view> text = ShortCoordinateText(numericBytes, kind, display, room))
        return *text;
    room.text.resize(numericBytes.size());
    std::transform(numericBytes.begin(), numericBytes.end(), room.text.begin(),
                   [](char c) { return static_cast<unsigned char>(c); });
    return CoordinateCellText(std::u16string_view(room.text), kind, display, room);
}

bool CoordinateCellText(std::u16string_view numericText, CoordinateKind kind, const CoordinateDisplay& display,
                        std::u16string& text) {
    CoordinateTextRoom room;
    const std::u16string_view given = CoordinateCellText(numericText, kind, display, room);
    if (given.empty()) return false;
    text.assign(given);
    return true;
}

}  // namespace wayloom
