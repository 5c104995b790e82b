// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/itn_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/digit_words.h"
#include "formats/byte_scan.h"
#include "formats/format_dispatch.h"
#include "base/text_codec.h"
#include "model/coordinate_cell_text.h"
#include "model/entry_name.h"

namespace wayloom {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// A field's bytes as characters, one per byte, in `text`: coordinates are read from these, and names
// of files without a UTF-8 mark.
void Widen(std::string_view bytes, std::u16string& text) {
    text.resize(bytes.size());
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(text.data() + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(text.data() + i + 8), _mm_unpackhi_epi8(block, zero));
    }
#endif
    for (; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
}

// The whole number a field of an optional sign and one to nine digits gives, as nearly every field
// of a file is; nullopt for anything else. `begin` is where the bytes the field lies in begin: up to
// eight digits are read as one word, the eight bytes that end the field, when they lie in them.
std::optional<std::int64_t> ShortInteger(std::string_view field, const char* begin) {
    const bool negative = !field.empty() && field[0] == '-';
    if (!field.empty() && (field[0] == '-' || field[0] == '+')) field.remove_prefix(1);
    if (field.empty() || field.size() > 9) return std::nullopt;
    const char* end = field.data() + field.size();
    if (field.size() <= 8 && end - begin >= 8) {
        std::uint64_t word;
        std::memcpy(&word, end - 8, 8);
        word = ZeroFirstBytes(word, static_cast<unsigned>(8 - field.size()));
        if (!EightDigits(word)) return std::nullopt;
        const auto value = static_cast<std::int64_t>(EightDigitsValue(word));
        return negative ? -value : value;
    }
    std::int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The display text of a LON or LAT field, empty when the field gives no coordinate.
// `begin`: where the bytes the field lies in begin (ShortInteger).
std::u16string_view ItnCoordinate(std::string_view field, const char* begin, CoordinateKind kind,
                                  const CoordinateDisplay& display, CoordinateTextRoom& out) {
    std::u16string& text = out.text;
    const double bound = kind == CoordinateKind::Lng ? MaxScaledLng : MaxScaledLat;
    if (const std::optional<std::int64_t> scaled = display.dms ? std::nullopt : ShortInteger(field, begin)) {
        // The general path below gives the same text, through a division and a decimal rounding.
        if (*scaled < -bound || *scaled > bound) return {};
        if (!display.compass) return ScaledFiveDecimals(*scaled, out.digits);
        FormatScaledFiveDecimals(*scaled, text);
        AddCompassLetter(text, kind, display);
        return text;
    }
    Widen(field, text);
    if (field.empty()) return text;
    const double x = ReadLeadingNumber(text);
    const double n = std::trunc(x < 0 ? x - 0.5 : x + 0.5);
    if ((x == 0 && !IsPlainNumber(text)) || !(n >= -bound && n <= bound)) return {};
    // Like every other coordinate entry, never a negative zero text ("-0.00000").
    const double degrees = x > -0.5 && x <= 0 ? 0.0 : x / 100000;
    text = FormatCoordinate(kind, degrees, display);
    return text;
}

// One line split into its fields; `next` is where the following line starts.
struct ItnLine {
    std::string_view lon, lat, name;
    bool packedName = false;
    char mark = 0;
    std::size_t next = 0;
};

// Splits the line at `pos` of `all` (the file and its guard). False when the line runs out of the
// guard, which only happens once the line has already run past the end of the file.
bool SplitLine(std::string_view all, std::size_t pos, bool singleByte, ItnLine& line) {
    std::size_t fieldStart = pos;
    const bool packed = singleByte && all.substr(pos, 2) == ">>";
    if (packed) {
        // The name's codes run up to the first code that is CR LF.
        std::size_t code = pos + 2;
        while (code + 1 < all.size() && !(all[code] == '\r' && all[code + 1] == '\n')) code += 2;
        if (code + 1 >= all.size()) return false;
        line.name = all.substr(pos + 2, code - pos - 2);
        fieldStart = code + 2;
    }
    const std::size_t lonEnd = FindByte(all, fieldStart, '|');
    if (lonEnd == all.size()) return false;
    const std::size_t latEnd = FindByte(all, lonEnd + 1, '|');
    if (latEnd == all.size()) return false;
    line.lon = all.substr(fieldStart, lonEnd - fieldStart);
    line.lat = all.substr(lonEnd + 1, latEnd - lonEnd - 1);
    std::size_t markPos;
    if (packed) {
        markPos = latEnd + 1;
        if (markPos < all.size() && all[markPos] == '|') ++markPos;  // an empty name field
    } else {
        const std::size_t nameEnd = FindByte(all, latEnd + 1, '|');
        if (nameEnd == all.size()) return false;
        line.name = all.substr(latEnd + 1, nameEnd - latEnd - 1);
        markPos = nameEnd + 1;
    }
    if (markPos >= all.size()) return false;
    line.packedName = packed;
    line.mark = all[markPos];
    std::size_t next = markPos + 1;
    while (next < all.size() && all[next] == '|') ++next;
    while (next < all.size() && (all[next] == '\r' || all[next] == '\n')) ++next;
    line.next = next;
    return true;
}

void DecodeName(const ItnLine& line, bool singleByte, std::u16string& name) {
    if (line.packedName) {
        name = PackedWideName(line.name);
    } else if (singleByte) {
        Widen(line.name, name);
    } else {
        name.clear();
        FromUtf8(line.name, name);
    }
    if (name.size() > MaxNameLength) name.resize(MaxNameLength);
}

// A plain coordinate without its point, from `out` on (room for EmptyCoordinateMark or the text's
// units); the end.
char* PutScaled(std::u16string_view plain, char* out) {
    if (plain.empty()) return PutBytes(EmptyCoordinateMark, out);
    for (const char16_t c : plain) {
        *out = static_cast<char>(c);
        out += c != u'.';
    }
    return out;
}

}  // namespace

char16_t UnpackWideCode(std::uint16_t code) {
    if (code >= 0x2100 && code <= 0x21FF) return static_cast<char16_t>(code - 0x2100);
    unsigned b = code;
    if (b < 0x2600) b += 0x100;
    if (b < 0x5D00) b += 0x100;
    const unsigned hi = b >> 8;
    const unsigned lo = b & 0xFF;
    unsigned c = (hi * 213 + lo - 0x1EEC) & 0xFFFF;
    if (lo > 0x5C)
        c = (c - 2) & 0xFFFF;
    else if (lo > 0x25)
        c = (c - 1) & 0xFFFF;
    if (c > 0xA000) c = (c + 0x5000) & 0xFFFF;
    return static_cast<char16_t>(c);
}

std::u16string PackedWideName(std::string_view codes) {
    std::u16string name;
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
        if (codes[i] == '\0') break;
        const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(codes[i]) |
                                                     (static_cast<unsigned char>(codes[i + 1]) << 8));
        name += UnpackWideCode(code);
    }
    return name;
}

