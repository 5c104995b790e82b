// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "table/document.h"

namespace wayloom {

// Deletes every selected row as one step (command 1015, and Cut after its copy), showing
// `statusText` meanwhile. Deleting the automatic base entry ends it; when it was the only row
// deleted the itinerary stays unmodified.
void DeleteSelectedRows(Document& document, std::u16string_view statusText);

}  // namespace wayloom
