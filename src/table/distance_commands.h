// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands of the Distancia column: choose the base entry, show or hide the column, units, mode.
#include "table/document.h"

namespace wayloom {

// 1041: enabled with distances shown and exactly one selected row that has both coordinates and
// is not the automatic base entry.
bool CanChooseBaseRow(const Document& document);
void ChooseBaseRow(Document& document);

// 1209: shows or hides the Distancia column; recorded so that undo restores the base row.
void ToggleShowDistance(Document& document);

// 1210: metric or imperial texts; not recorded.
void ToggleMetricUnit(Document& document);

// 1211 (adjacent) and 1212 (from the base point); not recorded.
void SetAdjacentDistance(Document& document, bool adjacent);

}  // namespace wayloom
