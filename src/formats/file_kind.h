// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file kinds the program reads and writes: a format and, for delimited text, an encoding. What
// each format is (its extension, its file-dialog entries, its reader and writer) is one row of the
// table in file_formats.h; the functions here answer from it.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom {

// In the order of the file dialogs' filters.
// GpxRoute: the entries as one GPX route, for navigation programs that take routes.
enum class FileFormat : std::uint8_t { Favorites, Itn, Kml, Gpx, Gpi, Csv, Asc, Poi, Txt, GpxRoute };

struct FileKind {
    FileFormat format = FileFormat::Itn;
    // Delimited text: the encoding written, or the one a read found. ANSI for every other format.
    TextEncoding encoding = TextEncoding::Ansi;

    bool operator==(const FileKind&) const = default;

    // Each format in ANSI: for delimited text, also the kind Open gives before the read finds the
    // encoding.
    static const FileKind Favorites, Itn, Kml, Gpx, Gpi, Csv, Asc, Poi, Txt, GpxRoute;
};
inline constexpr FileKind FileKind::Favorites{FileFormat::Favorites};
inline constexpr FileKind FileKind::Itn{FileFormat::Itn};
inline constexpr FileKind FileKind::Kml{FileFormat::Kml};
inline constexpr FileKind FileKind::Gpx{FileFormat::Gpx};
inline constexpr FileKind FileKind::Gpi{FileFormat::Gpi};
inline constexpr FileKind FileKind::Csv{FileFormat::Csv};
inline constexpr FileKind FileKind::Asc{FileFormat::Asc};
inline constexpr FileKind FileKind::Poi{FileFormat::Poi};
inline constexpr FileKind FileKind::Txt{FileFormat::Txt};
inline constexpr FileKind FileKind::GpxRoute{FileFormat::GpxRoute};

// The kind of `format` in `encoding`, the encoding dropped for a format that has only one.
FileKind KindIn(FileFormat format, TextEncoding encoding);

enum class FileOperation : int { Open = 0, Save = 1, Import = 2, Export = 3 };

// The extension of a path (after its last '.', not across a folder separator), or empty.
std::u16string_view ExtensionOf(std::u16string_view path);
// The file name of a path: what follows its last '/'.
std::u16string_view FileNameOf(std::u16string_view path);

// Open and Import: the format whose extension the path has (case ignored); anything else is txt.
FileKind OpenKindFromPath(std::u16string_view path);

// Save As and Export: the format Open gives the path's extension, in `encoding` (the chosen filter
// entry's encoding, ANSI when the entry was not a delimited-text one); gpi becomes itn with the path's
// extension replaced; anything else is txt. (The file dialog's chosen entry may then pick another
// format of the same extension: ChooseFile.)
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
