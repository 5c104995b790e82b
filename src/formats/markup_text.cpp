// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/markup_text.h"

#include <algorithm>
#include <cstring>
#include <string>


#include "base/ascii_run.h"
#include "base/text_codec.h"
#include "model/coordinate_cell_text.h"
#include "model/entry_name.h"

namespace wayloom {

namespace {

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The decoded text gathered for a name: no unit of its 255 takes more than four UTF-8 bytes.
constexpr std::size_t GatheredLimit = 4 * MaxNameLength + 4;

// The character a reference "#233" or "#xE9" (without & and ;) stands for; 0 when it is none.
char32_t CharacterReference(std::string_view digits) {
    // `digits` still starts with the '#', so index 1 tells hex from decimal: "#xE9" leaves "E9"
    // and gives 0xE9, while "#233" leaves "233" and gives 233.
    const bool hex = digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X');
    digits.remove_prefix(hex ? 2 : 1);
    // "#" and "#x" leave no digits. At most eight digits keep `value` inside char32_t: eight hex
    // digits fill 32 bits, and eight decimal digits stay below 10^8.
    if (digits.empty() || digits.size() > 8) return 0;
    char32_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // Any other byte makes the whole reference none, including a hex letter in a decimal
        // reference such as "#1A".
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    // Values past the Unicode range and surrogate code points give 0, so the reference stays as
    // written. "#0" also gives 0 and counts as none.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return value;
}

// The character the entity or reference between & and ; stands for; 0 when it is none of ours.
char32_t EntityCharacter(std::string_view entity) {
    // Named entities must match exactly, with case, so "&AMP;" stays as written.
    if (entity.starts_with('#')) return CharacterReference(entity);
    struct Entity {
        std::string_view name;
        char character;
    };
    static constexpr Entity Entities[] = {{"amp", '&'},  {"lt", '<'},   {"gt", '>'},
                                          {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    for (const Entity& known : Entities)
        if (entity == known.name) return static_cast<unsigned char>(known.character);
    return 0;
}

}  // namespace

// Each pass looks further ahead from `at` and reads the token again from `at`. Every extend
// reaches at least twice the stretch from `at`, or the end of the data, so the loop ends once
// complete_ is set.
void MarkupScan::reread(std::size_t at, std::size_t& end, XmlToken& token, bool simple, bool skipText) {
    while (!complete_ && cut(token, end)) {
        extend(at);
        end = skipText ? NextXmlMarkup(text_, at) : at;
        token = NextXmlToken(text_, end, simple);
    }
}

void MarkupScan::extend(std::size_t at) {
    // A megabyte past what was looked through, or twice the stretch a token has outgrown.
    constexpr std::size_t Chunk = 1 << 20;
    const std::size_t from = text_.size();
    // For example, with 1,048,576 bytes looked through and `at` at 921,600, the candidates are
    // 2,097,152 and 1,175,552. The larger one is kept, then capped at the data's size. `at` lies
    // within text_, so from - at does not wrap.
    const std::size_t until = std::min(data_.size(), std::max(from + Chunk, at + 2 * (from - at)));
    // Only the bytes added now are searched, so each byte is looked at once. A zero ends the text
    // there, and complete_ stops any further extend.
    if (const void* zero = std::memchr(data_.data() + from, 0, until - from)) {
        text_ = data_.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - data_.data()));
        complete_ = true;
        return;
    }
    text_ = data_.substr(0, until);
    complete_ = until == data_.size();
}

void AppendMarkupText(std::string_view characters, std::string& out) {
    // A plain run is appended whole, so `out` can pass GatheredLimit by one run. MarkupName cuts
    // it back.
    while (!characters.empty() && out.size() < GatheredLimit) {
        const std::size_t amp = characters.find('&');
        out.append(characters.substr(0, std::min(amp, characters.size())));
        if (amp == std::string_view::npos) break;
        characters.remove_prefix(amp);
        const std::size_t semicolon = characters.find(';');
        // The entity runs to the first ';' after the '&'. "&foo;", "& x;" and an '&' with no ';'
        // after it all give 0.
        const char32_t c = semicolon == std::string_view::npos ? 0 : EntityCharacter(characters.substr(1, semicolon - 1));
        if (c == 0) {  // not one of ours: stays as written
            out += '&';
            // Only the '&' is consumed, so an entity that follows is still decoded: "&a&amp;"
            // gathers "&a&".
            characters.remove_prefix(1);
            continue;
        }
        AppendUtf8(c, out);
        // Moves past the ';'. "&#xE9;" appends the two UTF-8 bytes of U+00E9.
        characters.remove_prefix(semicolon + 1);
    }
}

void AppendMarkupCData(std::string_view contents, std::string& out) {
    // Only the room left below GatheredLimit is taken. For example, a limit of 1024 with 1000
    // bytes gathered takes at most 24 bytes, and a full `out` takes none.
    out.append(contents.substr(0, GatheredLimit - std::min(GatheredLimit, out.size())));
}

void MarkupName(std::string_view gathered, std::u16string& name) {
    name.clear();
    // The cut can fall inside a UTF-8 sequence of the last character.
    FromUtf8(gathered.substr(0, GatheredLimit), name);
}

char* PutEscapedName(std::u16string_view name, char* out) {
    // One pass: ASCII, nearly every character of a name, goes straight to the output up to the first
    // unit that is escaped or beyond ASCII (room: EscapedNameBytes a unit).
    for (std::size_t i = 0; i < name.size();) {
        // AsciiRun writes the units before the first escaped or non-ASCII unit. `out` and `i` then
        // move past them together.
        const std::size_t plain = AsciiRun<u'&', u'<', u'>', u'"'>(name, i, out);
        out += plain - i;
        i = plain;
        if (i == name.size()) break;
        const char16_t c = name[i];
        if (c >= 0x80) {
            // A whole run beyond ASCII is encoded in one call, so a surrogate pair is never split
            // between calls.
            std::size_t end = i + 1;
            while (end < name.size() && name[end] >= 0x80) ++end;
            out = EncodeUtf8(name.substr(i, end - i), out);
            i = end;
            continue;
        }
        switch (c) {
        case u'&': out = std::copy_n("&amp;", 5, out); break;
        case u'<': out = std::copy_n("&lt;", 4, out); break;
        case u'>': out = std::copy_n("&gt;", 4, out); break;
        case u'"': out = std::copy_n("&quot;", 6, out); break;
        // An ASCII unit the run stopped at that is not one of the four is written as its own byte.
        default: *out++ = static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

std::u16string_view TrimmedMarkupCoordinate(std::string_view value, CoordinateKind kind,
                                            const CoordinateDisplay& display, CoordinateTextRoom& room) {
    while (!value.empty() && IsCSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsCSpace(value.back())) value.remove_suffix(1);
    // After trimming, the value takes MarkupCoordinate's plain path: "\n  0 " is read as "0".
    return CoordinateCellText(value, kind, display, room);
}

void AppendMarkupEntry(ReadContext& context, std::u16string_view name, std::string_view lngValue,
                       std::string_view latValue, CoordinateTextRoom& lng, CoordinateTextRoom& lat) {
    // The file's values pass through unconverted, so `lng` and `lat` stay unused.
    if (context.sink().takesMarkupValues()) {
        AppendEntryMarkupValues(context, name, MarkWaypoint, lngValue, latValue);
        return;
    }
    const CoordinateDisplay display = context.display();
    // Each text is made in its own room, and every markup entry is a waypoint.
    AppendEntry(context, name, MarkWaypoint, MarkupCoordinate(lngValue, CoordinateKind::Lng, display, lng),
                MarkupCoordinate(latValue, CoordinateKind::Lat, display, lat));
}

}  // namespace wayloom
