// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_kind.h"

#include "formats/file_formats.h"

namespace wayloom {

namespace {

// Only ASCII A to Z in text are folded to lower case, so lower must already be lower case; a
// length mismatch answers false at once.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lower[i]) return false;
    }
    return true;
}

}  // namespace

// Only '/' counts as a separator: a path without one is its own file name, and a trailing '/'
// gives an empty name.
std::u16string_view FileNameOf(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u'/');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string_view ExtensionOf(std::u16string_view path) {
    const std::u16string_view name = FileNameOf(path);
    // Searching the file name alone keeps a dot in a folder name out: "a.b/c" has no extension,
    // and "x." has an empty one.
    const std::size_t dot = name.find_last_of(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view{} : name.substr(dot + 1);
}

FileKind OpenKindFromPath(std::u16string_view path) {
    const std::u16string_view extension = ExtensionOf(path);
    // The first row in table order with an Open filter and a matching extension wins; rows without
    // an Open filter never match.
    for (const FileFormatRow& row : FileFormatRows())
        if (row.openFilter && EqualsIgnoringCase(extension, row.extension)) return {row.format};
    return FileKind::Txt;
}

SaveTarget SaveTargetFromPath(std::u16string_view path, TextEncoding encoding) {
    const FileKind opened = OpenKindFromPath(path);
    // The extension matched "gpi", so its last three units are replaced: "maps/Trip.GPI" becomes
    // "maps/Trip.itn".
    if (opened == FileKind::Gpi) return {std::u16string(path.substr(0, path.size() - 3)) + u"itn", FileKind::Itn};
    // A format without a writer is saved as txt.
    const FileFormat format = RowOf(opened.format).write ? opened.format : FileFormat::Txt;
    return {std::u16string(path), KindIn(format, encoding)};
}

std::u16string_view ExtensionOfKind(FileKind kind) { return RowOf(kind.format).extension; }

TextId FileProgressText(FileOperation operation, FileKind kind) {
    // Favorites takes its own text whatever the operation.
    if (kind == FileKind::Favorites) return TextId::ProgressFavorites;
    switch (operation) {
    case FileOperation::Save: return TextId::ProgressWriting;
    case FileOperation::Import: return TextId::ProgressImporting;
    case FileOperation::Export: return TextId::ProgressExporting;
    case FileOperation::Open: break;
    }
    return TextId::ProgressReading;
}

}  // namespace wayloom
