// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file kinds the program reads and writes, in the order of the file dialogs' filters, and the
// rules that tie them to file names and encodings.
#include <string>
#include <string_view>

#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom {

enum class FileKind : int {
    Favorites = 0,
    Itn = 1,
    Kml = 2,
    Gpx = 3,
    Gpi = 4,
    Csv = 5,  // 5..8: delimited text whose encoding is not known yet
    Asc = 6,
    Poi = 7,
    Txt = 8,
    CsvAnsi = 9,
    CsvUnicode = 10,
    CsvUtf8 = 11,
    AscAnsi = 12,
    AscUnicode = 13,
    AscUtf8 = 14,
    PoiAnsi = 15,
    PoiUnicode = 16,
    PoiUtf8 = 17,
    TxtAnsi = 18,
    TxtUnicode = 19,
    TxtUtf8 = 20,
};

enum class FileOperation : int { Open = 0, Save = 1, Import = 2, Export = 3 };

// Delimited text: the group of a kind (Csv, Asc, Poi or Txt, the kinds Open gives), its encoding
// (for the kinds 9..20 that carry one), and the kind of a group in an encoding.
inline FileKind GroupOf(FileKind kind) {
    const int value = static_cast<int>(kind);
    return value >= 9 ? static_cast<FileKind>(5 + (value - 9) / 3) : kind;
}
inline TextEncoding EncodingOf(FileKind kind) { return static_cast<TextEncoding>((static_cast<int>(kind) - 9) % 3); }
inline FileKind TextKind(FileKind group, TextEncoding encoding) {
    return static_cast<FileKind>(9 + (static_cast<int>(GroupOf(group)) - 5) * 3 + static_cast<int>(encoding));
}

// The extension of a path (after its last '.', not across a folder separator), or empty.
std::u16string_view ExtensionOf(std::u16string_view path);
// The file name of a path: what follows its last '/'.
std::u16string_view FileNameOf(std::u16string_view path);

// Open and Import: itn 1, kml 2, gpx 3, gpi 4, csv 5, asc 6, poi 7, anything else 8 (case ignored).
FileKind OpenKindFromPath(std::u16string_view path);

// Save As and Export: itn 1, kml 2, gpx 3; gpi becomes itn with the path's extension replaced;
// csv, asc, poi and anything else are that group in `encoding` (the chosen filter entry's encoding,
// ANSI when the entry was not a delimited-text one).
struct SaveTarget {
    std::u16string path;
    FileKind kind;
};
SaveTarget SaveTargetFromPath(std::u16string_view path, TextEncoding encoding);

// The extension files of a kind carry: itn, kml, gpx, gpi, csv, asc, poi, txt; empty for Favorites.
std::u16string_view ExtensionOfKind(FileKind kind);

// The progress text of a file operation on a kind.
TextId FileProgressText(FileOperation operation, FileKind kind);

}  // namespace wayloom
