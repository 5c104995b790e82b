// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the GPX and KML formats share: the text they read (xml_tokens.h tokenizes it), names as
// UTF-8 with entities and character references, and coordinates.
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/file_io.h"
#include "model/coordinate_cell_text.h"

namespace wayloom {

// The text a markup reader scans: the data up to its first zero byte. Without a zero inside the
// file that is the whole file (the read guard's zeros follow it and are not part of it). A zero byte
// inside the file is no text: the reader takes what stands before it and then fails
// (ZeroByteInside). The bytes looked through are given back to `input` as the look goes, so that a
// large mapped file is not held whole.
std::string_view MarkupText(std::string_view data, ReadInput* input = nullptr);
// True when MarkupText stopped at a zero byte inside the file.
inline bool ZeroByteInside(std::string_view text, std::string_view data) { return text.size() < data.size(); }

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
std::u16string_view MarkupCoordinate(std::string_view value, CoordinateKind kind, const CoordinateDisplay& display,
                                     CoordinateTextRoom& room);

// Hands an entry of a markup file to the context's sink: its coordinates as the file's values when
// the sink makes their display texts itself (EntrySink::takesMarkupValues), otherwise as display
// texts made here in `lng` and `lat`.
void AppendMarkupEntry(ReadContext& context, std::u16string_view name, std::string_view lngValue,
                       std::string_view latValue, CoordinateTextRoom& lng, CoordinateTextRoom& lat);

}  // namespace wayloom
