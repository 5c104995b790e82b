// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row inserted or deleted: each is the other's replay, re-inserting the row with the texts its
// record holds and putting the base row back where it was.
#include "table/undo/undo_step.h"

namespace wayloom {

// Records an insert at `row` (already clamped to the table) holding the mark and the current base row.
void RecordInsert(Document& document, int row, int mark);
// Records the delete of `row` with its texts, before it goes.
void RecordDelete(Document& document, int row);

void Undo(Replay& replay, InsertRecord& insert);
void Redo(Replay& replay, const InsertRecord& insert);
void CloseUndo(Replay& replay, const InsertRecord& insert);
void CloseRedo(Replay& replay, const InsertRecord& insert, int firstRow);

void Undo(Replay& replay, const DeleteRecord& deletion);
void Redo(Replay& replay, const DeleteRecord& deletion);
void CloseUndo(Replay& replay, const DeleteRecord& deletion);
void CloseRedo(Replay& replay, const DeleteRecord& deletion, int firstRow);

}  // namespace wayloom
