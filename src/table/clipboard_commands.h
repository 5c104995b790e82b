// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clipboard commands on the document: what Copy (1018) and Copy Coordinates (1020) put on the
// clipboard, and what Paste (1019) and Paste Coordinates (1021) make of what they find there. The
// clipboard itself is the caller's.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/string_table.h"
#include "base/ui_port.h"
#include "table/clipboard_records.h"
#include "table/document.h"

namespace wayloom {

// The selected rows as records and text; nullopt, after the memory message, when memory ran out.
std::optional<ClipboardEntries> CopyEntries(Document& document);

// Inserts the records at the first selected row (row 1 rather than the automatic base entry), or
// at the end, as one undo step: names cleaned (unusable ones dropped), the duplicate-name question
// with "Check Name" on, each entry's destination bit with the visited bit of the row at the
// position, coordinates in the display form. The pasted rows end selected.
void PasteEntries(Document& document, std::string_view records, EntryFormat format);

// Where pasted entries go: the first selected row (row 1 rather than the automatic base entry), or
// the end of the table.
int PastePosition(const Document& document);

// Entry records from the clipboard or from another program, one at a time.
struct EntryFeed {
    std::size_t most = 0;  // the most records the bytes can hold, whatever they announce
    std::function<bool(EntryRecord&)> next;
    TextId noMemory = TextId::ClipboardNoMemory;  // the message when memory runs out
};
// What PasteEntries does after its status text, at `position`.
void InsertEntries(Document& document, int position, const EntryFeed& feed);

// "latitude, longitude" of the first selected row in the display form, each with its compass letter.
std::u16string CoordinatesText(const Document& document);

// Sets both coordinates of every selected row from a text such as "40.4168, -3.7038" or
// "3.7038W 40.4168N" (its first 63 characters); a coordinate the text does not give is emptied.
void PasteCoordinates(Document& document, std::u16string_view text);

// The clipboard cannot be used now: "No se puede utilizar la función de portapapeles en este momento".
void ShowClipboardUnavailable(UiPort& ui);
// Memory ran out: "Espacio de memoria no es suficiente ...".
void ShowClipboardNoMemory(UiPort& ui);

}  // namespace wayloom
