// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of file formats: everything the program knows of a format, one row each, in the order
// of the file dialogs' filters. The file dialogs' entries, the folder conversion's targets, the
// converter's kind names and the choice of reader and writer all come from it, so a new format is a
// new row (and its reader and writer).
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "formats/file_io.h"
#include "formats/file_kind.h"

namespace wayloom {

using FileReader = FileResult (*)(ReadContext& context, std::string_view data);
using FileWriter = FileResult (*)(WriteContext& context, FileKind kind);

struct FileFormatRow {
    FileFormat format;
    std::u16string_view extension;
    // The format's name on the converter's command line, when it is not the extension.
    std::u16string_view name;
    bool delimited = false;         // delimited text: written in each encoding, found again on reading
    // The Open and Import filter's entry; none for a format those dialogs do not offer.
    std::optional<TextId> openFilter;
    // The Save As and Export filter's entries (one per encoding for delimited text, else the first);
    // unused without a writer.
    std::array<TextId, 3> saveFilters{};
    // The folder conversion's targets, alike; none for a format it does not offer.
    std::optional<std::array<TextId, 3>> conversionTargets;
    // The bytes the reader expects right after the file's bytes (GuardedBytes).
    std::string_view readGuard;
    FileReader read = nullptr;
    FileWriter write = nullptr;  // nullptr: the format is read only
};

std::span<const FileFormatRow> FileFormatRows();
const FileFormatRow& RowOf(FileFormat format);

// The name of a format on the converter's command line: "itn", "csv", "gpx-route".
std::u16string_view NameOf(const FileFormatRow& row);

// The kinds a writable format gives: each encoding for delimited text, else one.
std::span<const TextEncoding> EncodingsOf(const FileFormatRow& row);

// The reader of context.kind. A kind already carrying its encoding reads as its format: the reader
// finds the encoding again. data carries the kind's read guard (GuardedBytes).
FileResult ReadByKind(ReadContext& context, std::string_view data);
// The writer of a kind that has one; otherwise the "cannot save" failure.
FileResult WriteByKind(WriteContext& context, FileKind kind);

}  // namespace wayloom
