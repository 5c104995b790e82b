// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Folder conversion: every readable non-ITN file of a folder into ITN, or every ITN file into one
// chosen format, each written beside its source under the same name with the new extension. Files
// pass through a second, hidden document, so the open document is not touched. The folder browser
// belongs to the caller; the wait cursor, the same-file question, the status texts, Escape and the
// one closing message go through UiPort.
#include <optional>
#include <span>
#include <string>

#include "base/string_table.h"
#include "base/ui_port.h"
#include "formats/file_kind.h"
#include "table/document.h"

namespace wayloom {

// The "Convertir a" list: item texts and the kinds they write, in the order of the table of formats.
struct ConversionTarget {
    TextId text;
    FileKind kind;
};
std::span<const ConversionTarget> ConversionTargets();
inline constexpr int DefaultConversionTarget = 2;  // "csv (ANSI)"

struct FolderConversionRequest {
    std::u16string folder;
    bool toItn = false;
    int target = DefaultConversionTarget;  // index into ConversionTargets when not toItn
    // The answer to the same-file question given in advance for every existing output (the
    // converter's --overwrite and --keep); none: the question is asked at the first.
    std::optional<SameFileAnswer> existingOutputs;
};

struct FolderConversionResult {
    int converted = 0;
    bool failed = false;     // a file or the folder could not be converted; the count was not shown
    bool cancelled = false;  // Escape or "Cancelar" ended the run before the last file
    // Files passed over, each named in the closing message: without a question, a source that is not
    // a regular file, an output that is a link, not a regular file, or read-only (unless every
    // existing output was to be kept: it is then kept with them); and the sources whose output would
    // not hold all they contain once the question about the first of them was answered No.
    int passedOver = 0;
};

// Runs the conversion and shows its one message (information icon): the count when the folder was
// done, Escape was pressed or the same-file question was cancelled; otherwise the failure with the
// file's name (FileNoMemory when memory ran out); then the files passed over, one a line.
// `document` provides the options and is otherwise left as it was.
FolderConversionResult ConvertFolder(Document& document, UiPort& ui, const FolderConversionRequest& request);

}  // namespace wayloom
