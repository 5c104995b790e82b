// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "table/document.h"

namespace wayloom {

// Replays the current step newest record first; each record swaps what it holds with the table.
void Undo(Document& document);
// Replays the next step oldest record first.
void Redo(Document& document);

// Commands 1009 and 1010: the frame around Undo and Redo (status text, selection cleared, drawing
// resumed, the map page sent the whole table again, title and status refreshed).
void UndoCommand(Document& document);
void RedoCommand(Document& document);

}  // namespace wayloom
