// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new entry: an empty-named row that the cell editor fills. It becomes an entry, and one undo
// step, only when its first name is committed; Escape before that removes it without a trace.
#include "table/document.h"

namespace wayloom {

// Inserts the row at `position` (rowCount(): at the end; never above an automatic base entry),
// marked a destination that copies the visited mark of the row it pushes down. Its insert record
// waits in the journal; the first name written with SetCellText in a new step takes it as that
// step's record. Returns the new row, for the cell editor to open on.
int AddOrInsertEntry(Document& document, int position);

// A row whose name is empty is a new entry not yet committed.
bool IsNewEntry(const Document& document, int row);

// Escape on a new entry: the waiting insert record is dropped and the row removed unrecorded.
// Nothing happens for a row that is not a new entry.
void DropNewEntry(Document& document, int row);

}  // namespace wayloom
