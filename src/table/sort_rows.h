// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "model/undo_journal.h"
#include "table/document.h"
#include "table/edit_step.h"

namespace wayloom {

// Sorts by a column (0 name, 1 Lng, 2 Lat, 4 Distancia) as one step; names compare as CompareNames
// does. Every visited mark is cleared (the step's record keeps them).
void SortRows(Document& document, int column, bool ascending);

// The table work of a sort, shared with its replay. With a record, where each row lands is noted in it.
void ArrangeSorted(Document& document, int column, bool ascending, SortRecord* record);
// Puts the rows back where a sort's record says and gives them their old marks; no sort mark is shown.
void ArrangeUnsorted(Document& document, const SortRecord& record);
EditFrame SortFrame();

}  // namespace wayloom
