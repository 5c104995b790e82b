// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows dragged within the work table: which gap a drop would fill, whether it may, and the drop
// itself. The pointer, the insertion mark and the keys are the view's; these are the rules.
#include "table/document.h"

namespace wayloom {

// What releasing the button would do; the numbers are those the drag pointers are drawn for.
enum class DropAction { None = 0, Move = 1, Copy = 2, HandOverDelete = 3 };

// The gap under the pointer: `hitRow` is the row half a row below the pointer, or the row count
// below the last row; nothing goes before the automatic base entry. -1 for an empty table.
int DropCandidate(const Document& document, int hitRow);

struct DropChoice {
    DropAction action = DropAction::None;
    int row = -1;  // the insertion row: the rows go before it (the row count: at the end)
};

// A drop at `candidate` as a copy (Ctrl or the right button) or a move. A move of the automatic
// base entry is refused, and so is one that would leave an unbroken selection where it is.
DropChoice ChooseDrop(const Document& document, int candidate, bool copy);

// Places copies of the selected rows, in table order, before `insertionRow`, selected, each with
// its destination bit and the visited bit of the row it is placed before (none at the end); a
// move then deletes the originals and the base point follows its row. One undo step.
void DropRows(Document& document, int insertionRow, bool copy);

}  // namespace wayloom
