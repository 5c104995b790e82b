// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "table/document.h"
#include "table/edit_step.h"

namespace wayloom {

// Moves the first selected row one place up or down, as one step.
void MoveRow(Document& document, bool up);

// The table work of a move, shared with its replay: row `a` exchanges its contents with its neighbour
// above or below (which must exist) and the base row, the order and distance columns follow.
void ExchangeWithNeighbour(Document& document, int a, bool up);
EditFrame MoveFrame();

}  // namespace wayloom
