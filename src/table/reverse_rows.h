// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "table/document.h"

namespace wayloom {

// 1040: reverses the order of the entries (an automatic base entry stays in row 0) as one step.
// Every visited mark is cleared; the base row follows its entry.
void ReverseRows(Document& document);

}  // namespace wayloom
