// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sort: the record holds each row's mark before the sort and where the row landed. Undo puts the
// rows back from it; redo sorts again.
#include <vector>

#include "table/undo/undo_step.h"

namespace wayloom {

// Records a sort with each row's mark as it stands; returns the record to note the order in, or nullptr.
SortRecord* RecordSort(Document& document, int column, bool ascending);
// `order[i]` is the row that lands at i.
void NoteSortedOrder(SortRecord& record, const std::vector<int>& order);

void Undo(Replay& replay, const SortRecord& sort);
void Redo(Replay& replay, const SortRecord& sort);

}  // namespace wayloom
