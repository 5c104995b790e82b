// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the GPX and KML formats share: the text they read (xml_tokens.h tokenizes it), names as
// UTF-8 with entities and character references, and coordinates.
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/file_io.h"
#include "formats/xml_tokens.h"
#include "model/coordinate_cell_text.h"

namespace wayloom {

// The tokens of a markup file (xml_tokens.h) over its text: the data up to its first zero byte.
// Without a zero inside the file that is the whole file (the read guard's zeros follow it and are not
// part of it). A zero byte inside the file is no text: the reader takes what stands before it and
// then fails (zeroInside). The zeros are looked for a stretch ahead of the tokenizer, not through the
// whole file first: each page of a large mapped file is read once, while it is at hand.
class MarkupScan {
public:
    explicit MarkupScan(std::string_view data) : data_(data) { extend(0); }

    // NextXmlToken from `at`, `at` moved past it; with `skipText` the character data before the token
    // is passed over first (NextXmlMarkup). Inline, so that the token is made where the reader keeps it.
    XmlToken next(std::size_t& at, bool simple, bool skipText = false) {
        std::size_t end = skipText ? NextXmlMarkup(text_, at) : at;
        XmlToken token = NextXmlToken(text_, end, simple);
        if (!complete_ && cut(token, end)) reread(at, end, token, simple, skipText);
        at = end;
        return token;
    }
    // True when the text ends at a zero byte inside the data.
    bool zeroInside() const { return text_.size() < data_.size(); }
    // The text looked through, reaching at least a token's margin past `at` unless it ends sooner: a
    // reader that reads a piece of its own from `at` stays within it and falls back on the tokens
    // when the piece runs to its end.
    std::string_view textFrom(std::size_t at) {
        if (!complete_ && text_.size() - at < Margin) extend(at);
        return text_;
    }

private:
    // A token read within this distance of the end of the text looked through, or cut off by it, is
    // read again over a longer text (reread): its end might lie further on.
    static constexpr std::size_t Margin = 1 << 16;
    bool cut(const XmlToken& token, std::size_t end) const {
        // Done only comes at the end of the text.
        return text_.size() - end < Margin || token.kind == XmlKind::Error;
    }
    void reread(std::size_t at, std::size_t& end, XmlToken& token, bool simple, bool skipText);
    // Looks further ahead of the reader at `at`.
    void extend(std::size_t at);

    std::string_view data_;
    std::string_view text_;  // the data looked through: no zero byte in it
    bool complete_ = false;  // text_ is the whole text
};

// The text of an element as its pieces come, gathered UTF-8 in `out`: character data with the five
// XML entities (with case), "&nbsp;" (a blank) and character references decoded (other entities stay
// as written); CDATA sections as they stand. Entities are decoded before a name is cut to its 255
// characters, so that a name written with escapes reads back whole; what lies beyond the bytes such a
// name can take is not gathered.
void AppendMarkupText(std::string_view characters, std::string& out);
void AppendMarkupCData(std::string_view contents, std::string& out);
// The gathered text as a name, before the caller's CleanEntryName.
void MarkupName(std::string_view gathered, std::u16string& name);

// The name UTF-8 encoded with '&', '<', '>' and '"' written as entities, from `out` on (room for
// EscapedNameBytes a unit); the end.
inline constexpr std::size_t EscapedNameBytes = 6;
char* PutEscapedName(std::u16string_view name, char* out);

// The display text of a coordinate value read from markup, as SetCoordinateCell would store it, made
// in `room`; empty when the value gives no coordinate. Blanks and line breaks around the number are
// dropped, so that an indented 0 still passes as a plain number.
std::u16string_view TrimmedMarkupCoordinate(std::string_view value, CoordinateKind kind,
                                            const CoordinateDisplay& display, CoordinateTextRoom& room);
inline std::u16string_view MarkupCoordinate(std::string_view value, CoordinateKind kind,
                                            const CoordinateDisplay& display, CoordinateTextRoom& room) {
    // Inline: the converter's writer asks it twice an entry, and values nearly never stand among blanks.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (value.empty() || blank(value.front()) || blank(value.back()))
        return TrimmedMarkupCoordinate(value, kind, display, room);
    return CoordinateCellText(value, kind, display, room);
}

// Hands an entry of a markup file to the context's sink: its coordinates as the file's values when
// the sink makes their display texts itself (EntrySink::takesMarkupValues), otherwise as display
// texts made here in `lng` and `lat`.
void AppendMarkupEntry(ReadContext& context, std::u16string_view name, std::string_view lngValue,
                       std::string_view latValue, CoordinateTextRoom& lng, CoordinateTextRoom& lat);

}  // namespace wayloom
