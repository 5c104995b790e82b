// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small XML pull reader over text held in memory, shared by the GPX and KML readers. It follows the
// XML grammar for what those files hold (start, end and empty-element tags with attributes quoted
// either way and spaced freely, text, CDATA sections; comments, processing instructions and the
// document type passed over) and copies nothing: every view points into the text. It checks that
// tags are well formed; the readers check that end tags match (names without case, prefixes dropped).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace wayloom {

enum class XmlKind {
    Start,  // a start tag, or an empty-element tag (`empty` set)
    End,
    Text,   // character data as written (entities not decoded)
    CData,  // the contents of a CDATA section
    Done,   // the end of the text
    Error,  // a tag that is not well formed or is cut off by the end of the text
};

struct XmlToken {
    static constexpr std::size_t HeldAttributes = 4;
    // Where an attribute's name and value stand in `attributes`.
    struct HeldAttribute {
        std::size_t nameAt, nameSize, valueAt, valueSize;
    };

    XmlKind kind = XmlKind::Done;
    std::string_view name;        // Start, End: the local name (any "prefix:" dropped)
    std::string_view attributes;  // Start: the attributes as written, checked well formed
    std::string_view text;        // Text, CData; a simple element's character data
    bool empty = false;           // Start: written <name .../>
    bool simple = false;          // Start, when asked for: a simple element whole (see NextXmlToken)
    // Start: the first attributes, kept as the check read them (ForEachXmlAttribute gives them all);
    // only the first heldCount are set.
    std::array<HeldAttribute, HeldAttributes> held;
    std::size_t heldCount = 0;
    std::size_t moreAt = 0;  // where the attributes after the held ones start in `attributes`
};

// The token at `at`; `at` moves past it. With `simple`, a simple element comes whole as one Start
// token with `simple` set: a start tag without attributes, plain character data (no markup in it,
// possibly none) and the end tag of the very same name, written `<ele>12.5</ele>`. It stands for the
// tokens Start `name`, Text `text` (when not empty) and End `name`, which a reader takes at once.
XmlToken NextXmlToken(std::string_view text, std::size_t& at, bool simple = false);

// Where the character data at `at` ends: the next '<', or the end of the text. A reader that does
// not want the data passes over it so, as it would over the Text token.
std::size_t NextXmlMarkup(std::string_view text, std::size_t at);

// The next attribute of a start tag's `attributes` from `at`; false after the last one.
bool NextXmlAttribute(std::string_view attributes, std::size_t& at, std::string_view& name, std::string_view& value);

// Calls visit(name, value) for each attribute of a Start token, in order.
template <typename Visit>
void ForEachXmlAttribute(const XmlToken& token, Visit&& visit) {
    for (std::size_t i = 0; i < token.heldCount; ++i) {
        const XmlToken::HeldAttribute& held = token.held[i];
        visit(token.attributes.substr(held.nameAt, held.nameSize), token.attributes.substr(held.valueAt, held.valueSize));
    }
    std::string_view name, value;
    for (std::size_t at = token.moreAt; NextXmlAttribute(token.attributes, at, name, value);) visit(name, value);
}

// The prefix of a Start or End token's name ("trp" of <trp:ViaPoint>), without its colon; empty when
// none. Read back from the text before the local name, which the token points into (no token carries
// it: the readers that want it are few).
inline std::string_view XmlPrefix(const XmlToken& token) {
    const char* local = token.name.data();
    if (local[-1] != ':') return {};
    const char* begin = local - 1;
    while (begin[-1] != '<' && begin[-1] != '/') --begin;
    return {begin, static_cast<std::size_t>(local - 1 - begin)};
}

// True when two names are the same, ASCII case ignored. Inline: the readers ask it of nearly every
// tag. Names that differ mostly differ in length, and long equal ones (Placemark, coordinates) are
// mostly written alike: their bytes are compared eight at a time before any letter is looked at.
inline bool SameXmlName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() >= 8) {
        const auto word = [](const char* bytes) {
            std::uint64_t value;
            std::memcpy(&value, bytes, sizeof value);
            return value;
        };
        bool same = word(a.data() + a.size() - 8) == word(b.data() + b.size() - 8);
        for (std::size_t i = 0; same && i + 8 < a.size(); i += 8) same = word(a.data() + i) == word(b.data() + i);
        if (same) return true;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Equal, or the same letter in the other case (the two cases differ in the bit 0x20 alone).
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
    }
    return true;
}

}  // namespace wayloom
