// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery note: which document a recovery copy (recovery_copy.h) belongs to. Its title and path
// are names the user gave files, which may hold any character, line breaks included, so the note
// escapes them rather than trusting a line to hold one field:
//
//   Wayloom recovery note 2
//   kind FORMAT ENCODING
//   unkept 0|1
//   title TEXT
//   path TEXT
//
// TEXT is UTF-8 with "\\" for a backslash, "\n", "\r", "\t" and "\xHH" for the other control
// characters, so every field is one line whatever the name.
#include <optional>
#include <string>
#include <string_view>

#include "formats/file_kind.h"
#include "table/document.h"

namespace wayloom {

// The document a recovery copy was taken from.
struct RecoveryNote {
    FileKind kind = FileKind::Itn;
    bool fileHoldsUnkeptData = false;
    std::u16string title;
    std::u16string path;  // empty for an untitled itinerary
    bool operator==(const RecoveryNote&) const = default;
};

RecoveryNote NoteOf(const Document& document);
std::string NoteText(const RecoveryNote& note);

// The note `text` holds, or nullopt when it is not sound: a field missing, malformed or escaped
// wrongly, a kind no format has, or a path that is not absolute or whose file title is not the
// note's title. An older note (four plain lines: kind, unkept, title, path) is read when it has
// exactly four lines, which a name holding a line break cannot leave, and passes the same checks.
std::optional<RecoveryNote> ParseNote(std::string_view text);

}  // namespace wayloom
