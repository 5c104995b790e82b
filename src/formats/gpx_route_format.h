// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GPS Exchange (GPX 1.1) files holding the entries as one route.
#include "formats/file_io.h"

namespace wayloom {

// Writes the entries of context.source() as the points of one `rte`, in order, each marked a via
// point or a shaping point (WriteGpxPoints); entries without both coordinates are left out, as
// WriteGpx leaves them out.
FileResult WriteGpxRoute(WriteContext& context);

}  // namespace wayloom
