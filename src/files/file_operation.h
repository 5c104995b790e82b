// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RunFileOperation: the one routine that moves entries between a file and the work table, for
// Open, Save (and Save As), Import and Export. The dialogs before it (file dialog, save prompt) and
// what follows it in the window (recent list, automatic-save timer, map page rebuild, New after a
// failed Open) belong to the caller; every question and message on the way goes through UiPort.
#include <functional>
#include <string>

#include "base/ui_port.h"
#include "formats/file_io.h"
#include "formats/file_kind.h"
#include "table/document.h"

namespace wayloom {


struct FileOperationRequest {
    FileOperation operation = FileOperation::Open;
    std::u16string path;  // for Favorites, the MapSettings.cfg file
    // Open and Import: OpenKindFromPath, or Favorites. Save and Export: a kind with a writer
    // (SaveTargetFromPath, ChooseFile).
    FileKind kind = FileKind::Itn;
    bool includeHomeAndRecent = false;  // Favorites: also home and recent destinations
    bool wholeTable = false;  // Export: the rows Save writes rather than the selection (onto the device)
    // The note for a file that holds only routes or tracks: it names the way to take them.
    TextId onlyRoutesOrTracksNote = TextId::OnlyRoutesOrTracks;
};

// Called at the end of a successful Open while distances are shown, before the first row becomes
// the base point: clears baseRowInserted and, with "Auto BP", inserts the stored base point as
// row 0. Without a hook only baseRowInserted is cleared.
using AutomaticBasePoint = std::function<void(Document&)>;

// Returns true on success. Afterwards:
// - Open, success: the document is the file (filePath, fileTitle = file name without extension,
//   fileKind = the kind read, with the encoding the delimited-text readers found; Favorites:
//   no path, title "Favorites", kind ITN); sort marks removed; row 0 selected and focused;
//   modified only when duplicates were dropped.
// - Open, failure: modified = 0; the caller starts a new document (command 1000).
//   fileHoldsUnkeptData tells whether the file held data the entries do not keep.
// - Save or Export over the document's own file while its name came from a recovery copy
//   (fileUnconfirmed) asks first, naming the file (RecoveredSaveQuestion), and while the file holds
//   such data asks (then) UnkeptDataSaveQuestion; No is the default of both, and an automatic save
//   asks nothing and writes nothing. No writes nothing and fails without a further message.
// - Save, success: the document is the file (as Save As leaves it) and not modified; the file holds
//   no unkept data any more and is confirmed.
// - Import: rows read stay, also on failure; modified when the row count changed.
// - Export, and any failure of Save: the document is unchanged.
// Save, Import and a successful Open request the title; every operation requests a status reset.
bool RunFileOperation(Document& document, UiPort& ui, const FileOperationRequest& request,
                      const AutomaticBasePoint& automaticBasePoint = {});

// The frame of an Import, for whatever appends rows as Import does (a file's entries, a route or a
// track): BeginImportStep opens the one undo step and clears every row's selection and focus, so that
// the rows appended next (selected and focused, EntrySink's `importing`) are the selection;
// RefreshAfterRead(open false) gives them their order numbers and distances; EndImport shows the
// first of them and, when rows were added, marks the document modified and refreshes the map page,
// then asks for the title.
void BeginImportStep(Document& document);
void EndImport(Document& document, int rowsBefore);
// The derived columns after rows were read: on Open the base point (through `automaticBasePoint`)
// and the first row as base, on Import the base row kept; the order numbers; the column widths.
void RefreshAfterRead(Document& document, bool open, const AutomaticBasePoint& automaticBasePoint = {});

// The document's display name for a path: its file name without the extension.
std::u16string FileTitleOf(std::u16string_view path);

// A file message in a box with its icon and an OK button.
void ShowFileMessage(UiPort& ui, const FileMessage& message);

}  // namespace wayloom
