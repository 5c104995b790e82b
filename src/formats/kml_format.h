// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Google Earth (KML 2.2) files as lists of point placemarks. ReadKml and WriteKml are declared in
// formats/format_dispatch.h; this adds what the Google Earth view needs.
#include "formats/file_io.h"

namespace wayloom {

// Writes the entries of context.source() with numbered names: "#3 Madrid" for a destination, "#4' Toledo" for a
// waypoint, counting the placemarks written. `count` receives their number.
FileResult WriteNumberedKml(WriteContext& context, int& count);

}  // namespace wayloom
