// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small XML pull reader over text held in memory, shared by the GPX and KML readers. It follows the
// XML grammar for what those files hold (start, end and empty-element tags with attributes quoted
// either way and spaced freely, text, CDATA sections; comments, processing instructions and the
// document type passed over) and copies nothing: every view points into the text. It checks that
// tags are well formed; the readers check that end tags match (names without case, prefixes dropped).
#include <cstddef>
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
    XmlKind kind = XmlKind::Done;
    std::string_view name;        // Start, End: the local name (any "prefix:" dropped)
    std::string_view attributes;  // Start: the attributes as written, checked well formed
    std::string_view text;        // Text, CData
    bool empty = false;           // Start: written <name .../>
};

// The token at `at`; `at` moves past it.
XmlToken NextXmlToken(std::string_view text, std::size_t& at);

// The next attribute of a start tag's `attributes` from `at`; false after the last one.
bool NextXmlAttribute(std::string_view attributes, std::size_t& at, std::string_view& name, std::string_view& value);

// True when two names are the same, ASCII case ignored. Inline: the readers ask it of nearly every
// tag, and names that differ mostly differ in length.
inline bool SameXmlName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Equal, or the same letter in the other case (the two cases differ in the bit 0x20 alone).
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
    }
    return true;
}

}  // namespace wayloom
