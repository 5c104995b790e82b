// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every kind of undo record shares: the replay of a step, the helpers its replay uses on the
// table, and what a record takes from the document when it is made. Each kind keeps its recording,
// its undo, its redo and the close of a step it opens (after an undo) or ends (after a redo) in its
// own file beside this one; table/undo/undo_kinds.h gathers them for the replay.
#include "model/undo_journal.h"
#include "table/document.h"

namespace wayloom {

// A step being replayed. The close of a step is made by its first record after an undo and its newest
// after a redo, and some closes depend on what else the step holds: those ask here, and nowhere else
// does one kind look at another. Asked only by those closes, so that other replays do not walk the step.
struct Replay {
    Document& document;
    const std::deque<UndoRecord>& records;
    bool holdsMark() const;        // a mark went back or forth (a mark change, a reverse)
    bool holdsTextOrBase() const;  // a text or the base row went back or forth (a text or base change, a reverse)
    bool holdsInsert() const;      // a row was inserted
};

// Whether `row` is the automatic base entry, which is not part of the itinerary.
inline bool IsAutomaticBaseRow(const Document& document, int row) { return row == 0 && document.baseRowInserted(); }
// Whether a row is the base row, and whether that is the automatic base entry.
BaseFlag BaseFlagOf(const Document& document, int row);

void SelectAndFocus(WorkTable& table, int row);
void SelectAlone(WorkTable& table, int row);
// The cell receives the text held for it, in the display form of now, and the holder the cell's
// previous text; with `baseFlag` the row becomes the base row.
void SwapCell(Document& document, int row, int column, CellText& held, bool baseFlag);
// Re-inserts a removed row (undo of a delete, redo of an insert) with the texts a record holds, if
// any, and puts the base row where the record says.
void Reinsert(Document& document, int row, int mark, BaseFlag baseFlag, const RowTexts* texts);
void RemoveRow(Document& document, int row);
// Refreshes the order and distance columns from `baseRow`.
void RefreshDerivedColumns(Document& document, int baseRow);
// Shows the row and refreshes the order and distance columns from `baseRow`.
void ShowAndRefresh(Document& document, int row, int baseRow);

}  // namespace wayloom
