// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "table/document.h"

namespace wayloom {

// Moves the first selected row one place up or down, as one step. A replay (journal suspended)
// records nothing and leaves the map alone.
void MoveRow(Document& document, bool up);

}  // namespace wayloom