FileResult ReadItn(ReadContext& context, std::string_view data) {
    const std::size_t size = data.size();
    // The guard's bytes follow the file: every field search ends in them.
    const std::string_view all(data.data(), size + ReadGuard(FileKind::Itn).size());
    const bool singleByte = data.substr(0, 3) != Utf8Mark;
    const CoordinateDisplay display = context.display();
    bool keepVisited = !context.importing;
    std::size_t pos = singleByte ? 0 : Utf8Mark.size();
    std::u16string name;
    CoordinateTextRoom lng, lat;
    while (pos < size) {
        ItnLine line;
        if (!SplitLine(all, pos, singleByte, line)) return context.Failure(TextId::FileContentWrong);
        pos = line.next;
        DecodeName(line, singleByte, name);
        if (AcceptName(context, name)) {
            ItnMark mark = line.mark >= '0' && line.mark <= '3' ? line.mark - '0' : MarkDestination;
            keepVisited = keepVisited && (mark & VisitedBit);
            if (!keepVisited) mark &= ~VisitedBit;
            AppendEntry(context, name, mark, ItnCoordinate(line.lon, all.data(), CoordinateKind::Lng, display, lng),
                        ItnCoordinate(line.lat, all.data(), CoordinateKind::Lat, display, lat));
        }
        context.Advance(size, std::min(pos, size));
        if (context.stopped()) return std::nullopt;
    }
    if (pos != size) return context.Failure(TextId::FileContentWrong);
    return std::nullopt;
}

FileResult WriteItn(WriteContext& context) {
    EntrySource& source = context.source();
    // Names are written one byte per character unless one of them needs more; a source that cannot
    // tell in advance starts so and has its bytes rewritten in UTF-8 at the first such name.
    const std::optional<bool> wide = source.anyWideName();
    bool utf8 = wide.value_or(false);
    if (utf8 && !context.out.write(Utf8Mark)) return context.Failure(TextId::DiskWriteDenied);
    BufferedOutput output(context.out);
    const CoordinateDisplay display = source.display();
    std::u16string lngBuffer, latBuffer;
    const std::uint64_t total = source.total();
    EntryView entry;
    for (std::uint64_t done = 0; source.next(entry); ++done) {
        context.progress.Report(total, done);
        if (!utf8 && !wide && UnitBits(entry.name) > 0xFF) {
            if (!output.flush() || !context.out.rewriteAsUtf8(Utf8Mark))
                return context.Failure(TextId::DiskWriteDenied);
            utf8 = true;
        }
        const std::u16string_view lng = PlainCoordinate(entry.lng, display, lngBuffer);
        const std::u16string_view lat = PlainCoordinate(entry.lat, display, latBuffer);
        const std::size_t room = 2 * EmptyCoordinateMark.size() + lng.size() + lat.size() +
                                 MaxUtf8Bytes * entry.name.size() + 6;
        char* out = PutScaled(lng, output.room(room));
        *out++ = '|';
        out = PutScaled(lat, out);
        *out++ = '|';
        out = utf8 ? EncodeUtf8(entry.name, out) : NarrowUnits(entry.name, out);
        *out++ = '|';
        *out++ = static_cast<char>('0' + entry.mark);
        *out++ = '\r';
        *out++ = '\n';
        output.done(out);
        if (!output.flushIfFull()) return context.Failure(TextId::DiskWriteDenied);
    }
    if (!output.flush()) return context.Failure(TextId::DiskWriteDenied);
    return std::nullopt;
}

}  // namespace wayloom
