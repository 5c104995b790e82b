// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the GPX writers share: the entries of context.source() as points of one kind.
#include <string_view>

#include "formats/file_io.h"

namespace wayloom {

// Writes the GPX header, `open`, one `<element lat=".." lon=".."><name>..</name></element>` per
// entry with both coordinates (plain decimals, the name escaped), `close` and the end of the file.
FileResult WriteGpxPoints(WriteContext& context, std::string_view element, std::string_view open,
                          std::string_view close);

}  // namespace wayloom
