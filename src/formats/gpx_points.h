// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the GPX writers share: the entries of context.source() as points of one kind.
#include <string_view>

#include "formats/file_io.h"

namespace wayloom {

// Writes the GPX header, `open`, one `<element lat=".." lon=".."><name>..</name></element>` per
// entry with both coordinates (plain decimals, the name escaped), `close` and the end of the file.
// With `tripMarks` each point carries its mark in Garmin's trip extensions (the namespace declared
// on the root as trp): a destination is a `<trp:ViaPoint/>`, a waypoint a `<trp:ShapingPoint/>`,
// and the first and the last point are via points whatever their marks, as a route starts and ends
// at a stop.
FileResult WriteGpxPoints(WriteContext& context, std::string_view element, std::string_view open,
                          std::string_view close, bool tripMarks);

}  // namespace wayloom
