// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Selecting rows and setting their marks.
#include "table/document.h"

namespace wayloom {

// 1031 and 1032; no undo step. Inverting also takes the focus from every row.
void SelectAllRows(Document& document);
void InvertSelection(Document& document);

// 1033 (destination) and 1034 (waypoint): every selected row, visited marks kept.
void MarkSelectedRows(Document& document, bool destination);

// 1035 (to visit) and 1036 (visited): the first selected row, then the rows that must follow it so
// that the visited entries stay a leading run.
void MarkFirstSelectedVisited(Document& document, bool visited);

}  // namespace wayloom
